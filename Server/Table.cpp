/*
 * Runs one match on the server, from the first guest to the booked result, and tells the seats
 * what happens. Messages come in through `handle` and the passing of time through `update`, and
 * both drive the same steps: a roll goes through `rolled` to `tryMove`, a move through `play` to
 * `completeMove`, and from there back to `tryMove`, on to another roll or to `endTurn`. Between
 * calls, `currentPhase`, `current`, `awaiting` and `pendingBonus` say what the table waits for,
 * and `shownAt`, `actsAt` and `deadline` say until when. The steps call each other directly, so
 * the turn may already belong to another seat when one of them returns.
 */
#include "Server/Table.h"

#include "Core/Config/ConfigController.h"
#include "Core/Names/Protocol.h"
#include "Core/Values/JsonController.h"
#include "Engine/Core/Log.h"
#include "Models/Rules/Moves.h"
#include "Models/Rules/ParcheesiBoardHelper.h"
#include "Models/Rules/RoomRules.h"
#include "Server/Line.h"
#include "Server/Message.h"
#include "Server/PlayerStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace tavrun::server {

namespace {

/// In a row, as every game counts them: the second makes the seat leave.
constexpr int kMissesToLeave = 2;
// The prices are read from the first one on, so a match's undos cost at most 2 + 6 + 12 + 20 + 30
// = 70 gems.
constexpr int kUndosPerMatch = 5;
/// In gems, by the undos used so far. The last price holds from there on.
constexpr std::array kUndoPrices{2, 6, 12, 20, 30, 50, 75, 100};
/// Rolled ahead at the start of a turn and on request: enough for most turns.
constexpr int kRollsAhead = 3;
constexpr auto kGoodGame = "Good game!";
/// Whoever sits there plays at another device, as far as each game is concerned; its own seat it finds by its id.
constexpr auto kAtAnotherDevice = static_cast<PlayerType>(2);

// The table's delays and deadlines are all in this time; the wall clock is read only in `book`,
// for the end of a booster.
engine::Clock::Seconds now()
{
    return engine::clock().now();
}

/// Parcheesi's custom room plays with every switch that the game knows on, and the last moved token as the penalty.
DynamicValueMap customRules()
{
    return writeFields(ParcheesiRules{});
}

// Asked both when the board is made and when the room is described, so that the server and the
// games play by the same switches.
bool isCustomParcheesi(const GameConfig& config)
{
    return config.gameType == GameType::PARCHEESI && config.roomType == RoomType::CUSTOM;
}

/// The move when it is the only one on offer, which every game makes by itself.
std::optional<std::pair<int, Moves::Option>> onlyMove(const Moves& movable)
{
    if (movable.tokenCount() != 1) {
        return std::nullopt;
    }
    for (int token = 0; token < kTokenCount; ++token) {
        if (const Moves::Options& options = movable.of(token); options.size() == 1) {
            return std::pair(token, options.front());
        }
    }
    // One token can move, but by more than one number, which leaves a choice to make.
    return std::nullopt;
}

template <typename Total>
void addCapped(Total& total, std::int64_t amount)
{
    // The sum is worked out without a limit and then stored in the total's type, wrapped if it
    // does not fit; the wrapped value is replaced by the limit on the amount's side. A 32-bit
    // total of 2'147'483'000 plus 1'000 becomes 2'147'483'647.
    if (__builtin_add_overflow(total, amount, &total)) {
        total = amount > 0 ? std::numeric_limits<Total>::max() : std::numeric_limits<Total>::min();
    }
}

} // namespace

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
    // Ranks are given from both ends: whoever finishes gets one from the top, whoever leaves one
    // from the bottom.
    rules->setTopRank(1);
    rules->setLastRank(settings.players);
}

Table::~Table()
{
    // The board holds pointers to the seats' tokens.
    rules->clear();
}

// Null both for an index out of range and for a seat that nobody has taken, so callers need a
// single test.
Table::Seat* Table::seatAt(int index) const
{
    return isSeatIndex(index) ? seats[static_cast<std::size_t>(index)].get() : nullptr;
}

// Whoever has left a match under way keeps a seat, marked as gone, but is not found here any more:
// later messages from that player are ignored, and so is a second `leave`.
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

// The order in which seats are filled. Its front is also the host's seat, the one that opens the
// play, and `finish` ranks those still without a rank in this order.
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
    // Before the result, a table is kept only for people who have not left; computers alone do not
    // hold it.
    return std::ranges::none_of(seats, [](const auto& seat) { return seat && !seat->isComputer() && !seat->gone; });
}

int Table::diceCount() const
{
    return settings.gameType == GameType::PARCHEESI ? 2 : 1;
}

bool Table::isTeamRoom() const
{
    return settings.roomMode == RoomMode::TEAM;
}

// Tells apart who rolls and whose tokens move. They differ only in a team room, once the acting
// player has brought all tokens home: seat 0 then rolls in its own turn, and the tokens of seat 2
// move. Ask again after any step that may change that state.
Table::Turn Table::turn() const
{
    PlayerInfo& acting = *seatAt(current)->info;
    const Seat* partner = seatAt(oppositeSeat(current));
    const bool movesPartner = isTeamRoom() && acting.isPlayingPartner() && partner != nullptr;
    return {acting, movesPartner ? *partner->info : acting};
}

// Replaces whatever the slot held, so callers pick an empty one.
Table::Seat& Table::place(int index, std::int64_t playerId, std::string userId, msg::SeatCard card)
{
    auto& slot = seats[static_cast<std::size_t>(index)];
    slot = std::make_unique<Seat>();
    slot->playerId = playerId;
    slot->userId = std::move(userId);
    slot->card = std::move(card);
    slot->preRolls = rollAhead();
    slot->info = makeInfo(index);
    return *slot;
}

