// The table's seats as they stand, the lines to them, the room that each is sent, and the clock.

#include "Server/Models/Table.h"

#include "Core/Names/Protocol.h"
#include "Core/Values/JsonController.h"
#include "Models/Rules/ParcheesiBoardHelper.h"
#include "Models/Rules/RoomRules.h"
#include "Server/Models/TableCommon.h"
#include "Server/Network/Line.h"
#include "Server/Storage/PlayerStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace tavrun::server {

namespace {

/// Whoever sits there plays at another device, as far as each game is concerned; its own seat it finds by its id.
constexpr auto kAtAnotherDevice = static_cast<PlayerType>(2);

/// Parcheesi's custom room plays with every switch that the game knows on, and the last moved token as the penalty.
DynamicValueMap customRules()
{
    return writeFields(ParcheesiRules{});
}

bool isCustomParcheesi(const GameConfig& config)
{
    return config.gameType == GameType::PARCHEESI && config.roomType == RoomType::CUSTOM;
}

} // namespace

using table::kMissesToLeave;
using table::now;

Table::Table(std::string id, const GameConfig& config, Kind kind, PlayerStore& players, const TableTiming& timing,
             std::uint32_t seed)
    : tableId(std::move(id)),
      settings(config),
      tableKind(kind),
      players(players),
      timing(timing),
      random(seed),
      rules(makeBoardHelper(config, isCustomParcheesi(config) ? customRules() : DynamicValueMap{})),
      created(now())
{
    // The ranks to give out run from 1 to the number of players, so a table of four begins with 1
    // and 4. `roomData` sends both ends to the clients.
    rules->setTopRank(1);
    rules->setLastRank(settings.players);
}

Table::~Table()
{
    // A match that goes without a result takes nobody's stake.
    if (currentPhase == Phase::Starting || currentPhase == Phase::Playing) {
        players.refundStakes(tableId);
    }
    // The board holds pointers to the seats' tokens.
    rules->clear();
}

// Null both for an index off the board and for a seat that nobody has taken, so one check covers
// the two.
Table::Seat* Table::seatAt(int index) const
{
    return isSeatIndex(index) ? seats[static_cast<std::size_t>(index)].get() : nullptr;
}

// Computers are skipped because their id is 0, and those who left because their seat object stays
// in place: a person who has gone must no longer be found, spoken for or sent anything.
Table::Seat* Table::seatOfPlayer(std::int64_t playerId) const
{
    for (const auto& seat : seats) {
        if (seat && !seat->isComputer() && !seat->gone && seat->playerId == playerId) {
            return seat.get();
        }
    }
    return nullptr;
}

std::optional<int> Table::seatOf(std::int64_t playerId) const
{
    const Seat* seat = seatOfPlayer(playerId);
    return seat != nullptr ? std::optional(seat->info->getIndex()) : std::nullopt;
}

std::vector<std::int64_t> Table::people() const
{
    std::vector<std::int64_t> ids;
    for (const auto& seat : seats) {
        if (seat && !seat->isComputer() && !seat->gone) {
            ids.push_back(seat->playerId);
        }
    }
    return ids;
}

// The order in which seats are filled and walked. In a team room the first two are 0 and 2, which
// face each other and so are partners.
std::vector<int> Table::seatOrder() const
{
    // Two players face each other, and so do partners.
    if (isTeamRoom()) {
        return {0, 2, 1, 3};
    }
    switch (settings.players) {
    case 2:
        return {0, 2};
    case 3:
        return {0, 1, 2};
    default:
        return {0, 1, 2, 3};
    }
}

int Table::seatedCount() const
{
    return static_cast<int>(std::ranges::count_if(seats, [](const auto& seat) { return seat != nullptr; }));
}

bool Table::hasFreeSeat() const
{
    return currentPhase == Phase::Waiting && seatedCount() < settings.players;
}

