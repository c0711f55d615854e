#include "Engine/Net/Downloader.h"

#include "Engine/Storage/Files.h"

namespace engine {

void Downloader::start(DownloadTask task)
{
    HttpRequest request{.url = task.url};
    client.send(std::move(request),
                [this, task = std::move(task)](const HttpResponse& response) { finish(task, response); });
}

void Downloader::finish(const DownloadTask& task, const HttpResponse& response) const
{
    // The calls go through copies, since they may destroy the downloader.
    if (response.succeeded() && files().write(task.storagePath, response.body)) {
        if (const auto report = onSuccess) {
            report(task);
        }
    } else if (const auto report = onFailure) {
        report(task, response.succeeded() ? "the file cannot be written" : response.error);
    }
}

} // namespace engine