std::unique_ptr<PlayerInfo> Table::makeInfo(int index)
{
    auto info = std::make_unique<PlayerInfo>();
    info->setBoardHelper(rules.get());
    info->init(index, {});
    info->setMaxGoal(kTokenCount);
    // The game places these tokens itself for a seat that the room data shows without any.
    if (settings.gameType == GameType::LUDO) {
        const bool isSprint = settings.roomType == RoomType::FAST_FAST_FASTER;
        // One token home finishes a sprint; `completeMove` knows it by this goal of 1 and clears
        // the seat's other tokens.
        if (isSprint) {
            info->setMaxGoal(1);
        }
        if (isSprint || settings.roomType == RoomType::MASTERS_PARADISE) {
            info->updatePiece(0, rules->getStartPos(index));
        }
    }
    return info;
}

std::optional<int> Table::sit(const Guest& guest)
{
    const Rescheduling rescheduling{*this};
    // A player who already sits here does not get a second seat.
    if (!hasFreeSeat() || seatOfPlayer(guest.playerId) != nullptr) {
        return std::nullopt;
    }
    const std::vector<int> order = seatOrder();
    const auto free = std::ranges::find_if(order, [&](int index) { return seatAt(index) == nullptr; });
    if (free == order.end()) {
        return std::nullopt;
    }
    const Seat& seat = place(*free, guest.playerId, std::to_string(guest.playerId), guest.card);
    announce(seat, &seat);
    // The last guest starts the countdown at once, without waiting for `update`.
    if (seatedCount() == settings.players) {
        tableFull();
    }
    return *free;
}

void Table::fillWithComputers()
{
    std::uniform_int_distribution<int> guestNumber(1000, 49999);
    for (const int index : seatOrder()) {
        // The count is checked again for each seat, as every computer placed raises it.
        if (seatAt(index) != nullptr || seatedCount() >= settings.players) {
            continue;
        }
        // The running number keeps the user ids of one table's computers apart: the third gets the
        // table's id followed by "-3".
        ++computersMade;
        const Seat& seat = place(index, 0, fmt::format("cpu{}-{}", tableId, computersMade),
                                 {.name = fmt::format("Guest{}", guestNumber(random))});
        announce(seat, nullptr);
    }
    tableFull();
}

void Table::announce(const Seat& seat, const Seat* except)
{
    DynamicValueMap newcomer = seatMap(seat);
    // `seatMap` leaves the seat's index out, since in the room data it is the key; a newcomer's
    // message has no such key and must carry it.
    newcomer[PlayerInfo::kSeat] = seat.info->getIndex();
    sendToAll(msg::UserJoin{.seatMap = std::move(newcomer)}, except);
}

// Closes the waiting: from here on nobody can sit down, and leaving counts as a lost match instead
// of emptying the seat. The stakes are taken for the number of people seated now, so `forceStart`
// has to settle the seats first.
void Table::tableFull()
{
    currentPhase = Phase::Starting;
    startsAt = now() + timing.firstTurnDelay;
    // The game takes the stake once its countdown is over; the record does so now, which no road out of the match
    // undoes.
    for (const auto& seat : seats) {
        if (seat && !seat->isComputer()) {
            std::optional<PlayerRecord> record = players.find(seat->playerId);
            // Without a stake nothing is written, but the player is reported as playing all the
            // same.
            if (record && settings.stake != 0) {
                addCapped(record->coins, -settings.stake);
                static_cast<void>(players.atomically([&] { players.save(*record); }));
            }
            tellPlaying(*seat, true);
        }
    }
    // This server's clock is set for the game's quick moves.
    sendToAll(msg::GameStart{.slowMode = false});
}

// Only people with a social id are reported; guests and computers have nobody to tell.
void Table::tellPlaying(const Seat& seat, bool isPlaying) const
{
    if (onPlaying && seat.card.socialId && !seat.card.socialId->empty()) {
        onPlaying(*seat.card.socialId, isPlaying);
    }
}

void Table::vacate(int index)
{
    Seat* seat = seatAt(index);
    if (seat == nullptr) {
        return;
    }
    // The board points at the seat's tokens, so they have to leave it before the seat is
    // destroyed. The message goes out after that, and so does not reach the one who left.
    seat->info->leave();
    seats[static_cast<std::size_t>(index)].reset();
    sendToAll(msg::Left{.seat = index});
}

DynamicValueMap Table::seatMap(const Seat& seat) const
{
    DynamicValueMap map = seat.info->serialize();
    msg::SeatCard shown = seat.card;
    shown.userId = seat.userId;
    shown.playerType = kAtAnotherDevice;
    shown.undos = seat.undos;
    // The card's fields go over those that the player's own state wrote under the same names.
    for (auto& [key, value] : writeFields(shown)) {
        map[key] = std::move(value);
    }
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
    // Indexed by the phase, so the states must stay in the order of the phases.
    constexpr std::array kStates{GameState::WAITING, GameState::STARTING, GameState::PLAYING, GameState::OVER};
    // Before the first turn nobody is current. The front seat is named then, and `startPlay`
    // relies on it: the games open the turn of that seat without being told.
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
    // Only the dice of the seat named as current go along. They must be the ones that the server
    // will take from, or the boards part at the next roll.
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
        if (pendingBonus == kCaptureBonus) {
            state = static_cast<int>(PlayerState::CAPTURED);
        } else if (pendingBonus == kGoalBonus) {
            state = static_cast<int>(PlayerState::REACHED_GOAL);
        }
        // The deadline includes the grace, which the game is not told of: with 12 seconds to go
        // and a grace of 5, it shows 7. The clamp gives 0 while the grace runs, and no more than a
        // full turn while something is still being shown.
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
            turnInfo.rollStart = DynamicValueList(lastDice.begin(), lastDice.end());
        }
        data.turn = writeFields(turnInfo);
    }
    return writeFields(data);
}

