// The turn. Each step is the one that every game takes with the same rules, so that the boards agree without a word.

#include "Models/Rules/Moves.h"
#include "Server/Models/Table.h"
#include "Server/Models/TableCommon.h"

#include <algorithm>

namespace tavrun::server {

namespace {

/// Rolled ahead at the start of a turn and on request: enough for most turns.
constexpr int kRollsAhead = 3;

/// The move when it is the only one on offer, which every game makes by itself.
std::optional<std::pair<int, Moves::Option>> onlyMove(const Moves& movable)
{
    // One token with several numbers is still a choice: a single token offered 3, 4 and 7 gives
    // nothing here.
    if (movable.tokenCount() != 1) {
        return std::nullopt;
    }
    for (int token = 0; token < kTokenCount; ++token) {
        if (const Moves::Options& options = movable.of(token); options.size() == 1) {
            return std::pair(token, options.front());
        }
    }
    return std::nullopt;
}

} // namespace

using table::kMissesToLeave;

// Makes three whole rolls, so six numbers with two dice. It only draws them; the caller stores
// them with a seat.
std::vector<int> Table::rollAhead()
{
    std::uniform_int_distribution<int> face(1, DiceNumber::SIX);
    std::vector<int> dice(static_cast<std::size_t>(kRollsAhead * diceCount()));
    std::ranges::generate(dice, [&] { return face(random); });
    return dice;
}

// Tops up first, so that a whole roll is there to take: with two dice and none left, six are
// added, two taken and four kept.
std::vector<int> Table::takeDice(Seat& seat)
{
    const auto count = static_cast<std::size_t>(diceCount());
    if (seat.preRolls.size() < count) {
        const std::vector<int> more = rollAhead();
        seat.preRolls.insert(seat.preRolls.end(), more.begin(), more.end());
    }
    std::vector<int> dice(seat.preRolls.begin(), seat.preRolls.begin() + static_cast<std::ptrdiff_t>(count));
    seat.preRolls.erase(seat.preRolls.begin(), seat.preRolls.begin() + static_cast<std::ptrdiff_t>(count));
    return dice;
}

// The dice must not be empty. The roll names the current seat, so it is made before the turn
// passes on.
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

void Table::startTurn(int index, bool announce, int timedOut)
{
    current = index;
    ++turns;
    Seat& seat = *seatAt(index);
    seat.info->turnStart();
    streak = 0;
    // Without an announcement the seat keeps the dice it already holds. Otherwise new ones replace
    // them and go out with the message, so that the server and the games hold the same.
    if (announce) {
        seat.preRolls = rollAhead();
        msg::NextTurn next{.seat = index, .preRolls = DynamicValueList(seat.preRolls.begin(), seat.preRolls.end())};
        if (timedOut != kNoSeat) {
            next.timedOutSeat = timedOut;
        }
        sendToAll(next);
    }
    awaitRoll();
    restartClock();
}

void Table::closeTurn(bool wasMissed)
{
    PlayerInfo& player = *seatAt(current)->info;
    // When the player moves another's tokens, that other's turn is closed too, but a miss counts
    // only against the seat on turn.
    if (const Turn ending = turn(); &ending.mover != &player) {
        ending.mover.turnOver(false);
    }
    if (wasMissed) {
        player.timeUp();
    } else {
        player.turnOver(true);
    }
    // endTurn() foresees this with getTurnMissed() + 1, so the two tests must change together.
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
        // Counts doubles in a row, as the other branch counts sixes: 5-5, 3-3, 3-4 gives 1, 2, 0.
        streak = dice[0] == dice[1] ? streak + 1 : 0;
    } else {
        onTurn.acting.roll(dice[0]);
        streak = dice[0] == DiceNumber::SIX ? streak + 1 : 0;
    }
    showFor(timing.rollShown);
    // In Ludo the rolls gather before a token moves: as long as the player may roll again, nothing
    // is played.
    if (settings.gameType == GameType::LUDO && onTurn.acting.canRollDice()) {
        if (!onTurn.mover.isGameOver()) {
            onTurn.mover.setState(PlayerState::ON_TURN);
        }
        awaitRoll();
        return;
    }
    // tryMove() asks the mover for its moves, so the mover needs the dice that the acting player
    // rolled.
    if (&onTurn.mover != &onTurn.acting) {
        onTurn.mover.setRoll(onTurn.acting.getRolls());
    }
    tryMove(0);
}