bool Table::canBeFreed() const
{
    if (currentPhase == Phase::Over) {
        // A player who comes back in the meantime is shown the result.
        return now() >= finishedAt + timing.keepFinished;
    }
    // This holds for a table that nobody has joined yet as well as for one where only computers
    // are left.
    return std::ranges::none_of(seats, [](const auto& seat) { return seat && !seat->isComputer() && !seat->gone; });
}

std::vector<int> Table::arrivalOrder() const
{
    if (settings.gameMode != GameMode::PRIVATE_TABLE) {
        return seatOrder();
    }
    // Its host may start a private table with whoever is there. Filled across first, it already has them where the
    // smaller table seats them, so that nobody changes seat, nor colour, when it starts.
    std::vector<int> order = seatOrder();
    // Even seats first, each half in its old order: 0, 1, 2, 3 becomes 0, 2, 1, 3. Two early
    // guests then sit at 0 and 2, just the seats of a table for two.
    std::ranges::stable_partition(order, [](int index) { return index % 2 == 0; });
    return order;
}

int Table::diceCount() const
{
    return settings.gameType == GameType::PARCHEESI ? 2 : 1;
}

bool Table::isTeamRoom() const
{
    return settings.roomMode == RoomMode::TEAM;
}

// Needs a taken seat at `current`, which is why `roomData` checks for one before it asks. The
// references point into the seats and must not outlive them.
Table::Turn Table::turn() const
{
    PlayerInfo& acting = *seatAt(current)->info;
    const Seat* partner = seatAt(oppositeSeat(current));
    const bool movesPartner = isTeamRoom() && acting.isPlayingPartner() && partner != nullptr;
    return {acting, movesPartner ? *partner->info : acting};
}

DynamicValueMap Table::seatMap(const Seat& seat) const
{
    DynamicValueMap map = seat.info->serialize();
    msg::SeatCard shown = seat.card;
    shown.userId = seat.userId;
    shown.playerType = kAtAnotherDevice;
    shown.undos = seat.undos;
    // The card's fields replace those of the same key from the serialized player, so this has to
    // come after `serialize`.
    for (auto& [key, value] : writeFields(shown)) {
        map[key] = std::move(value);
    }
    // `roomData` files this map under the seat's index, so the index is not repeated inside it.
    map.erase(PlayerInfo::kSeat);
    return map;
}

DynamicValueMap Table::roomData(const Seat& to) const
{
    DynamicValueMap seatMaps;
    for (const auto& seat : seats) {
        if (seat) {
            seatMaps[std::to_string(seat->info->getIndex())] = seatMap(*seat);
        }
    }
    // Indexed by the value of `Phase`, so the two must list their states in the same order.
    constexpr std::array kStates{GameState::WAITING, GameState::STARTING, GameState::PLAYING, GameState::OVER};
    // Nobody is on turn before the first turn, and the room then names the first seat of the
    // order. The rolls ahead below are those of this same seat, not of the one that the room is
    // sent to.
    const int firstSeat = current != kNoSeat ? current : seatOrder().front();
    msg::RoomData data{
        .settings = writeFields(settings, GameConfig::servedFields()),
        .seat = to.info->getIndex(),
        .roomId = tableId,
        .topRank = rules->getTopRank(false),
        .lastRank = rules->getLastRank(false),
        .turnSeconds = timing.turnSeconds,
        .missesAllowed = kMissesToLeave,
        // The pace that "GS" gives those who were there when the match began.
        .slowMode = false,
        .seats = std::move(seatMaps),
        .state = kStates[static_cast<std::size_t>(currentPhase)],
        .currentSeat = firstSeat,
    };
    if (const Seat* first = seatAt(firstSeat)) {
        data.preRolls = DynamicValueList(first->preRolls.begin(), first->preRolls.end());
    }
    if (isCustomParcheesi(settings)) {
        data.rules = customRules();
    }
    if (to.autoplay) {
        data.playedByServer = true;
    }
    if (currentPhase == Phase::Playing && seatAt(current) != nullptr) {
        const Turn onTurn = turn();
        const std::vector<int>& dice = onTurn.acting.getRolls();
        const bool mayRoll = awaiting == Awaiting::Roll;
        // With 1, 6 or 7 the game offers a new roll; a pending bonus of Parcheesi is named by the capture or arrival.
        int state = mayRoll ? static_cast<int>(PlayerState::ON_TURN) : static_cast<int>(PlayerState::WAITING);
        // A pending bonus takes precedence over the state worked out from the dice.
        if (pendingBonus == kCaptureBonus) {
            state = static_cast<int>(PlayerState::CAPTURED);
        } else if (pendingBonus == kGoalBonus) {
            state = static_cast<int>(PlayerState::REACHED_GOAL);
        }
        // The client is told its time without the grace. With 20 seconds a turn and 6 of grace, a
        // deadline 16 seconds away shows as 10. The clamp covers both ends: 4 seconds away gives
        // -2, shown as 0, and a deadline pushed back by animations shows no more than a full turn.
        const auto left =
            std::chrono::duration_cast<std::chrono::seconds>(deadline - timing.grace - engine::clock().now());
        msg::TurnInfo turnInfo{
            .timeLeft = static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, timing.turnSeconds)),
            .dice = DynamicValueList(dice.begin(), dice.end()),
            .mayRoll = mayRoll,
            .mayUndo = false,
            .state = state,
        };
        (settings.gameType == GameType::PARCHEESI ? turnInfo.doubles : turnInfo.sixes) = streak;
        if (settings.gameType == GameType::LUDO) {
            turnInfo.lastDie = onTurn.acting.getLastNum();
        } else if (lastDice.size() == 2) {
            // Parcheesi's start of the roll is sent only when there is a pair of dice to show.
            turnInfo.rollStart = DynamicValueList(lastDice.begin(), lastDice.end());
        }
        data.turn = writeFields(turnInfo);
    }
    return writeFields(data);
}