// Without a line the message is dropped and the seat's sequence stands still; a player who comes
// back gets the whole room instead.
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
            // The text is made at the first seat that needs it and used for the rest, so a table
            // without lines costs nothing.
            if (!json) {
                json = JsonController::getJsonStringFromValueMap(payload);
            }
            sendJson(*seat, type, *json);
        }
    }
}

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
    // The newest line takes the seat over from an older one. The numbering starts again with it,
    // so the room message itself is number 1.
    seat->line = &line;
    seat->sequence = 0;
    DynamicValueMap data = roomData(*seat);
    if (type == GAME_URI::RECONNECT_ACK) {
        msg::ReconnectAnswer answer{.playerState = seat->info->getState()};
        // Whoever comes back after the end has missed the closing message and finds its content
        // here.
        if (currentPhase == Phase::Over) {
            answer.result = result;
        }
        for (auto& [key, value] : writeFields(answer)) {
            data[key] = std::move(value);
        }
    }
    send(*seat, type, data);
}

// The answer to a request that does not fit the table's state: the whole room again, on the same
// line, so that the game drops what it had assumed.
void Table::resync(Seat& seat)
{
    if (seat.line != nullptr) {
        sendRoom(seat.playerId, *seat.line, GAME_URI::RECONNECT_ACK);
    }
}

