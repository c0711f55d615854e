#pragma once

#include "Core/Singleton.h"
#include "Engine/Net/Downloader.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tavrun {

/// A batch of archives, fetched together. It ends in one of its two calls, either of which may be missing.
struct DownloadCallbackData {
    enum class Kind { Configuration = 1, Picture = 2 };
    enum class Status { Failed = -1, NotStarted = 0, Started = 1, Retried = 2, Done = 200 };

    Kind kind = Kind::Configuration;
    /// Also names the archives on the device, so it must be a plain file name.
    std::string identifier;
    std::vector<std::string> urls;
    std::map<std::string, Status> statusByUrl;
    std::function<void()> onSuccess;
    std::function<void()> onFailure;
};

/// Fetches zip archives from the object store and unpacks them into the writable folder, one batch after another. A
/// failed download is tried once more. A full reload drops the batches without their calls.
class DownloadController final : public engine::RefCounted, public Singleton<DownloadController> {
public:
    DownloadController();

    /// Paths such as "configs/7/appConfig". Ends in `Events::EVENT_CONFIG_LOADED`, whatever the outcome.
    void downloadConfigs(const std::vector<std::string>& paths);
    /// A picture such as "banner.png". The outcome is reported only to the first who asked for it; `onFailure` hears
    /// of a picture that did not come, once its retry has failed too.
    void downloadAsset(std::string_view name, std::function<void()> callback, std::function<void()> onFailure = {});

    void queue(DownloadCallbackData batch);
    /// Starts the next batch, unless one is running.
    void tryUnqueue();
    [[nodiscard]] bool checkAlreadyInQueueByIdentifier(std::string_view identifier) const;
    [[nodiscard]] bool isEmpty() const { return batches.empty(); }

    void onResponse(const engine::DownloadTask& task, bool success);
    /// All or nothing: an archive that is damaged, too large or reaches outside the writable folder replaces no file.
    [[nodiscard]] static bool uncompress(const std::string& path);
    /// Ends in "/".
    [[nodiscard]] static std::string getBaseFileUrl();

private:
    DownloadCallbackData::Status retryOrGiveUp(const engine::DownloadTask& task, DownloadCallbackData::Status status);
    void finishBatchIfOver();

    /// The front one is running while `busy` is set.
    std::deque<DownloadCallbackData> batches;
    bool busy = false;
    engine::Downloader downloader;
};

} // namespace tavrun
