/*
 * Sends each player's message where it belongs: joins, team rooms, invitations and player cards
 * are answered here, and a seated player's other messages go on to their table. `tables` owns the
 * matches, and `seated` leads from a player to one of them by plain pointer. A team starts in
 * `teamRooms`, where its opener waits, and moves to `formedTeams` once it has a table. update()
 * has to be called regularly: it ends the waits for partners, runs the tables that are due, and
 * frees finished ones together with the pointers to them. Team rooms also point to lines, so
 * forget() must hear of a line before it is destroyed.
 */
#include "Server/Controllers/MatchRoute.h"

#include "Core/Names/Protocol.h"
#include "Engine/Core/Log.h"
#include "Server/Network/Line.h"
#include "Server/Storage/Configuration.h"
#include "Server/Storage/PlayerStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <ranges>

namespace tavrun::server {

namespace {

constexpr std::size_t kCodeLength = 7;
// These 32 characters leave out I, O, 0 and 1, which are easily mistaken for one another. Seven of
// them give 32^7, about 34 thousand million codes.
constexpr std::string_view kCodeLetters = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
// Pieces of the friend list beyond this number are dropped without an answer.
constexpr std::size_t kMostInvitations = 50;
/// The game's chat box holds 100 characters, which take up to four bytes each.
constexpr std::size_t kLongestChatLine = 400;

constexpr auto kNoSuchCode = "There is no table with that code.";
constexpr auto kCannotBePlayed = "That match cannot be played.";

bool isJoin(std::string_view type)
{
    return type == GAME_URI::ROOM_JOIN || type == GAME_URI::ROOM_CREATE;
}

// The game mode is not compared, so callers that care whether a table is private, for teams or for
// matchmaking must check its kind themselves.
bool isSameMatch(const GameConfig& one, const GameConfig& other)
{
    return one.players == other.players && one.stake == other.stake && one.gameType == other.gameType
        && one.roomType == other.roomType && one.roomMode == other.roomMode;
}

// This tests the shape only. "abc0OI1" passes although newCode() never makes it, and the lookup
// then finds nothing. The cast is needed because isalnum is undefined for negative char values.
bool isCode(std::string_view text)
{
    return text.size() == kCodeLength
        && std::ranges::all_of(text, [](char letter) { return std::isalnum(static_cast<unsigned char>(letter)); });
}

} // namespace

// The seed drives both the codes and the seeds handed to new tables, so the same build given the
// same requests in the same order repeats them.
MatchRoute::MatchRoute(PlayerStore& players, const Configuration& configuration, const TableTiming& timing,
                       std::uint32_t seed)
    : players(players), configuration(configuration), timing(timing), random(seed)
{
}

MatchRoute::~MatchRoute() = default;

// The order of the branches matters. Those above the null check also serve players without a
// table; those below it may use `table` freely. A message from an unseated player that fits none
// of the upper branches is dropped silently.
void MatchRoute::handle(const Caller& caller, const Message& message)
{
    const std::string& type = message.type;
    Table* table = tableOf(caller.playerId);
    if (type == GAME_URI::TAG_ROOM_JOIN) {
        joinTeam(caller, message);
    } else if (isJoin(type)) {
        join(caller, message);
    } else if (type == GAME_URI::RECONNECT) {
        reconnect(caller);
    } else if (type == GAME_URI::PLAYER_INFO) {
        sendCard(caller, message);
    } else if (type == GAME_URI::INVITE) {
        invite(caller, message);
    } else if (type == GAME_URI::LEAVE_GAME && teamRoomOf(caller.playerId) != nullptr) {
        closeTeamRoom(caller.playerId);
    } else if (table == nullptr) {
        return;
    } else if (type == GAME_URI::LEAVE_GAME) {
        table->leave(caller.playerId);
        // Without this, tableOf() would still find the table, and the player's next join would
        // lead back into the match they left.
        seated.erase(caller.playerId);
    } else if (type == GAME_URI::FORCE_START) {
        if (table->kind() == Table::Kind::Private) {
            table->forceStart(caller.playerId);
        }
    } else if (type == GAME_URI::GAME_MSG) {
        // The message is built anew from the checked text alone, so no other field of the sender's
        // reaches the table. Text that soundText() does not return is not relayed.
        if (std::optional<std::string> text = Message::soundText(message.read<msg::GameMsg>().text, kLongestChatLine)) {
            table->relay(caller.playerId, msg::GameMsg{.text = std::move(text)});
        }
    } else if (type == GAME_URI::TAUNT) {
        // A taunt needs both its kind and its id; one that lacks either is dropped.
        if (const auto taunt = message.read<msg::Taunt>(); taunt.kind && taunt.id) {
            table->relay(caller.playerId, msg::Taunt{.kind = taunt.kind, .id = taunt.id});
        }
    } else {
        table->handle(caller.playerId, message);
    }
}

// The table may already be over, because an entry stays until the table is freed or the player
// leaves or asks for another match. Callers for whom that matters check the phase. The pointer
// does not dangle, since update() removes the entries of a table before freeing it.
Table* MatchRoute::tableOf(std::int64_t playerId) const
{
    const auto found = seated.find(playerId);
    return found != seated.end() ? found->second : nullptr;
}

Table* MatchRoute::findTable(std::string_view id) const
{
    const auto found = std::ranges::find(tables, id, [](const auto& table) { return std::string_view(table->id()); });
    return found != tables.end() ? found->get() : nullptr;
}

// Tables, waiting team rooms and formed teams share one set of codes. A formed team keeps its
// room's code while its table has another, so all three places are searched before a code is
// accepted.
std::string MatchRoute::newCode()
{
    // Both bounds are inclusive, hence the minus one: the index runs from 0 to 31.
    std::uniform_int_distribution<std::size_t> letter(0, kCodeLetters.size() - 1);
    std::string code;
    do {
        code.clear();
        for (std::size_t index = 0; index < kCodeLength; ++index) {
            code += kCodeLetters[letter(random)];
        }
    } while (findTable(code) != nullptr || findTeamRoom(code) != nullptr || formedTeams.contains(code));
    return code;
}

// Creates a table with its own code and seed. The reference stays good while `tables` grows,
// because the vector holds pointers and the table itself does not move.
Table& MatchRoute::open(const GameConfig& config, Table::Kind kind)
{
    Table& table = *tables.emplace_back(std::make_unique<Table>(newCode(), config, kind, players, timing, random()));
    // The route's own callback is looked up when the table calls, not copied now, so one that is
    // set later also serves tables already open. The captured `this` means that the route must
    // stay at its address while it has tables.
    table.onPlaying = [this](const std::string& socialId, bool isPlaying) {
        if (onPlaying) {
            onPlaying(socialId, isPlaying);
        }
    };
    table.onRefused = [this](std::string_view kind) {
        if (onRefused) {
            onRefused(kind);
        }
    };
    return table;
}

// The result points into the `teamRooms` vector and is good only until a room is added or removed;
// the same holds for findTeamRoom().
MatchRoute::TeamRoom* MatchRoute::teamRoomOf(std::int64_t playerId)
{
    const auto found =
        std::ranges::find(teamRooms, playerId, [](const TeamRoom& room) { return room.opener.playerId; });
    return found != teamRooms.end() ? &*found : nullptr;
}

MatchRoute::TeamRoom* MatchRoute::findTeamRoom(std::string_view code)
{
    const auto found = std::ranges::find(teamRooms, code, &TeamRoom::code);
    return found != teamRooms.end() ? &*found : nullptr;
}

// Does nothing for a player who has no room, so callers need not ask first.
void MatchRoute::closeTeamRoom(std::int64_t playerId)
{
    std::erase_if(teamRooms, [&](const TeamRoom& room) { return room.opener.playerId == playerId; });
}

// Reads the set-up that the client wishes for and returns nothing unless every part of it can be
// played. Used only where no existing table or team room sets the rules.
std::optional<GameConfig> MatchRoute::readSettings(const Message& message) const
{
    const std::optional<DynamicValueMap> fields = message.read<msg::RoomRequest>().settings;
    if (!fields) {
        return std::nullopt;
    }
    // A set-up that names no stake names none of the fees.
    GameConfig config;
    config.stake = -1;
    readFields(config, *fields, Reading::Exactly);
    const int seatCount = config.players;
    const bool isLudo = config.gameType == GameType::LUDO;
    const bool isParcheesi = config.gameType == GameType::PARCHEESI;
    const int room = static_cast<int>(config.roomType);
    // The highest room depends on the game. Any game but Parcheesi gets the other limit here, and
    // one that is not Ludo either is refused below.
    const int lastRoom =
        isParcheesi ? static_cast<int>(RoomType::CUSTOM) : static_cast<int>(RoomType::MASTERS_PARADISE);
    const bool isTeam = config.roomMode == RoomMode::TEAM;
    // Every set-up steps through the lobby's fees, whatever the table, so no other stake is played.
    const bool isFee = std::ranges::find(configuration.roomFees(), config.stake) != configuration.roomFees().end();
    // A team match must fill the whole table: a TEAM set-up for two players passes the range of
    // seats but fails the last condition.
    if (seatCount < 2 || seatCount > kSeatCount || !isFee || (!isLudo && !isParcheesi) || room < 1 || room > lastRoom
        || (config.roomMode != RoomMode::NORMAL && !isTeam) || (isTeam && seatCount != kSeatCount)) {
        return std::nullopt;
    }
    // The mode follows from the type of the request and replaces whatever the settings said, so a
    // client cannot name its own.
    config.gameMode = message.type == GAME_URI::ROOM_CREATE ? GameMode::PRIVATE_TABLE : GameMode::ONLINE;
    return config;
}

Table::Guest MatchRoute::guestOf(const Caller& caller, const Message& message) const
{
    // The seat map's own ids are not believed: "UI" is the record's, and "snuid" the one that the line joined with.
    const auto card = readFields<msg::SeatCard>(message.read<msg::RoomRequest>().seatMap, Reading::Exactly);
    // Experience comes from the record alone. The name is the message's if it is sound, else the
    // record's, else made from the id: player 42 becomes "Guest42".
    const std::optional<PlayerRecord> record = players.find(caller.playerId);
    std::string name = Message::soundText(card.name).value_or("");
    if (name.empty()) {
        name = record && !record->name.empty() ? record->name : fmt::format("Guest{}", caller.playerId);
    }
    return {caller.playerId,
            {.name = std::move(name),
             .xp = record ? record->board.xp : 0,
             .socialId = std::string(caller.socialId),
             .avatarId = Message::soundText(card.avatarId).value_or("")}};
}

// A refusal travels under the same type as a success would, so each flow passes its own answer
// type.
void MatchRoute::refuse(const Caller& caller, std::string_view type, const msg::JoinRefusal& refusal)
{
    caller.line.send(Message::of(type, refusal).toFrame());
}

// Seats a player at the table whose code they name, at a new private table, or at a matchmaking
// table that fits. Every check comes before sit(), and `seated` is written only after sit() has
// succeeded.
void MatchRoute::join(const Caller& caller, const Message& message)
{
    const std::string_view answerType = GAME_URI::ROOM_JOIN_ACK;
    const auto welcome = [&](Table& table) {
        seated[caller.playerId] = &table;
        table.sendRoom(caller.playerId, caller.line, GAME_URI::ROOM_JOIN_ACK);
    };

    // A repeated request is the same request: the player gets the room in which they already sit.
    if (Table* table = tableOf(caller.playerId); table != nullptr && table->phase() != Table::Phase::Over) {
        welcome(*table);
        return;
    }
    // Whoever gets this far has no seat or sits at a finished table. The old entry goes before the
    // checks, so even a refused request ends that tie.
    seated.erase(caller.playerId);
    // Whoever waits for a partner and asks for another match has given the team room up.
    closeTeamRoom(caller.playerId);

    const std::optional<PlayerRecord> record = players.find(caller.playerId);
    const std::optional<std::string> code = Message::soundText(message.read<msg::RoomRequest>().roomId);
    Table* table = nullptr;
    if (code) {
        // A malformed code is treated like an unknown one. The codes of finished and team tables
        // get the same answer, since team seats are given out by joinTeam() only.
        table = isCode(*code) ? findTable(*code) : nullptr;
        if (table == nullptr || table->phase() == Table::Phase::Over || table->kind() == Table::Kind::Team) {
            refuse(caller, answerType, {.reason = Refusal::Other, .text = kNoSuchCode});
            return;
        }
        if (!table->hasFreeSeat()) {
            refuse(caller, answerType, {.reason = Refusal::RoomFull});
            return;
        }
    }
    // With a code, the table's own rules and stake count and the settings in the message are not
    // read.
    const std::optional<GameConfig> wanted = table != nullptr ? table->config() : readSettings(message);
    // Teams are made by code, in a team room; only a private table may be for teams without one.
    const bool isTeamWithoutRoom =
        table == nullptr && wanted && wanted->roomMode == RoomMode::TEAM && message.type != GAME_URI::ROOM_CREATE;
    if (!wanted || !record || isTeamWithoutRoom) {
        refuse(caller, answerType, {.reason = Refusal::Other, .text = kCannotBePlayed});
        return;
    }
    // Exactly the stake is enough: for a stake of 500, a player with 500 coins passes and one with
    // 499 is refused.
    if (record->coins < wanted->stake) {
        refuse(caller, answerType, {.reason = Refusal::TooFewCoins, .coins = record->coins, .stake = wanted->stake});
        return;
    }
    if (table == nullptr && message.type == GAME_URI::ROOM_CREATE) {
        table = &open(*wanted, Table::Kind::Private);
    } else if (table == nullptr) {
        // The parameter `open` hides the method open() inside this lambda only; the call after the
        // search is the method. Tables are searched in the order they were opened, so earlier ones
        // fill first.
        const auto fits = [&](const auto& open) {
            return open->kind() == Table::Kind::Matchmaking && open->hasFreeSeat()
                && isSameMatch(open->config(), *wanted);
        };
        const auto found = std::ranges::find_if(tables, fits);
        table = found != tables.end() ? found->get() : &open(*wanted, Table::Kind::Matchmaking);
    }
    if (!table->sit(guestOf(caller, message))) {
        refuse(caller, answerType, {.reason = Refusal::RoomFull});
        return;
    }
    welcome(*table);
}

// Without a code this opens a team room and leaves the player waiting; with one it completes the
// team and takes both to a table. A player never waits in a team room and has a seat at once: the
// early returns here, and closeTeamRoom() in join(), keep it so.
void MatchRoute::joinTeam(const Caller& caller, const Message& message)
{
    const std::string_view answerType = GAME_URI::TAG_ROOM_JOIN_ACK;
    const auto acknowledge = [&](const std::string& code) {
        caller.line.send(Message::of(answerType, msg::RoomCode{.roomId = code}).toFrame());
    };
    // A repeated request is the same request: the team's code again, and the room to whoever already sits at one.
    if (TeamRoom* waiting = teamRoomOf(caller.playerId)) {
        // The request may have come over a new line, and the room must be announced there when the
        // wait ends.
        waiting->line = &caller.line;
        acknowledge(waiting->code);
        return;
    }
    if (Table* table = tableOf(caller.playerId); table != nullptr && table->phase() != Table::Phase::Over) {
        // The team's code is not the table's, so it is found through the members. A player at a
        // table without such a team gets only the room.
        const auto team = std::ranges::find_if(formedTeams, [&](const auto& entry) {
            return std::ranges::find(entry.second.members, caller.playerId) != entry.second.members.end();
        });
        if (team != formedTeams.end()) {
            acknowledge(team->first);
        }
        table->sendRoom(caller.playerId, caller.line, GAME_URI::ROOM_JOIN_ACK);
        return;
    }
    seated.erase(caller.playerId);

    const std::optional<PlayerRecord> record = players.find(caller.playerId);
    const std::optional<std::string> code = Message::soundText(message.read<msg::RoomRequest>().roomId);
    const TeamRoom* room = code && isCode(*code) ? findTeamRoom(*code) : nullptr;
    if (code && room == nullptr) {
        const Table* table = isCode(*code) ? findTable(*code) : nullptr;
        // Tells a team that is already complete from a code that leads nowhere. Once update() has
        // freed the table, its teams' codes count as unknown again.
        const bool isTaken = formedTeams.contains(*code) || (table != nullptr && table->kind() == Table::Kind::Team);
        if (isTaken) {
            refuse(caller, answerType, {.reason = Refusal::TeamStarted});
        } else {
            refuse(caller, answerType, {.reason = Refusal::Other, .text = kNoSuchCode});
        }
        return;
    }
    // The partner plays by the opener's set-up; settings in the partner's own message are ignored.
    // The partner must still have the coins for that stake.
    const std::optional<GameConfig> wanted = room != nullptr ? std::optional(room->config) : readSettings(message);
    if (!wanted || wanted->roomMode != RoomMode::TEAM || !record) {
        refuse(caller, answerType, {.reason = Refusal::Other, .text = kCannotBePlayed});
        return;
    }
    if (record->coins < wanted->stake) {
        refuse(caller, answerType, {.reason = Refusal::TooFewCoins, .coins = record->coins, .stake = wanted->stake});
        return;
    }
    if (room == nullptr) {
        // The opener's name and experience are taken now and used when the team sits down. The
        // time starts the wait that update() measures.
        teamRooms.push_back({newCode(), *wanted, guestOf(caller, message), &caller.line, engine::clock().now()});
        acknowledge(teamRooms.back().code);
        return;
    }
    // The partner has come: the team goes on to meet another.
    const TeamRoom formed = *room;
    // Closing the room erases the element that `room` points to, which is why the copy is used
    // from here on. The opener already has the code, so only the partner is told it.
    closeTeamRoom(formed.opener.playerId);
    acknowledge(formed.code);
    seatTeam(formed.code, formed.config, {{formed.opener, formed.line}, {guestOf(caller, message), &caller.line}});
}

// Takes two members when a partner came, or the opener alone when update() ended the wait.
void MatchRoute::seatTeam(const std::string& code, const GameConfig& config,
                          const std::vector<std::pair<Table::Guest, Line*>>& members)
{
    // Where one team sits and nobody else yet; the empty seats are filled with computers when no team comes.
    const auto waitsForATeam = [&](const auto& candidate) {
        return candidate->kind() == Table::Kind::Team && candidate->hasFreeSeat() && candidate->people().size() == 2
            && isSameMatch(candidate->config(), config);
    };
    const auto found = std::ranges::find_if(tables, waitsForATeam);
    Table& table = found != tables.end() ? **found : open(config, Table::Kind::Team);
    // The key is the team's code, not the table's. When two teams meet, two entries lead to the
    // same table, and both codes are then answered as started.
    FormedTeam& team = formedTeams[code];
    team.table = &table;
    // Everybody sits down before anybody hears of the room, which then names them all.
    for (const auto& [guest, line] : members) {
        if (table.sit(guest)) {
            seated[guest.playerId] = &table;
            team.members.push_back(guest.playerId);
        }
    }
    for (const auto& [guest, line] : members) {
        // An opener whose line was lost while waiting still gets the seat, and learns of the room
        // through reconnect().
        if (line != nullptr) {
            table.sendRoom(guest.playerId, *line, GAME_URI::ROOM_JOIN_ACK);
        }
    }
}

void MatchRoute::reconnect(const Caller& caller)
{
    // An opener who is still waiting has no room yet; the game only learns that the wait goes on.
    if (TeamRoom* waiting = teamRoomOf(caller.playerId)) {
        waiting->line = &caller.line;
        caller.line.send(Message{ROUTE_HEADER::GAME, GAME_URI::TAG_RECONNECT_ACK}.toFrame());
        return;
    }
    // A finished table still answers until update() frees it; after that the player is told that
    // the match is gone.
    if (Table* table = tableOf(caller.playerId)) {
        table->sendRoom(caller.playerId, caller.line, GAME_URI::RECONNECT_ACK);
        return;
    }
    caller.line.send(Message::of(msg::ReconnectAnswer{.error = "This match is no longer played."}).toFrame());
}

void MatchRoute::invite(const Caller& caller, const Message& message)
{
    // Friends are invited to the table where the player sits, or to the team room where the player waits.
    const Table* table = tableOf(caller.playerId);
    const TeamRoom* waiting = teamRoomOf(caller.playerId);
    const auto asked = message.read<msg::Invite>();
    const std::optional<std::string> room = Message::soundText(asked.roomId);
    // The list must be a single string of ids parted by commas; any other kind of value ends the
    // request.
    const std::optional<std::string> friends = Message::soundText(
        asked.friends.isString() ? std::optional(asked.friends.asString()) : std::nullopt, Message::kLongestToken);
    const std::string code = waiting != nullptr ? waiting->code : table != nullptr ? table->id() : "";
    // The request must name the very room the player is in, so one left over from an earlier room
    // invites nobody. A missing room id compares unequal and stops here too.
    if (code.empty() || room != code || !friends || caller.socialId.empty() || !findLine) {
        return;
    }
    const std::optional<PlayerRecord> record = players.find(caller.playerId);
    // The code is not empty, so there is a team room or a table, and `table` is not null when it
    // is used.
    const GameConfig& config = waiting != nullptr ? waiting->config : table->config();
    const Message invitation = Message::of(msg::Invitation{.roomId = code,
                                                           .inviterSocialId = std::string(caller.socialId),
                                                           .inviterName = record ? record->name : "",
                                                           .roomType = config.roomType,
                                                           .roomMode = config.roomMode,
                                                           .gameMode = config.gameMode,
                                                           .stake = config.stake});
    // The limit counts pieces before they are checked: "a,,b" uses up three of the 50, though the
    // empty one is skipped below.
    for (const auto id : *friends | std::views::split(',') | std::views::take(kMostInvitations)) {
        const std::string socialId(id.begin(), id.end());
        // The player's own id is passed over, and so is a friend for whom findLine() gives no
        // line.
        if (Line* line = socialId.empty() || socialId == caller.socialId ? nullptr : findLine(socialId)) {
            line->send(invitation.toFrame());
        }
    }
}

void MatchRoute::sendCard(const Caller& caller, const Message& message)
{
    const std::optional<std::string> id = Message::soundText(message.read<msg::PlayerInfoRequest>().userId);
    if (!id) {
        return;
    }
    std::int64_t playerId = 0;
    const auto [end, error] = std::from_chars(id->data(), id->data() + id->size(), playerId);
    // The whole text must be a positive number. "12ab" parses as 12 but stops early, and "-5" is
    // below the range; both get the card of an unknown player, under the id that was asked for.
    const bool isNumber = error == std::errc() && end == id->data() + id->size() && playerId > 0;
    const std::optional<PlayerRecord> record = isNumber ? players.find(playerId) : std::nullopt;
    // The server's own players have a card too, with nothing on it.
    const PlayerRecord shown = record.value_or(PlayerRecord{.coins = 0});
    const BoardRecord& board = shown.board;
    caller.line.send(Message::of(msg::PlayerCard{.userId = *id,
                                                 .coins = shown.coins,
                                                 .totalWon = board.totalWon,
                                                 .xp = board.xp,
                                                 .gamesPlayed = board.gamesPlayed,
                                                 .twoPlayerWins = board.twoPlayerWins,
                                                 .fourPlayerWins = board.fourPlayerWins,
                                                 .teamWins = board.teamWins,
                                                 .winStreak = board.winStreak})
                         .toFrame());
}

// Only the line is forgotten. Seats and team rooms remain, so the player can come back over
// another line, but a team room whose wait ends without a line is dropped.
void MatchRoute::forget(const Line& line)
{
    for (const auto& table : tables) {
        table->forgetLine(line);
    }
    for (TeamRoom& room : teamRooms) {
        if (room.line == &line) {
            room.line = nullptr;
        }
    }
}

// Works by player where forget() works by line. Until the player reconnects or repeats the
// request, their team room has nobody to write to.
void MatchRoute::rejoined(std::int64_t playerId)
{
    if (Table* table = tableOf(playerId)) {
        table->detach(playerId);
    }
    if (TeamRoom* waiting = teamRoomOf(playerId)) {
        waiting->line = nullptr;
    }
}

void MatchRoute::update()
{
    // An opener whose partner never came plays with a computer partner; one who is no longer there is let go.
    const engine::Clock::Seconds now = engine::clock().now();
    std::vector<TeamRoom> expired;
    std::erase_if(teamRooms, [&](const TeamRoom& room) {
        // The wait ends on the exact second: a room opened at 100 with a wait of 30 is over at
        // 130.
        const bool isOver = now >= room.openedAt + timing.partnerWait;
        if (isOver && room.line != nullptr) {
            expired.push_back(room);
        }
        return isOver;
    });
    // Seating waits until the erasing is done, because opening a table searches `teamRooms` for a
    // free code, and the vector must not be read while it is being rearranged.
    for (const TeamRoom& room : expired) {
        seatTeam(room.code, room.config, {{room.opener, room.line}});
    }

    // Hundreds of tables may be open, and few of them are due.
    for (std::size_t index = 0; index < tables.size(); ++index) {
        // Access by index stays valid even if a table is added during update(), where an iterator
        // might not.
        if (tables[index]->dueAt() <= now) {
            tables[index]->update();
        }
    }
    std::erase_if(tables, [&](const std::unique_ptr<Table>& table) {
        // The due time is asked again because the update above may have moved it. A table that has
        // a later appointment is kept.
        if (table->dueAt() > now || !table->canBeFreed()) {
            return false;
        }
        // Both maps hold plain pointers to the table, so their entries must go before it is
        // destroyed; otherwise tableOf() would return a dangling pointer.
        std::erase_if(seated, [&](const auto& entry) { return entry.second == table.get(); });
        std::erase_if(formedTeams, [&](const auto& entry) { return entry.second.table == table.get(); });
        return true;
    });
}

} // namespace tavrun::server