void Table::forgetLine(const Line& line)
{
    for (const auto& seat : seats) {
        // The seat holds a plain pointer, so this must be called before the line is destroyed.
        // Comparing addresses leaves alone a player who has already come back on a newer line.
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

std::vector<int> Table::rollAhead()
{
    std::uniform_int_distribution<int> face(1, DiceNumber::SIX);
    // Three rolls are 3 numbers in Ludo and 6 in Parcheesi, where each pair in a row makes one
    // roll.
    std::vector<int> dice(static_cast<std::size_t>(kRollsAhead * diceCount()));
    std::ranges::generate(dice, [&] { return face(random); });
    return dice;
}

std::vector<int> Table::takeDice(Seat& seat)
{
    const auto count = static_cast<std::size_t>(diceCount());
    // Dice are added only when there are too few for one roll, and behind the old ones, so those
    // already sent to the game keep their order.
    if (seat.preRolls.size() < count) {
        const std::vector<int> more = rollAhead();
        seat.preRolls.insert(seat.preRolls.end(), more.begin(), more.end());
    }
    // Taken from the front, the order in which the game was given them.
    std::vector<int> dice(seat.preRolls.begin(), seat.preRolls.begin() + static_cast<std::ptrdiff_t>(count));
    seat.preRolls.erase(seat.preRolls.begin(), seat.preRolls.begin() + static_cast<std::ptrdiff_t>(count));
    return dice;
}

msg::DiceRoll Table::rollOf(const std::vector<int>& dice) const
{
    msg::DiceRoll roll;
    roll.seat = current;
    if (dice.size() == 2) {
        roll.firstDie = dice[0];
        roll.secondDie = dice[1];
    } else {
        roll.die = dice.front();
    }
    return roll;
}

// The turn. Each step is the one that every game takes with the same rules, so that the boards agree without a word.

void Table::startTurn(int index, bool announce, int timedOut)
{
    current = index;
    Seat& seat = *seatAt(index);
    seat.info->turnStart();
    streak = 0;
    // An announced turn gets new dice, which the message carries. An unannounced one is the
    // match's first, whose dice the room data has already shown; drawing new ones here would make
    // the server roll something else than the games.
    if (announce) {
        seat.preRolls = rollAhead();
        msg::NextTurn next{.seat = index, .preRolls = DynamicValueList(seat.preRolls.begin(), seat.preRolls.end())};
        if (timedOut != kNoSeat) {
            next.timedOutSeat = timedOut;
        }
        sendToAll(next);
    }
    // The clock comes last, as it counts from the end of whatever is still being shown.
    awaitRoll();
    restartClock();
}

void Table::closeTurn(bool wasMissed)
{
    PlayerInfo& player = *seatAt(current)->info;
    // When the partner's tokens were being moved, the partner's state has to be closed as well,
    // but a miss counts only against the seat whose turn it was.
    if (const Turn ending = turn(); &ending.mover != &player) {
        ending.mover.turnOver(false);
    }
    if (wasMissed) {
        player.timeUp();
    } else {
        player.turnOver(true);
    }
    // With the second miss in a row the tokens leave the board and the seat gets its rank from the
    // bottom. A player who is already out keeps the rank held.
    if (player.getTurnMissed() == kMissesToLeave && !player.isGameOver()) {
        player.leave();
        player.setRank(rules->getLastRank(true));
    }
}

void Table::rolled(const std::vector<int>& dice)
{
    const Turn onTurn = turn();
    lastDice = dice;
    if (dice.size() == 2) {
        onTurn.acting.roll(dice[0], dice[1]);
        // Counts doubles in Parcheesi and, below, sixes in Ludo; one roll of another kind sets it
        // back to 0. The count is only for what the games are shown, while the rules keep their
        // own.
        streak = dice[0] == dice[1] ? streak + 1 : 0;
    } else {
        onTurn.acting.roll(dice[0]);
        streak = dice[0] == DiceNumber::SIX ? streak + 1 : 0;
    }
    // Comes before any wait is set up, because `awaitRoll` and `awaitChoice` count their pause
    // from the end of what is shown.
    showFor(timing.rollShown);
    // In Ludo a roll that allows another is followed by it before any token moves; the numbers are
    // played afterwards.
    if (settings.gameType == GameType::LUDO && onTurn.acting.canRollDice()) {
        if (!onTurn.mover.isGameOver()) {
            onTurn.mover.setState(PlayerState::ON_TURN);
        }
        awaitRoll();
        return;
    }
    // The mover's moves are worked out from its own rolls, so it gets a copy of the dice. From
    // then on each number used has to be used on both sides, as `play` and `trySwitch` do.
    if (&onTurn.mover != &onTurn.acting) {
        onTurn.mover.setRoll(onTurn.acting.getRolls());
    }
    tryMove(0);
}

// Looks for moves with the dice left, or with a bonus when one is given. A single move is played
// at once, several wait for a choice. With none, Ludo ends the turn and Parcheesi goes on to
// `trySwitch`, but an unusable bonus is left to the caller, who then tries the dice. The result
// says whether there was a move.
bool Table::tryMove(int bonus)
{
    const Turn onTurn = turn();
    const bool isParcheesi = settings.gameType == GameType::PARCHEESI;
    const Moves movable = onTurn.mover.isGameOver() ? Moves{} : onTurn.mover.movablePieces(bonus);
    const auto setMoverState = [&](PlayerState state) {
        if (isParcheesi && !onTurn.mover.isGameOver()) {
            onTurn.mover.setState(state);
        }
    };
    if (const std::optional<std::pair<int, Moves::Option>> only = onlyMove(movable)) {
        setMoverState(PlayerState::WAITING);
        play(only->first, only->second.steps, static_cast<int>(only->second.kind));
    } else if (!movable.empty()) {
        setMoverState(PlayerState::CHOOSING);
        awaitChoice(bonus);
    } else if (!isParcheesi) {
        endTurn(kNoSeat);
    } else if (bonus == 0) {
        trySwitch();
    }
    // Worked out before the move was played, so it stays true even when that move has ended the
    // turn, and the caller does not try once more on the next seat's turn.
    return !movable.empty();
}

// Parcheesi has no move left for the dice: either the turn ends, or the player rolls again.
void Table::trySwitch()
{
    const Turn onTurn = turn();
    if (onTurn.acting.isGameOver() || !onTurn.acting.canRollDice()) {
        // The penalty for too many doubles in a row: the token that the rules pick goes back home.
        // It is one of the mover's, which may be the partner's.
        if (onTurn.acting.hasRolledConsecutive()) {
            if (const int token = onTurn.mover.getPunishedPieceIndex(); token != kNoToken) {
                onTurn.mover.updatePiece(token, kHomeSquare);
            }
        }
        endTurn(kNoSeat);
        return;
    }
    // Numbers that could not be played lapse before the new roll; 0 stands for all of them.
    onTurn.acting.useRoll(0);
    if (&onTurn.mover != &onTurn.acting) {
        onTurn.mover.useRoll(0);
    }
    if (!onTurn.mover.isGameOver()) {
        onTurn.mover.setState(PlayerState::ON_TURN);
    }
    awaitRoll();
}

void Table::play(int token, int steps, int kind)
{
    const Turn onTurn = turn();
    const auto moveKind = static_cast<MoveKind>(kind);
    // The steps of a bonus come from no die, so no number is used up for them.
    if (moveKind != MoveKind::BONUS) {
        // A number that no die shows, as both dice together, uses up all of them.
        const int used = moveKind == MoveKind::BOTH_DICE ? 0 : steps;
        onTurn.acting.useRoll(used);
        if (&onTurn.mover != &onTurn.acting) {
            onTurn.mover.useRoll(used);
        }
    }
    const Path path = rules->getPath(onTurn.mover.getPiece(token), steps, onTurn.mover.hasKilled());
    if (path.empty()) {
        // Nothing has moved yet; ending the turn keeps the table from waiting for a move that
        // cannot be made.
        engine::log::error("table {}: the rules offered a move without a way", tableId);
        endTurn(kNoSeat);
        return;
    }
    onTurn.mover.updatePiece(token, path.back());
    // A move of 5 squares is given the time of a roll and five steps, and the deadline moves
    // along.
    showFor(timing.rollShown + timing.stepShown * static_cast<double>(path.size()));
    completeMove(token);
}

void Table::completeMove(int token)
{
    const Turn onTurn = turn();
    // The move has left its outcome in the mover's state. It is read first, because the steps
    // below set that state anew.
    const PlayerState outcome = onTurn.mover.getState();
    Piece* const piece = onTurn.mover.getPiece(token);
    // Looked up while both tokens still stand on the same square, before the victim is sent home.
    Piece* const victim = outcome == PlayerState::CAPTURED ? rules->getKilledPiece(piece) : nullptr;
    // The acting seat's game credits a capture, or else a token's arrival, whoever's token it was.
    const bool arrived = outcome == PlayerState::REACHED_GOAL || outcome == PlayerState::FINISHED;
    if (victim != nullptr || arrived) {
        // Only collected here; `book` adds it to the record once, with the booster that runs at
        // that time.
        seatAt(current)->xpEarned += ConfigController::getXpReward(settings, victim != nullptr);
    }

    if (settings.gameType == GameType::PARCHEESI) {
        if (outcome == PlayerState::FINISHED) {
            // The last token home ends the turn, without the arrival's bonus and whatever dice are
            // left.
            finishSeat();
            endTurn(kNoSeat);
            return;
        }
        if (victim != nullptr) {
            rules->updatePiece(victim, kHomeSquare);
        }
        const int bonus = outcome == PlayerState::CAPTURED ? kCaptureBonus
            : outcome == PlayerState::REACHED_GOAL         ? kGoalBonus
                                                           : 0;
        // The bonus comes before the dice that are left. If no token can use it, it lapses and the
        // dice are tried; if it was played or waits for a choice, the dice have their turn after
        // that move.
        if (bonus == 0 || !tryMove(bonus)) {
            tryMove(0);
        }
        return;
    }

    if (victim != nullptr) {
        rules->updatePiece(victim, kHomeSquare);
    } else if (outcome == PlayerState::FINISHED) {
        // Where one token is enough to finish, the other three leave the board.
        if (onTurn.mover.getMaxGoal() == 1) {
            for (Piece* other : onTurn.mover.getPieces()) {
                if (other->getPieceIndex() != token) {
                    rules->updatePiece(other, kHomeSquare);
                }
            }
        }
        finishSeat();
    }
    // A victim exists only when the outcome is a capture, so a new roll and a finished player
    // exclude each other, and the branches below cannot both end the turn and wait for a roll.
    const bool rollsAgain = victim != nullptr || outcome == PlayerState::REACHED_GOAL;
    if (rollsAgain) {
        if (!onTurn.mover.isGameOver()) {
            onTurn.mover.setState(PlayerState::ON_TURN);
        }
        awaitRoll();
    }
    if (outcome == PlayerState::FINISHED) {
        endTurn(kNoSeat);
    } else if (!rollsAgain) {
        tryMove(0);
    }
}

void Table::finishSeat()
{
    // Bound before any state changes, since `turn` decides by that state whose tokens move.
    PlayerInfo& finished = turn().mover;
    Seat* partner = seatAt(oppositeSeat(finished.getIndex()));
    if (!isTeamRoom()) {
        finished.setRank(rules->getTopRank(true));
    } else if (partner != nullptr && partner->info->isPlayingPartner()) {
        // The partners are ranked in the order in which their tokens arrived, and both win.
        for (PlayerInfo* member : {partner->info.get(), &finished}) {
            member->setRank(rules->getTopRank(true));
            member->setState(PlayerState::FINISHED);
        }
    } else {
        // The first of two partners to finish gets no rank yet, and goes on rolling for the other.
        // If seat 0 is done first, it waits here until seat 2 is home too; then seat 0 is ranked
        // before seat 2.
        finished.setState(PlayerState::PLAYING_PARTNER);
    }
}

void Table::awaitRoll()
{
    awaiting = Awaiting::Roll;
    // An old bonus must not survive into the roll: the room data would show it, and the next moves
    // would be worked out with it.
    pendingBonus = 0;
    // The deadline is not renewed: the rolls and choices of a turn share one clock, which
    // `showFor` lengthens by what is shown.
    pauseBeforeActing();
}

void Table::awaitChoice(int bonus)
{
    awaiting = Awaiting::Choice;
    // Kept so that `move`, `actForServer` and the room data work with the same bonus as the offer.
    pendingBonus = bonus;
    pauseBeforeActing();
}

int Table::nextSeat() const
{
    const auto seatAfter = [&](int index) {
        // Two players sit opposite each other, so seat 2 follows seat 0. Otherwise it is the next
        // taken seat: with 0, 1 and 2 taken, seat 2 is followed by 0.
        if (settings.players == 2) {
            return oppositeSeat(index);
        }
        for (int step = 1; step < kSeatCount; ++step) {
            if (const int candidate = (index + step) % kSeatCount; seatAt(candidate) != nullptr) {
                return candidate;
            }
        }
        return index;
    };
    int candidate = seatAfter(current);
    // Passes over those who are out. The depth ends the search even when everybody is.
    for (int depth = 0; depth < kSeatCount && seatAt(candidate) != nullptr && seatAt(candidate)->info->isGameOver();
         ++depth) {
        candidate = seatAfter(candidate);
    }
    return candidate;
}

bool Table::isMatchOver() const
{
    const auto out = std::ranges::count_if(seats, [](const auto& seat) { return seat && seat->info->isGameOver(); });
    // Without teams the match ends when one is left: of four players three have to be out, as 3 +
    // 1 reaches 4, and of two players one. In a team room two are enough.
    return isTeamRoom() ? out >= 2 : out + 1 >= settings.players;
}

void Table::endTurn(int timedOut)
{
    awaiting = Awaiting::Nothing;
    Seat& ending = *seatAt(current);
    // An autoplayed turn is one that the person missed.
    if (timedOut == kNoSeat && ending.autoplay && !ending.info->isGameOver()) {
        timedOut = current;
    }
    // Asked before `closeTurn` counts this miss, hence the 1 added: with no miss before it makes 1
    // and the seat stays, with one before it makes 2 and the seat leaves.
    const bool leaves = timedOut == current && ending.info->getTurnMissed() + 1 >= kMissesToLeave;
    // The move just made may have decided the match. A seat about to leave is closed first, so
    // that it has its rank and the others hear of it before the result.
    if (!leaves && isMatchOver()) {
        finish();
        return;
    }
    const bool firstMiss = timedOut == current && !leaves;
    closeTurn(timedOut == current);
    // Asked again, as closing the turn may have taken the seat out of the match.
    if (isMatchOver()) {
        sendToAll(msg::Left{.removedSeat = current});
        finish();
        return;
    }
    const int next = nextSeat();
    // `startTurn` changes `current`, but the message below is about the seat whose turn has ended.
    const int ended = current;
    startTurn(next, true, timedOut);
    if (leaves) {
        sendToAll(msg::Left{.removedSeat = ended});
        if (!ending.isComputer()) {
            tellPlaying(ending, false);
        }
    } else if (firstMiss && !ending.isComputer()) {
        // After the first miss the server plays for the person until `takeBack`. If the next turn
        // ends like this too, it counts as the second miss and the seat leaves.
        ending.autoplay = true;
        send(ending, msg::ConvertBot{});
    }
}

void Table::finish()
{
    currentPhase = Phase::Over;
    awaiting = Awaiting::Nothing;
    finishedAt = now();
    // Those who are still without a rank when the match ends get what is left at the top.
    for (const int index : seatOrder()) {
        if (Seat* seat = seatAt(index); seat != nullptr && seat->info->getRank() == 0) {
            seat->info->setRank(rules->getTopRank(true));
        }
    }
    const GameReward reward = ConfigController::getGameReward(settings);
    // Keyed by rank, so two seats with the same one would hide each other.
    DynamicValueMap ranks;
    for (const auto& seat : seats) {
        if (!seat) {
            continue;
        }
        const int rank = seat->info->getRank();
        // Has to agree with what `book` credits. Two players: the first takes all. Four without
        // teams: the first and the second are paid differently. Teams: ranks 1 and 2 are the
        // winning partners and get the same.
        const std::int64_t coins = rank == 1                    ? reward.first
            : rank == 2 && settings.players > 2 && isTeamRoom() ? reward.first
            : rank == 2 && settings.players > 2                 ? reward.second
                                                                : 0;
        // With the player's whole experience, which the game compares with its own.
        ranks[std::to_string(rank)] =
            writeFields(msg::Outcome{.seat = seat->info->getIndex(), .coins = coins, .xp = book(*seat, rank)});
        // Those who left were reported when they did.
        if (!seat->isComputer() && !seat->gone) {
            tellPlaying(*seat, false);
        }
    }
    result = writeFields(msg::GameOver{.text = kGoodGame, .ranks = std::move(ranks)});
    sendToAll(msg::GameOver::kType, result);
}

std::optional<std::int64_t> Table::book(Seat& seat, int rank)
{
    if (seat.isComputer()) {
        return std::nullopt;
    }
    std::optional<PlayerRecord> record = players.find(seat.playerId);
    // A match is booked once for each seat: whoever left has been booked as a loser, and `finish`,
    // which comes by later, only gets the experience back. A missing record does not mark the seat
    // as booked.
    if (!record || std::exchange(seat.booked, true)) {
        return record ? std::optional(record->board.xp) : std::nullopt;
    }
    // As the game settles its own player's match.
    const GameReward reward = ConfigController::getGameReward(settings);
    BoardRecord& board = record->board;
    const bool isTeam = isTeamRoom();
    std::int64_t coins = 0;
    if (rank == 1) {
        coins = reward.first;
        board.winStreak += 1;
        (isTeam ? board.teamWins : settings.players == 2 ? board.twoPlayerWins : board.fourPlayerWins) += 1;
    } else if (rank == 2 && settings.players > 2) {
        coins = isTeam ? reward.first : reward.second;
        // In a team room rank 2 is the other winner, so the streak goes on; without teams it ends,
        // although coins are paid.
        board.winStreak = isTeam ? board.winStreak + 1 : 0;
        board.teamWins += isTeam ? 1 : 0;
    } else {
        // Rank 0, which `leave` passes for a match given up, ends up here too.
        board.winStreak = 0;
    }
    addCapped(board.totalWon, coins);
    addCapped(record->coins, coins);
    board.gamesPlayed += 1;
    // The game adds a running booster's share to every amount that it credits.
    const std::int64_t wallNow =
        std::chrono::floor<std::chrono::seconds>(engine::clock().wallTime()).time_since_epoch().count();
    const int multiplier = record->boostEndsAt > wallNow ? record->boostMultiplier : 1;
    // With 30 points earned and a running booster of 2, 60 are added; a booster that ends this
    // very second counts no more.
    addCapped(board.xp, std::int64_t{seat.xpEarned} * multiplier);
    static_cast<void>(players.atomically([&] { players.save(*record); }));
    return board.xp;
}

// What the people say.

void Table::handle(std::int64_t playerId, const Message& message)
{
    const Rescheduling rescheduling{*this};
    Seat* seat = seatOfPlayer(playerId);
    if (seat == nullptr) {
        return;
    }
    const std::string& type = message.type;
    // Stands before the test for the turn, because a person may take the seat back at any time of
    // the match, and because that test refuses seats played by the server.
    if (type == GAME_URI::CONVERT_HUMAN) {
        takeBack(*seat);
        return;
    }
    // A game may finish its countdown before the server does: the first roll starts the first turn.
    if (currentPhase == Phase::Starting && type != GAME_URI::ROOM_JOIN_ACK) {
        startPlay();
    }
    // Anything from a seat that is not on turn, or that the server plays for, is dropped without
    // an answer.
    const bool isOnTurn = currentPhase == Phase::Playing && seat->info->getIndex() == current && !seat->autoplay;
    if (!isOnTurn) {
        return;
    }
    if (type == GAME_URI::PRE_DICE_ROLL) {
        rollStands(*seat);
    } else if (type == GAME_URI::GET_DICE_ROLL) {
        askDice(*seat);
    } else if (type == GAME_URI::UNDO_DICE_ROLL) {
        undo(*seat);
    } else if (type == GAME_URI::TOKEN_MOVE) {
        move(*seat, message);
    }
}

// The player's game has rolled the dice it was sent ahead. The server takes the same ones from the
// front and tells everybody else; the message brings no numbers that would have to be believed.
void Table::rollStands(Seat& seat)
{
    if (awaiting != Awaiting::Roll) {
        resync(seat);
        return;
    }
    const std::vector<int> dice = takeDice(seat);
    sendToAll(rollOf(dice), &seat);
    rolled(dice);
}

void Table::askDice(Seat& seat)
{
    if (awaiting != Awaiting::Roll) {
        resync(seat);
        return;
    }
    // Replaces all dice sent ahead, used or not, and tells only the one who asked. Nothing is
    // rolled yet: the table still waits for the roll.
    seat.preRolls = rollAhead();
    send(seat,
         msg::DiceGiven{.seat = current, .preRolls = DynamicValueList(seat.preRolls.begin(), seat.preRolls.end())});
}

void Table::undo(Seat& seat)
{
    std::optional<PlayerRecord> record = players.find(seat.playerId);
    // The first undo, with none used, costs 2 gems, the second 6. The index stops at the last
    // price.
    const int price = kUndoPrices[static_cast<std::size_t>(std::min<int>(seat.undos, kUndoPrices.size() - 1))];
    // Refused before dice or gems are touched, so a refusal changes nothing. The table must still
    // wait for the roll: once a roll stands, it cannot be undone.
    if (awaiting != Awaiting::Roll || seat.undos >= kUndosPerMatch || !record || record->gems < price) {
        resync(seat);
        return;
    }
    // The undone roll came from the front of the dice sent ahead; its replacement is new.
    takeDice(seat);
    record->gems -= price;
    static_cast<void>(players.atomically([&] { players.save(*record); }));
    seat.undos += 1;

    std::uniform_int_distribution<int> face(1, DiceNumber::SIX);
    std::vector<int> dice(static_cast<std::size_t>(diceCount()));
    std::ranges::generate(dice, [&] { return face(random); });
    // A reference to the live rolls, so it has to be copied into the answer before `rolled` adds
    // the new dice.
    const std::vector<int>& unplayed = seat.info->getRolls();
    const msg::DiceRoll roll = rollOf(dice);
    msg::DiceUndone answer;
    static_cast<msg::Dice&>(answer) = roll;
    answer.seat = current;
    answer.preRolls = DynamicValueList(seat.preRolls.begin(), seat.preRolls.end());
    answer.unplayed = DynamicValueList(unplayed.begin(), unplayed.end());
    // The streak as it was before the new roll, which `rolled` counts only afterwards.
    answer.sixes = settings.gameType == GameType::LUDO ? streak : 0;
    answer.doubles = settings.gameType == GameType::PARCHEESI ? streak : 0;
    send(seat, answer);
    sendToAll(roll, &seat);
    rolled(dice);
}

void Table::move(Seat& seat, const Message& message)
{
    const Turn onTurn = turn();
    // Numbers beyond an int's range are none: cut down to one, they could name a token or a number of steps.
    const auto [seatNamed, number, steps, owner, from] = message.read<msg::TokenMove>();
    // The message counts tokens from 1.
    const int token = number && *number >= 1 && *number <= kTokenCount ? *number - 1 : kNoToken;
    // When no choice is awaited nothing is on offer, so a late or repeated move is refused like a
    // wrong one.
    const Moves movable =
        awaiting == Awaiting::Choice && !onTurn.mover.isGameOver() ? onTurn.mover.movablePieces(pendingBonus) : Moves{};
    // Lives as long as the reference and the iterator below, which may point to it.
    const Moves::Options none;
    const Moves::Options& options = isTokenIndex(token) ? movable.of(token) : none;
    const auto offered = steps ? std::ranges::find(options, *steps, &Moves::Option::steps) : options.end();
    // Owner and starting square must match the server's board too. A game whose board has drifted
    // would otherwise move a token from where it does not stand.
    const bool isSound = offered != options.end() && owner == onTurn.mover.getIndex() && from
        && *from == onTurn.mover.getPiece(token)->getGlobalBoxIndex();
    if (!isSound) {
        // A move that the rules refuse is relayed to nobody; the mover's game is shown the board as it stands.
        engine::log::info("table {} refused a move of seat {}", tableId, current);
        resync(seat);
        return;
    }
    // Relayed with the server's own seat number, not the one that the message names.
    sendToAll(msg::TokenMove{.seat = current, .token = token + 1, .steps = steps, .owner = owner, .fromSquare = from},
              &seat);
    if (settings.gameType == GameType::PARCHEESI && !onTurn.mover.isGameOver()) {
        onTurn.mover.setState(PlayerState::WAITING);
    }
    // The kind comes from the offer, since it decides which dice are used up.
    play(token, *steps, static_cast<int>(offered->kind));
}

void Table::takeBack(Seat& seat)
{
    if (!seat.autoplay || currentPhase != Phase::Playing) {
        return;
    }
    seat.autoplay = false;
    const bool isOnTurn = seat.info->getIndex() == current;
    if (isOnTurn) {
        // The old deadline may have passed while the server was playing, so the person gets a full
        // turn from now. The misses counted so far are not changed here.
        restartClock();
    }
    send(seat, msg::HumanAgain{.timeLeft = timing.turnSeconds, .state = seat.info->getState()});
}

void Table::leave(std::int64_t playerId)
{
    const Rescheduling rescheduling{*this};
    Seat* seat = seatOfPlayer(playerId);
    if (seat == nullptr) {
        return;
    }
    const int index = seat->info->getIndex();
    // No match has begun and no stake is taken, so the seat simply becomes free again.
    if (currentPhase == Phase::Waiting) {
        vacate(index);
        return;
    }
    seat->line = nullptr;
    // The seat itself stays, as the board, the order of turns and the result still need it.
    seat->gone = true;
    if (currentPhase == Phase::Over) {
        return;
    }
    // The game counts a match that it leaves as played, and lost.
    book(*seat, 0);
    tellPlaying(*seat, false);
    // Whoever had already finished keeps that rank.
    if (!seat->info->isGameOver()) {
        seat->info->leave();
        seat->info->setRank(rules->getLastRank(true));
    }
    sendToAll(msg::Left{.seat = index});
    if (isTeamRoom()) {
        // A team without one of its players has lost.
        if (Seat* partner = seatAt(oppositeSeat(index)); partner != nullptr && partner->info->getRank() == 0) {
            partner->info->setRank(rules->getLastRank(true));
        }
        finish();
    } else if (currentPhase == Phase::Playing && index == current) {
        // The turn would otherwise wait for someone who is not there; `endTurn` also notices when
        // the match is over. The two cases around it need no new turn.
        endTurn(kNoSeat);
    } else if (isMatchOver()) {
        finish();
    }
}

bool Table::forceStart(std::int64_t playerId)
{
    const Rescheduling rescheduling{*this};
    const Seat* host = seatOfPlayer(playerId);
    const int present = seatedCount();
    // Only the host, who opened the table and sits in its first seat, starts it.
    if (host == nullptr || host->info->getIndex() != seatOrder().front() || currentPhase != Phase::Waiting
        || present < 2) {
        return false;
    }
    // The table shrinks to those present before `seatOrder` is asked for the seats of the smaller
    // one.
    settings.players = present;
    rules->setLastRank(present);
    // Only into empty seats: whoever already sits where the smaller table has a seat stays.
    std::vector<int> wanted = seatOrder();
    std::vector<int> movers;
    // Finds those who sit where the smaller table has no seat. With guests in 0 and 1, two players
    // need 0 and 2, so seat 1 moves to 2; with 0, 1 and 3 taken, seat 3 moves to 2.
    for (int index = 0; index < kSeatCount; ++index) {
        if (seatAt(index) != nullptr && std::ranges::find(wanted, index) == wanted.end()) {
            movers.push_back(index);
        }
    }
    DynamicValueMap moves;
    for (const int target : wanted) {
        if (seatAt(target) == nullptr && !movers.empty()) {
            const int from = movers.front();
            movers.erase(movers.begin());
            // The board keeps the tokens by seat, so they leave it and come back under the new one.
            seats[static_cast<std::size_t>(from)]->info->leave();
            seats[static_cast<std::size_t>(target)] = std::move(seats[static_cast<std::size_t>(from)]);
            Seat& moved = *seats[static_cast<std::size_t>(target)];
            // Start and path depend on the seat's index, so the player's state is made anew
            // instead of being renumbered.
            moved.info = makeInfo(target);
            moves[moved.userId] = target;
        }
    }
    // Sent before the start, so that the games know the new seats when the match begins.
    sendToAll(msg::ForceStarted{.players = present, .moves = std::move(moves)});
    tableFull();
    return true;
}

// The clock.

void Table::showFor(TableTiming::Seconds time)
{
    // Things shown queue up: if 2 seconds are still to run and 3 are added, the end is 5 seconds
    // away. The deadline moves by the same time, so watching costs the player nothing.
    shownAt = std::max(shownAt, now()) + time;
    deadline += time;
}

void Table::restartClock()
{
    pauseBeforeActing();
    // A full turn begins when everything has been shown, and the grace on top lets an answer
    // arrive that was sent at the last moment.
    deadline = std::max(shownAt, now()) + engine::Clock::Seconds(timing.turnSeconds) + timing.grace;
}

void Table::pauseBeforeActing()
{
    actsAt = std::max(shownAt, now()) + timing.thinking;
}

void Table::update()
{
    const Rescheduling rescheduling{*this};
    const engine::Clock::Seconds time = now();
    // A private table is not filled up by computers; it waits for guests or for the host's
    // `forceStart`.
    if (currentPhase == Phase::Waiting && tableKind != Kind::Private && seatedCount() > 0
        && time >= created + timing.fillWait) {
        fillWithComputers();
    }
    if (currentPhase == Phase::Starting && time >= startsAt) {
        startPlay();
    }
    // A computer's step may end in another step that is due at once, but never in more than a turn's worth.
    for (int step = 0; step < 64 && currentPhase == Phase::Playing && awaiting != Awaiting::Nothing; ++step) {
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

// Sets the time at which `update` next has something to do, or the table can be freed. Its cases
// mirror the conditions in `update` and `canBeFreed`; change them together, or the table is woken
// too late or for nothing.
void Table::reschedule()
{
    const bool hasPeople =
        std::ranges::any_of(seats, [](const auto& seat) { return seat && !seat->isComputer() && !seat->gone; });
    constexpr auto kNever = engine::Clock::Seconds::max();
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
        due = seatAt(current)->isPlayedByServer() ? std::max(actsAt, shownAt) : deadline;
    } else {
        due = kNever;
    }
}

void Table::startPlay()
{
    currentPhase = Phase::Playing;
    const std::vector<int> order = seatOrder();
    // Somebody may have left during the countdown, so the first turn goes to the first seat in
    // order that is still in the match.
    const auto first = std::ranges::find_if(order, [&](int index) {
        const Seat* seat = seatAt(index);
        return seat != nullptr && !seat->info->isGameOver();
    });
    // Every game opens the first turn by itself, at the seat that the room data named; another needs naming.
    startTurn(*first, *first != order.front(), kNoSeat);
}

void Table::timeOut()
{
    // Naming the seat as timed out is what makes `endTurn` count the turn as missed.
    endTurn(current);
}

// One step for a computer, or for a person whose seat the server plays: a roll or a move. Both are
// sent to every seat, the person's own included, since that game has not made them itself.
void Table::actForServer()
{
    Seat& seat = *seatAt(current);
    const Turn onTurn = turn();
    if (awaiting == Awaiting::Roll) {
        const std::vector<int> dice = takeDice(seat);
        sendToAll(rollOf(dice));
        rolled(dice);
        return;
    }
    // The highest token that can move, and its highest number; a sum of both dice that one die could show would look
    // like a die that was never rolled to every game, so it is taken only when nothing else is on offer.
    const Moves movable = onTurn.mover.movablePieces(pendingBonus);
    if (movable.empty()) {
        endTurn(kNoSeat);
        return;
    }
    int token = kTokenCount - 1;
    // Stops at the latest at the lowest token that can move, as the test above has made sure that
    // there is one.
    while (!movable.allows(token)) {
        --token;
    }
    const Moves::Options& numbers = movable.of(token);
    // Holds the highest number in case the loop finds nothing better.
    auto choice = numbers.rbegin();
    for (auto option = numbers.rbegin(); option != numbers.rend(); ++option) {
        // With 2 and 3 rolled, the sum 5 could be taken for a die, so 3 is played. With 4 and 5
        // the sum 9 is on no die and is taken.
        const bool looksLikeOneDie = option->kind == MoveKind::BOTH_DICE && isDieFace(option->steps);
        if (!looksLikeOneDie) {
            choice = option;
            break;
        }
    }
    const int steps = choice->steps;
    sendToAll(msg::TokenMove{.seat = current,
                             .token = token + 1,
                             .steps = steps,
                             .owner = onTurn.mover.getIndex(),
                             .fromSquare = onTurn.mover.getPiece(token)->getGlobalBoxIndex()});
    if (settings.gameType == GameType::PARCHEESI && !onTurn.mover.isGameOver()) {
        onTurn.mover.setState(PlayerState::WAITING);
    }
    play(token, steps, static_cast<int>(choice->kind));
}

} // namespace tavrun::server
