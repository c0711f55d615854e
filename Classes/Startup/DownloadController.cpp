/*
 * Downloads zip archives in batches and unpacks them. A request appends a batch and calls
 * tryUnqueue, which starts all files of the front batch together. Each report reaches onResponse,
 * which updates that file's status, and finishBatchIfOver closes the batch when no file is still
 * on its way. The busy flag stays set from the start of a batch until its closing call has
 * returned, so batches never overlap.
 */
#include "Startup/DownloadController.h"

#include "Core/Config/Deployment.h"
#include "Core/Config/GameConstant.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Globals.h"
#include "Core/Names/Events.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/ZipReader.h"
#include "Platform/DeviceInfoInterface.h"

#include <fmt/core.h>

#include <algorithm>

namespace tavrun {
namespace {

using Status = DownloadCallbackData::Status;

// 64 MiB, or 67,108,864 bytes, for the contents of one archive.
constexpr std::size_t kUnpackedSizeLimit = std::size_t{64} << 20;

void leaveBreadcrumb(std::string_view step)
{
    DeviceInfoInterface::getInstance()->sendCrashlyticsLog(fmt::format("DownloadController::onResponse {}", step));
}

/// The files of a batch arrive side by side, so those after the first are numbered.
std::string archivePath(const DownloadCallbackData& batch, std::size_t index)
{
    const std::string number = index > 0 ? fmt::format("-{}", index) : "";
    return engine::files().writablePath() + batch.identifier + number + ".zip";
}

bool hasStatus(const DownloadCallbackData& batch, Status status)
{
    return std::ranges::any_of(batch.statusByUrl, [status](const auto& entry) { return entry.second == status; });
}

// The archive is deleted only after it has been unpacked. One that does not unpack counts as
// failed at once, because only a failed download is retried.
Status unpackDownload(const std::string& path)
{
    if (!DownloadController::uncompress(path)) {
        leaveBreadcrumb("unzip fail");
        return Status::Failed;
    }
    engine::files().removeFile(path);
    return Status::Done;
}

} // namespace

DownloadController::DownloadController()
{
    // Both outcomes share one handler, and the reason for a failure is dropped. The bare this is
    // enough, as the downloader is a member of the controller.
    downloader.onSuccess = [this](const engine::DownloadTask& task) { onResponse(task, true); };
    downloader.onFailure = [this](const engine::DownloadTask& task, std::string_view) { onResponse(task, false); };
}

void DownloadController::downloadConfigs(const std::vector<std::string>& paths)
{
    DownloadCallbackData batch;
    batch.kind = DownloadCallbackData::Kind::Configuration;
    // The time names the archives: at second 1000, a batch of three is stored as 1000.zip,
    // 1000-1.zip and 1000-2.zip.
    batch.identifier = std::to_string(Globals::secondNow());
    for (const std::string& path : paths) {
        batch.urls.push_back(getBaseFileUrl() + path + ".zip");
    }
    // With no paths and an idle queue, the batch ends inside tryUnqueue, so the event is published
    // before this function returns.
    batch.onSuccess = batch.onFailure = [] { publish(Events::EVENT_CONFIG_LOADED); };
    queue(std::move(batch));
    tryUnqueue();
}

void DownloadController::downloadAsset(std::string_view name, std::function<void()> callback,
                                       std::function<void()> onFailure)
{
    const DynamicValueList parts = Globals::splitString(name, '.');
    // The name needs exactly one dot: "banner.png" fetches images/banner.zip, while "a.b.png" is
    // dropped. A dropped request, like a duplicate, hears from neither of its calls.
    if (parts.size() != 2 || !engine::isPlainFileName(name) || checkAlreadyInQueueByIdentifier(name)) {
        return;
    }
    DownloadCallbackData batch;
    batch.kind = DownloadCallbackData::Kind::Picture;
    batch.identifier = name;
    batch.urls = {getBaseFileUrl() + "images/" + parts.front().asString() + ".zip"};
    batch.onSuccess = std::move(callback);
    batch.onFailure = std::move(onFailure);
    queue(std::move(batch));
    tryUnqueue();
}

void DownloadController::queue(DownloadCallbackData batch)
{
    batches.push_back(std::move(batch));
}

void DownloadController::tryUnqueue()
{
    if (busy || batches.empty()) {
        return;
    }
    busy = true;
    DownloadCallbackData& batch = batches.front();
    for (std::size_t index = 0; index < batch.urls.size(); ++index) {
        downloader.start({batch.urls[index], archivePath(batch, index), batch.identifier});
        batch.statusByUrl[batch.urls[index]] = Status::Started;
    }
    // A batch without files gets no report, and would hold the queue up for ever.
    finishBatchIfOver();
}

bool DownloadController::checkAlreadyInQueueByIdentifier(std::string_view identifier) const
{
    return std::ranges::find(batches, identifier, &DownloadCallbackData::identifier) != batches.end();
}

void DownloadController::onResponse(const engine::DownloadTask& task, bool success)
{
    // Without a running batch the queue may be empty, and front would then be undefined.
    if (!busy) {
        return;
    }
    leaveBreadcrumb("start");
    Status& status = batches.front().statusByUrl[task.url];
    status = success ? unpackDownload(task.storagePath) : retryOrGiveUp(task, status);
    finishBatchIfOver();
    leaveBreadcrumb("end");
}

// The status remembers how many tries were made. Started means that the first one failed, so the
// same task is started again; Retried means that the second failed too, which is final. Any other
// status stays as it is.
Status DownloadController::retryOrGiveUp(const engine::DownloadTask& task, Status status)
{
    if (status == Status::Started) {
        leaveBreadcrumb("retry");
        downloader.start(task);
        return Status::Retried;
    }
    if (status == Status::Retried) {
        leaveBreadcrumb("failure");
        return Status::Failed;
    }
    return status;
}

void DownloadController::finishBatchIfOver()
{
    // Appending to a deque leaves references to its elements valid, so the call below may queue
    // more batches while it runs from this one.
    const DownloadCallbackData& batch = batches.front();
    if (hasStatus(batch, Status::Started) || hasStatus(batch, Status::Retried)) {
        return;
    }
    // The call may reload the game. A batch that it queues waits, since we are still busy.
    const engine::Ref<DownloadController> held = this;
    // One failed file is enough for onFailure, even if the others have been unpacked.
    if (const auto& call = hasStatus(batch, Status::Failed) ? batch.onFailure : batch.onSuccess) {
        call();
    }
    // Removed only after its call, so until then the same identifier still counts as queued and
    // isEmpty answers false.
    batches.pop_front();
    busy = false;
    tryUnqueue();
}

bool DownloadController::uncompress(const std::string& path)
{
    const auto archive = engine::ZipReader::open(path);
    return archive && archive->unpack(engine::files().writablePath(), kUnpackedSizeLimit);
}

std::string DownloadController::getBaseFileUrl()
{
    // For a bucket named "x" the address ends in "x/" in debug mode, and in "x-prod/" otherwise.
    return deployment().objectStoreUrl + GameConstant::getS3BucketName() + (Globals::isDebug() ? "/" : "-prod/");
}

} // namespace tavrun
