// 200 matches at once on one server, each of a player who never acts and three of the server's computer players, from
// the join to the result: what one poll costs while they play, what the route's messages cost, and what a match holds.

#include "Benchmarks/Figure.h"
#include "Core/Names/Protocol.h"
#include "Server/Controllers/Router.h"
#include "Server/Storage/Configuration.h"
#include "Server/Storage/PlayerStore.h"

#include <fmt/format.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <list>

namespace {

using namespace tavrun;

constexpr int kMatches = 200;
/// The cheapest room's fee, which a new player can pay.
constexpr std::int64_t kStake = 100;
constexpr engine::Clock::Seconds kPollInterval{0.05};
/// Of game time; every match has ended long before.
constexpr engine::Clock::Seconds kLongestRun{6 * 3600};

struct CountingLine final : server::Line {
    void send(std::string /*frame*/) override { ++frames; }
    void close() override {}

    std::size_t frames = 0;
};

struct Load {
    double slowPollMilliseconds = 0;
    double millisecondsPerThousandMessages = 0;
    double kibibytesPerMatch = 0;
};

const Load& playAll()
{
    static const Load load = [] {
        engine::clock().startStepping(std::chrono::sys_days(std::chrono::year(2024) / 3 / 1));
        server::PlayerStore players;
        players.open(":memory:");
        const server::Configuration configuration("");
        server::TableTiming timing;
        timing.fillWait = kPollInterval;
        const std::size_t heldBefore = mallinfo2().uordblks;
        auto router = std::make_unique<server::Router>(players, configuration, 1, timing);
        std::list<CountingLine> lines;
        for (int match = 0; match < kMatches; ++match) {
            CountingLine& line = lines.emplace_back();
            const DynamicValueMap join{{"DD", fmt::format("device{}", match)}, {"snuid", ""}, {"UI", ""}};
            router->receive(line, server::Message{ROUTE_HEADER::JOIN, "", join}.toFrame());
            const DynamicValueMap settings{{"PP", 4}, {"CS", kStake}, {"GT", 0}, {"RT", 1}, {"RM", 0}};
            router->receive(
                line,
                server::Message{ROUTE_HEADER::GAME, GAME_URI::ROOM_JOIN, {{"PI", DynamicValueMap{}}, {"CF", settings}}}
                    .toFrame());
            // The computers fill the table before the next player comes, who gets a table of their own.
            engine::clock().advance(timing.fillWait);
            router->update();
        }
        for (int poll = 0; poll < 20; ++poll) {
            engine::clock().advance(kPollInterval);
            router->update();
        }
        if (router->matches().tableCount() != kMatches) {
            std::abort();
        }
        Load measured;
        measured.kibibytesPerMatch =
            static_cast<double>(mallinfo2().uordblks - std::min(heldBefore, mallinfo2().uordblks)) / 1024 / kMatches;

        std::vector<double> polls;
        double spent = 0;
        for (engine::Clock::Seconds played{}; router->matches().tableCount() > 0 && played < kLongestRun;
             played += kPollInterval) {
            engine::clock().advance(kPollInterval);
            const auto start = std::chrono::steady_clock::now();
            router->update();
            const double milliseconds =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            polls.push_back(milliseconds);
            spent += milliseconds;
        }
        std::size_t messages = 0;
        for (const CountingLine& line : lines) {
            messages += line.frames;
        }
        std::ranges::sort(polls);
        measured.slowPollMilliseconds = polls.empty() ? 0 : polls[polls.size() * 99 / 100];
        measured.millisecondsPerThousandMessages = messages == 0 ? 0 : spent * 1000 / static_cast<double>(messages);
        router.reset();
        engine::clock().stopStepping();
        return measured;
    }();
    return load;
}

const bench::Figure slowPoll{"server: a poll of 200 matches, 99th percentile (ms)", 5,
                             [] { return bench::Reading{playAll().slowPollMilliseconds}; }};
const bench::Figure messageCost{"server: 1,000 match messages sent (ms)", 20,
                                [] { return bench::Reading{playAll().millisecondsPerThousandMessages}; }};
const bench::Figure matchMemory{"server: memory per match (KiB)", 256,
                                [] { return bench::Reading{playAll().kibibytesPerMatch}; }};

} // namespace
