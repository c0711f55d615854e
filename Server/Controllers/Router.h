#pragma once

#include "Engine/Core/Clock.h"
#include "Server/Controllers/MatchRoute.h"
#include "Server/Controllers/Presence.h"
#include "Server/Controllers/Refusals.h"
#include "Server/Controllers/UserRoute.h"
#include "Server/Network/Line.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tavrun::server {

/// The game's protocol without its sockets: frames come in from lines and frames go out to them. It admits players,
/// keeps their lines awake and hands each message to its route. Docs/protocol.md describes the messages.
class Router {
public:
    static constexpr engine::Clock::Seconds kHeartbeatInterval{5};
    /// How long a heartbeat waits at most for another frame to its line, to go in the same write. The game gives up
    /// on a line only after three times the interval without a word.
    static constexpr engine::Clock::Seconds kHeartbeatHold = kHeartbeatInterval / 2;

    Router(PlayerStore& players, const Configuration& configuration, std::uint32_t seed,
           const TableTiming& timing = {});

    /// Deals with one frame completely. One that makes no sense is dropped, as is all but a join before the join.
    void receive(Line& line, std::string_view frame);
    /// Must be told before a line that has spoken is destroyed.
    void forget(const Line& line);

    /// Sends the heartbeats that are due, and runs the matches' clocks.
    void update();
    /// Sends a frame to every line that has joined.
    void broadcast(const std::string& frame);

    [[nodiscard]] const MatchRoute& matches() const { return matchRoute; }

    /// Hears of every envelope that arrives, before it is dealt with.
    std::function<void(const Message&)> observer;
    /// Whether the router "ga" is answered.
    bool servesMatches = true;

private:
    struct Session {
        Line* line;
        std::int64_t playerId;
        std::string deviceId;
        std::string socialId;
        engine::Clock::Seconds nextHeartbeat;
        /// Another device has taken over; the line only waits to close.
        bool refused = false;
        /// The player has joined again on a newer line from the same device, which speaks for the player's seat from
        /// then on: this one's match requests are refused.
        bool replaced = false;
    };

    void join(Line& line, const Message& message);
    void refuse(Session& session);

    PlayerStore& players;
    UserRoute userRoute;
    Presence presence;
    MatchRoute matchRoute;
    /// In the order of their joins, which is the order of the heartbeats and of the lines that a player's id finds.
    std::vector<Session> sessions;
    /// Where each line's session is: every message looks for its line, among hundreds.
    std::unordered_map<const Line*, std::size_t> sessionOf;
    /// The heartbeats to come, the soonest first: each is due one interval after the last, so they come in the order in
    /// which they were put here. One whose session has gone, or joined again since, is passed over.
    std::deque<std::pair<engine::Clock::Seconds, const Line*>> heartbeats;
    Refusals refusals;
};

} // namespace tavrun::server