// Tells whether there was a move at the time of the call. A forced one is played at once and,
// through completeMove(), may come back here or start the next turn, so after true the caller must
// leave the turn alone.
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
        // Reached only for the dice: a bonus that no token can use just returns false, and
        // completeMove() then tries the dice.
        trySwitch();
    }
    return !movable.empty();
}

void Table::trySwitch()
{
    const Turn onTurn = turn();
    if (onTurn.acting.isGameOver() || !onTurn.acting.canRollDice()) {
        // The turn ends either way; after consecutive rolls the mover also loses a token to its
        // home square, if there is one to punish.
        if (onTurn.acting.hasRolledConsecutive()) {
            if (const int token = onTurn.mover.getPunishedPieceIndex(); token != kNoToken) {
                onTurn.mover.updatePiece(token, kHomeSquare);
            }
        }
        endTurn(kNoSeat);
        return;
    }
    // Dice that could not be played are dropped from both players' rolls, so that they do not mix
    // with the next ones.
    onTurn.acting.useRoll(0);
    if (&onTurn.mover != &onTurn.acting) {
        onTurn.mover.useRoll(0);
    }
    if (!onTurn.mover.isGameOver()) {
        onTurn.mover.setState(PlayerState::ON_TURN);
    }
    awaitRoll();
}

void Table::awaitRoll()
{
    awaiting = Awaiting::Roll;
    pendingBonus = 0;
    pauseBeforeActing();
}

void Table::awaitChoice(int bonus)
{
    awaiting = Awaiting::Choice;
    pendingBonus = bonus;
    pauseBeforeActing();
}

int Table::nextSeat() const
{
    const auto seatAfter = [&](int index) {
        if (settings.players == 2) {
            return oppositeSeat(index);
        }
        for (int step = 1; step < kSeatCount; ++step) {
            // Wraps round and passes over empty seats: with four seats, starting from 3 with seat
            // 0 empty, it gives 1.
            if (const int candidate = (index + step) % kSeatCount; seatAt(candidate) != nullptr) {
                return candidate;
            }
        }
        return index;
    };
    int candidate = seatAfter(current);
    // The bound ends the search even when every seat is out of the game.
    for (int depth = 0; depth < kSeatCount && seatAt(candidate) != nullptr && seatAt(candidate)->info->isGameOver();
         ++depth) {
        candidate = seatAfter(candidate);
    }
    return candidate;
}

void Table::endTurn(int timedOut)
{
    awaiting = Awaiting::Nothing;
    Seat& ending = *seatAt(current);
    // An autoplayed turn is one that the person missed.
    if (timedOut == kNoSeat && ending.autoplay && !ending.info->isGameOver()) {
        timedOut = current;
    }
    // Worked out before closeTurn() counts this miss. A seat about to leave must go through
    // closeTurn() first, which gives it its rank, so the first check for the match's end passes it
    // by.
    const bool leaves = timedOut == current && ending.info->getTurnMissed() + 1 >= kMissesToLeave;
    if (!leaves && isMatchOver()) {
        finish();
        return;
    }
    const bool firstMiss = timedOut == current && !leaves;
    closeTurn(timedOut == current);
    if (isMatchOver()) {
        sendToAll(msg::Left{.removedSeat = current});
        finish();
        return;
    }
    const int next = nextSeat();
    // Kept because startTurn() overwrites current, and the message below names the seat that left.
    const int ended = current;
    startTurn(next, true, timedOut);
    if (leaves) {
        sendToAll(msg::Left{.removedSeat = ended});
        if (!ending.isComputer()) {
            tellPlaying(ending, false);
        }
    } else if (firstMiss && !ending.isComputer()) {
        ending.autoplay = true;
        send(ending, msg::kConvertBot);
    }
}

void Table::timeOut()
{
    endTurn(current);
}

void Table::actForServer()
{
    Seat& seat = *seatAt(current);
    const Turn onTurn = turn();
    if (awaiting == Awaiting::Roll) {
        const std::vector<int> dice = takeDice(seat);
        // Goes to the seat on turn as well, since its own game did not make this roll.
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
    // Comes to an end because movable is not empty, so some token allows a move.
    while (!movable.allows(token)) {
        --token;
    }
    const Moves::Options& numbers = movable.of(token);
    auto choice = numbers.rbegin();
    for (auto option = numbers.rbegin(); option != numbers.rend(); ++option) {
        // If a token may use dice 1 and 2 singly or together, the 3 looks like one die and is
        // passed over for the 2. With 3 and 4, the 7 is no die's face, so it is taken.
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