// A seat without a line misses the message for good: nothing is queued, and its sequence does not
// move. The room sent when the player returns makes up for it.
void Table::send(Seat& seat, std::string_view type, const DynamicValueMap& payload)
{
    if (seat.line != nullptr) {
        sendJson(seat, type, JsonController::getJsonStringFromValueMap(payload));
    }
}

void Table::sendToAll(std::string_view type, const DynamicValueMap& payload, const Seat* except)
{
    std::optional<std::string> json;
    for (const auto& seat : seats) {
        if (seat && seat.get() != except && seat->line != nullptr) {
            if (!json) {
                json = JsonController::getJsonStringFromValueMap(payload);
            }
            sendJson(*seat, type, *json);
        }
    }
}

// Needs a line, which the callers check. Each seat counts its own messages, so the same payload
// may carry different numbers for different seats.
void Table::sendJson(Seat& seat, std::string_view type, std::string_view payloadJson)
{
    seat.line->sendMessage(ROUTE_HEADER::GAME, type, payloadJson, ++seat.sequence);
}

void Table::sendRoom(std::int64_t playerId, Line& line, std::string_view type)
{
    Seat* seat = seatOfPlayer(playerId);
    if (seat == nullptr) {
        return;
    }
    // A new line has not seen the room for a refusal yet, so it gets its own allowance even within
    // the same turn.
    if (seat->line != &line) {
        seat->roomShownInTurn = kNoTurn;
    }
    seat->line = &line;
    // The count begins anew with the room, which therefore goes out as number 1. The line has to
    // be set before that, or `send` would drop the room.
    seat->sequence = 0;
    DynamicValueMap data = roomData(*seat);
    if (type == GAME_URI::RECONNECT_ACK) {
        msg::ReconnectAnswer answer{.playerState = seat->info->getState()};
        // `result` is filled by `finish`, so only a match that is over has one to give.
        if (currentPhase == Phase::Over) {
            answer.result = result;
        }
        for (auto& [key, value] : writeFields(answer)) {
            data[key] = std::move(value);
        }
    }
    send(*seat, type, data);
}

