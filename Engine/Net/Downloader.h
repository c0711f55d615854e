#pragma once

#include "Engine/Net/HttpClient.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct DownloadTask {
    std::string url;
    /// Where the file goes. Missing folders are created.
    std::string storagePath;
    /// The caller's own name for the task.
    std::string identifier;
};

/// Fetches files over http or https. Each task ends in exactly one call, on a later frame; a failed one, an error
/// status included, leaves the storage path as it was. Destroying the downloader, which a callback may do, drops the
/// tasks still open without a call.
class Downloader {
public:
    void start(DownloadTask task);

    std::function<void(const DownloadTask&)> onSuccess;
    std::function<void(const DownloadTask&, std::string_view reason)> onFailure;

private:
    void finish(const DownloadTask& task, const HttpResponse& response) const;

    HttpClient client;
};

} // namespace engine
