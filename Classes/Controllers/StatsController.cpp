/*
 * Gathers counter records in a queue, joins them into one text and posts that text with a prefix
 * naming the player and session. A dispatch is triggered by a full queue, a flush flag, the
 * per-frame update or a timer, and each ends in dispatchStats. The text under way lives in
 * pendingText until a 200 response clears it, and inFlight keeps a second request from starting
 * meanwhile. Text can also pass through a spill file, which dispatchStatsFromDisk reads back.
 * Nothing is posted until the prefix is available.
 */
#include "Controllers/StatsController.h"

#include "Controllers/Match/GameController.h"
#include "Controllers/UserController.h"
#include "Core/Config/Deployment.h"
#include "Core/Globals.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Storage/Files.h"

#include <fmt/core.h>

namespace tavrun {
namespace {

constexpr std::size_t kBatchSize = 5;
constexpr char kRecordSeparator = '|';
constexpr auto kSpillFile = "unflushed_stats.bin";
constexpr int kStatusOk = 200;

// In seconds. A match needs the line more than we do.
constexpr int kInterval = 5;
// 50 seconds.
constexpr int kIntervalDuringMatch = 10 * kInterval;
constexpr float kQuickRetryDelay = 2;
constexpr float kWaitForPlayer = 5;
constexpr engine::Clock::Seconds kConnectTimeout{30};

constexpr auto kDiskTimer = "dispatchStatsFromDisk";

std::string writable(std::string_view fileName)
{
    return std::string(engine::files().writablePath()).append(fileName);
}

} // namespace

StatsController::StatsController() : endpoint(deployment().telemetryUrl), lastDispatchTime(Globals::secondNow())
{
    // The callback captures this, which is why the destructor cancels whatever the scheduler holds
    // for the controller.
    engine::scheduler().startUpdates(this, [this](float seconds) { update(seconds); });
}

StatsController::~StatsController()
{
    engine::scheduler().cancelAll(this);
}

void StatsController::count(std::string_view name, int value, std::string_view kingdom, std::string_view phylum,
                            std::string_view className, std::string_view family, std::string_view genus, bool flush)
{
    if (!capturing) {
        return;
    }
    // Checked before the record is built, because serializeCounterQueue joins the records without
    // escaping.
    for (const std::string_view text : {name, kingdom, phylum, className, family, genus}) {
        if (text.find(kRecordSeparator) != std::string_view::npos) {
            return;
        }
    }
    appendToStatsCounterQueue(engine::makeRef<StatsCounter>(name, value, kingdom, phylum, className, family, genus),
                              flush);
}

void StatsController::appendToStatsCounterQueue(const engine::Ref<StatsBase>& record, bool flush)
{
    queue.push_back(record);
    if (flush || queue.size() >= kBatchSize) {
        dispatchStatsFromMemory();
    }
}

void StatsController::update(float /*seconds*/)
{
    const std::int64_t now = Globals::secondNow();
    const int interval = GameController::sharedController()->isPlaying() ? kIntervalDuringMatch : kInterval;
    // A full queue does not wait for the interval. Otherwise, after a dispatch at second 100, the
    // next is due at 105, or at 150 during a match.
    if (queue.size() >= kBatchSize || now - lastDispatchTime >= interval) {
        dispatchStatsFromMemory();
        // Renewed even if there was no player and nothing went out, so the next timed attempt is a
        // full interval away.
        lastDispatchTime = now;
    }
}

void StatsController::dispatchStatsFromMemory()
{
    if (!getStaticStatsPrefix().empty()) {
        dispatchStats(false);
    }
}

void StatsController::dispatchStatsFromDisk()
{
    if (getStaticStatsPrefix().empty()) {
        engine::scheduler().scheduleOnce(this, kDiskTimer, kWaitForPlayer, [this] { dispatchStatsFromDisk(); });
    } else {
        dispatchStats(true);
    }
}

void StatsController::dispatchStats(bool fromDisk)
{
    // Tested before pendingText is touched: that field holds the batch under way, and a 200
    // response clears it, so text merged in now would be lost unsent.
    if (endpoint.empty() || inFlight) {
        scheduleQuickRetry();
        return;
    }
    // Either way the batch that failed is included. From disk, the file's text goes in front of it
    // and the queue is left for a later dispatch; from memory, an empty queue still resends what
    // failed.
    pendingText = fromDisk ? readCounterStatsFromDisk() + pendingText : serializeCounterQueue();
    if (pendingText.empty()) {
        return;
    }
    inFlight = true;
    // The endpoint reads the body as it stands, so nothing is escaped.
    http.send({.url = endpoint, .body = "p=" + getStaticStatsPrefix() + pendingText, .connectTimeout = kConnectTimeout},
              [this](const engine::HttpResponse& response) { onHttpRequestCompleted(response); });
}

void StatsController::scheduleQuickRetry()
{
    engine::scheduler().scheduleOnce(this, kDiskTimer, kQuickRetryDelay, [this] { dispatchStatsFromDisk(); });
}

void StatsController::onHttpRequestCompleted(const engine::HttpResponse& response)
{
    // Any other status leaves pendingText in place. No retry starts here; the next dispatch picks
    // the text up.
    if (response.status == kStatusOk) {
        pendingText.clear();
    }
    inFlight = false;
}

std::string StatsController::serializeCounterQueue()
{
    std::string batch;
    for (const auto& record : std::exchange(queue, {})) {
        // Each record begins with the separator, so batches can be joined as they are: records a
        // and b with a failed "|x" give "|a|b|x", which also fits straight behind the prefix.
        batch += kRecordSeparator + record->serialize();
    }
    return batch + std::exchange(pendingText, {});
}

std::string StatsController::getStaticStatsPrefix()
{
    const User* user = UserController::sharedController()->getCurrentUser();
    // The empty string is the signal that both dispatch methods test before they send.
    if (user == nullptr || user->getPid().empty()) {
        return "";
    }
    return fmt::format("{},{},{}", user->getPid(), user->getSessionId(), User::getInstallOS());
}

void StatsController::flushToDisk()
{
    // With nothing unsent, the spill file is left untouched.
    if (const std::string batch = serializeCounterQueue(); !batch.empty()) {
        flushToDisk(kSpillFile, batch);
    }
}

void StatsController::flushToDisk(std::string_view fileName, std::string_view text)
{
    engine::files().write(writable(fileName), text);
}

std::string StatsController::readFromDisk(std::string_view fileName)
{
    std::string text = engine::files().read(writable(fileName));
    if (!text.empty()) {
        // Emptied so that the same records are not read twice. From here on the returned text is
        // the one copy, which dispatchStats keeps in pendingText.
        flushToDisk(fileName, "");
    }
    return text;
}

std::string StatsController::readCounterStatsFromDisk()
{
    return readFromDisk(kSpillFile);
}

} // namespace tavrun
