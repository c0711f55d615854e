#pragma once

#include "Engine/Core/Clock.h"
#include "Server/Models/Table.h"
#include "Server/Network/Message.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tavrun::server {

class Configuration;
class Line;
class PlayerStore;

/// The router "ga": Ludo and Parcheesi matches. It finds or makes a table for a player, binds the player's line to
/// the seat and hands the match's messages to the table. Who speaks is told by the connection, never by the payload.
class MatchRoute {
public:
    /// Who sent a message, as the connection knows it.
    struct Caller {
        Line& line;
        std::int64_t playerId;
        std::string_view socialId;
    };

    MatchRoute(PlayerStore& players, const Configuration& configuration, const TableTiming& timing, std::uint32_t seed);
    ~MatchRoute();

    void handle(const Caller& caller, const Message& message);
    /// The line is gone; its seat waits for the player to ask for the room again.
    void forget(const Line& line);
    /// The player has joined on another line: until it asks for the room, nothing goes there.
    void rejoined(std::int64_t playerId);
    /// Runs the tables' clocks, and frees the tables that are done.
    void update();

    /// The line of a player who is online with that social id, for invitations.
    std::function<Line*(std::string_view socialId)> findLine;
    /// Hears that a social player's match has begun, or is over for them.
    std::function<void(const std::string& socialId, bool isPlaying)> onPlaying;
    /// Hears of each request that a table refuses, by its kind, as `Table::onRefused`.
    std::function<void(std::string_view kind)> onRefused;

    [[nodiscard]] std::size_t tableCount() const { return tables.size(); }
    /// Team rooms whose opener still waits for the partner.
    [[nodiscard]] std::size_t teamRoomCount() const { return teamRooms.size(); }

private:
    /// A table that is full or has begun is `RoomFull`.
    using Refusal = msg::JoinRefusal::Reason;

    /// A team room: the opener waits here with the team's code until the partner comes with it, and only then do the
    /// two go to a table, which may be another team's.
    struct TeamRoom {
        std::string code;
        GameConfig config;
        Table::Guest opener;
        Line* line;
        engine::Clock::Seconds openedAt;
    };

    /// A team that has gone to a table, so that its code is known as taken.
    struct FormedTeam {
        Table* table;
        std::vector<std::int64_t> members;
    };

    void join(const Caller& caller, const Message& message);
    void joinTeam(const Caller& caller, const Message& message);
    /// Seats a team, or an opener whose partner never came, at a table of teams that waits for a second team, or at a
    /// new one; each member's line then gets the room.
    void seatTeam(const std::string& code, const GameConfig& config,
                  const std::vector<std::pair<Table::Guest, Line*>>& members);
    [[nodiscard]] TeamRoom* teamRoomOf(std::int64_t playerId);
    [[nodiscard]] TeamRoom* findTeamRoom(std::string_view code);
    void closeTeamRoom(std::int64_t playerId);
    void refuse(const Caller& caller, std::string_view type, const msg::JoinRefusal& refusal);
    void reconnect(const Caller& caller);
    void invite(const Caller& caller, const Message& message);
    void sendCard(const Caller& caller, const Message& message);

    [[nodiscard]] std::optional<GameConfig> readSettings(const Message& message) const;
    [[nodiscard]] Table::Guest guestOf(const Caller& caller, const Message& message) const;
    [[nodiscard]] Table* tableOf(std::int64_t playerId) const;
    [[nodiscard]] Table* findTable(std::string_view id) const;
    Table& open(const GameConfig& config, Table::Kind kind);
    [[nodiscard]] std::string newCode();

    PlayerStore& players;
    const Configuration& configuration;
    TableTiming timing;
    std::mt19937 random;
    std::vector<std::unique_ptr<Table>> tables;
    std::unordered_map<std::int64_t, Table*> seated;
    std::vector<TeamRoom> teamRooms;
    std::map<std::string, FormedTeam, std::less<>> formedTeams;
};

} // namespace tavrun::server
