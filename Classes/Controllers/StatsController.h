#pragma once

#include "Core/Singleton.h"
#include "Engine/Net/HttpClient.h"
#include "Models/Telemetry/StatsRecords.h"

#include <vector>

namespace tavrun {

/// Posts counters to our telemetry endpoint in batches, one request at a time. A batch that fails travels again with
/// the next one. The game ships with capture switched off, and then nothing is queued, posted or written. A full reload
/// keeps the controller but cancels its timers.
class StatsController final : public Singleton<StatsController> {
public:
    StatsController();
    ~StatsController();

    [[nodiscard]] bool isStatsCapturingEnabled() const { return capturing; }
    void setStatsCapturingEnabled(bool on) { capturing = on; }

    /// A counter with "|" in one of its texts is dropped, since that separates the records.
    void count(std::string_view name, int value, std::string_view kingdom, std::string_view phylum,
               std::string_view className, std::string_view family, std::string_view genus, bool flush);
    void appendToStatsCounterQueue(const engine::Ref<StatsBase>& record, bool flush);

    /// Sends what has gathered when a batch is full or its time has come.
    void update(float seconds);

    /// Without a player, the records wait in memory.
    void dispatchStatsFromMemory();
    /// Sends the spill file, as soon as there is a player.
    void dispatchStatsFromDisk();
    void dispatchStats(bool fromDisk);
    /// Has `dispatchStatsFromDisk` run shortly.
    void scheduleQuickRetry();
    void onHttpRequestCompleted(const engine::HttpResponse& response);

    /// Takes the queued records and, after them, the batch that failed.
    [[nodiscard]] std::string serializeCounterQueue();
    /// Who is sending; empty without a player.
    [[nodiscard]] static std::string getStaticStatsPrefix();

    /// Moves whatever is unsent into the spill file, for a later run.
    void flushToDisk();
    /// Files are named within the writable folder. Reading one empties it.
    static void flushToDisk(std::string_view fileName, std::string_view text);
    [[nodiscard]] static std::string readFromDisk(std::string_view fileName);
    [[nodiscard]] static std::string readCounterStatsFromDisk();

private:
    bool capturing = false;
    std::vector<engine::Ref<StatsBase>> queue;
    std::string endpoint;
    engine::HttpClient http;
    bool inFlight = false;
    /// The last batch sent, until the endpoint has taken it.
    std::string pendingText;
    /// In seconds since the epoch.
    std::int64_t lastDispatchTime;
};

} // namespace tavrun