void Table::refuse(Seat& seat, std::string_view type)
{
    // The doubled braces come out as a plain {} in the text, while the single pair takes the
    // message type.
    if (onRefused) {
        onRefused(fmt::format(R"(refused {{}} "{}" messages of a match)", type));
    }
    // The exchange marks the turn as it compares. In turn 5 the first refusal finds another
    // number, stores 5 and sends the room; the next one finds 5 and sends nothing. Without a line
    // nothing is marked, so the allowance is kept.
    if (seat.line != nullptr && std::exchange(seat.roomShownInTurn, turns) != turns) {
        sendRoom(seat.playerId, *seat.line, GAME_URI::RECONNECT_ACK);
    }
}

// Compares the line itself and not the player: when an old line goes after the player has joined
// on another, the seat keeps the new one.
void Table::forgetLine(const Line& line)
{
    for (const auto& seat : seats) {
        if (seat && seat->line == &line) {
            seat->line = nullptr;
        }
    }
}

void Table::detach(std::int64_t playerId)
{
    if (Seat* seat = seatOfPlayer(playerId)) {
        seat->line = nullptr;
    }
}

// Animations queue up behind each other. At 100 with `shownAt` at 100.8, a step of 0.3 moves it to
// 101.1, and the deadline moves by the same 0.3.
void Table::showFor(TableTiming::Seconds time)
{
    shownAt = std::max(shownAt, now()) + time;
    deadline += time;
}

void Table::restartClock()
{
    pauseBeforeActing();
    // With the default timing and nothing being shown, a turn restarted at 100 has its deadline at
    // 126, and a computer acts from 100.6.
    deadline = std::max(shownAt, now()) + engine::Clock::Seconds(timing.turnSeconds) + timing.grace;
}

void Table::pauseBeforeActing()
{
    actsAt = std::max(shownAt, now()) + timing.thinking;
}

void Table::update()
{
    // Its destructor works out `due` after everything below, whichever way the function is left.
    const Rescheduling rescheduling{*this};
    // Read once for the whole call: a step that sets the next pause beyond this moment ends the
    // loop, and the rest waits for a later visit.
    const engine::Clock::Seconds time = now();
    // An empty table is never filled, and a private one waits for its people or its host.
    if (currentPhase == Phase::Waiting && tableKind != Kind::Private && seatedCount() > 0
        && time >= created + timing.fillWait) {
        fillWithComputers();
    }
    if (currentPhase == Phase::Starting && time >= startsAt) {
        startPlay();
    }
    // A computer's step may end in another step that is due at once, but never in more than a turn's worth.
    for (int step = 0; step < 64 && currentPhase == Phase::Playing && awaiting != Awaiting::Nothing; ++step) {
        // Looked up anew on every pass, since the step before may have passed the turn on or
        // handed a person's seat to the server.
        Seat& seat = *seatAt(current);
        if (seat.isPlayedByServer() && time >= std::max(actsAt, shownAt)) {
            actForServer();
        } else if (!seat.isPlayedByServer() && time >= deadline) {
            timeOut();
        } else {
            break;
        }
    }
}

// Has to name the same moments that `update` compares with. A later one would hold up a step,
// since a table that is not due gets no visit; an earlier one would only cause an idle visit.
void Table::reschedule()
{
    const bool hasPeople =
        std::ranges::any_of(seats, [](const auto& seat) { return seat && !seat->isComputer() && !seat->gone; });
    constexpr auto kNever = engine::Clock::Seconds::max();
    // Comes before the check for people, because a finished match is kept for its whole time even
    // when nobody is left at it.
    if (currentPhase == Phase::Over) {
        due = finishedAt + timing.keepFinished;
    } else if (!hasPeople) {
        // To be freed.
        due = {};
    } else if (currentPhase == Phase::Waiting) {
        due = tableKind != Kind::Private ? created + timing.fillWait : kNever;
    } else if (currentPhase == Phase::Starting) {
        due = startsAt;
    } else if (awaiting != Awaiting::Nothing) {
        // A seat under autoplay follows the computer's pause here, not the person's deadline, as
        // in `update`.
        due = seatAt(current)->isPlayedByServer() ? std::max(actsAt, shownAt) : deadline;
    } else {
        due = kNever;
    }
}

} // namespace tavrun::server
