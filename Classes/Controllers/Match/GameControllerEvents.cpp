// What happens in a match, as `GameController` turns it from a message into a queued action.

#include "Controllers/Match/GameController.h"
#include "Models/Match/Actions/GameActionManager.h"
#include "Models/Match/Actions/GameEnd.h"
#include "Models/Match/Actions/SeatActions.h"
#include "Models/Match/Actions/TurnActions.h"
#include "Models/Match/Game.h"
#include "Models/Match/Messages/GameMessages.h"
#include "Models/Match/PlayerInfo.h"

namespace tavrun {
namespace {

// Turns match messages into actions on the GameActionManager queue. Each handler reads its payload
// into a message struct, copies the fields into an action and queues it. Dice, token, join and
// convert messages are dropped silently when a required field is absent, while a departure, a next
// turn and a game over are queued regardless. Where a handler sets ended, it does so at once,
// without waiting for the queued action to run.
template <typename Action>
void queue(Action action)
{
    GameActionManager::getInstance()->queue(std::make_unique<Action>(std::move(action)));
}

/// One die, or else a whole pair.
template <typename Roll>
void takeDice(Roll& roll, const msg::Dice& dice)
{
    // A lone die of 4 sets firstDie to 4 and leaves secondDie at the action's default. Half a pair
    // is ignored, so a roll never mixes one new value with one default by accident of a missing
    // field.
    if (dice.die) {
        roll.firstDie = *dice.die;
    } else if (dice.firstDie && dice.secondDie) {
        roll.firstDie = *dice.firstDie;
        roll.secondDie = *dice.secondDie;
    }
}

} // namespace

void GameController::onUserJoin(const DynamicValueMap& payload)
{
    if (auto joined = readFields<msg::UserJoin>(payload); joined.seatMap) {
        UserJoin join;
        join.seatMap = std::move(*joined.seatMap);
        queue(std::move(join));
    }
}

void GameController::onPlayerLeft(const DynamicValueMap& payload)
{
    const auto gone = readFields<msg::Left>(payload);
    Left left;
    left.seat = gone.seat.value_or(kNoSeat);
    left.timedOutSeat = gone.removedSeat.value_or(kNoSeat);
    // The match has ended for this player once their own seat is the one removed, even if the
    // others go on.
    if (currentGame && left.timedOutSeat == currentGame->getSelfIndex()) {
        ended = true;
    }
    queue(std::move(left));
}

void GameController::onDiceRoll(const DynamicValueMap& payload)
{
    if (const auto rolled = readFields<msg::DiceRoll>(payload); rolled.seat) {
        DiceRoll roll;
        roll.seat = *rolled.seat;
        takeDice(roll, rolled);
        queue(std::move(roll));
    }
}

void GameController::onUndoDiceRoll(const DynamicValueMap& payload)
{
    auto undone = readFields<msg::DiceUndone>(payload);
    if (!undone.seat) {
        return;
    }
    UndoDiceRoll roll;
    roll.seat = *undone.seat;
    // The die fields are optional here: an undo that names only a seat is still queued, with the
    // default dice.
    takeDice(roll, undone);
    // The lists are moved out of the message, so nothing below may read them from it again.
    roll.preRolls = std::move(undone.preRolls);
    roll.rolls = std::move(undone.unplayed);
    roll.consecutiveDouble = undone.doubles;
    roll.consecutiveSix = undone.sixes;
    queue(std::move(roll));
}

void GameController::onGetDiceRoll(const DynamicValueMap& payload)
{
    if (auto given = readFields<msg::DiceGiven>(payload); given.seat) {
        GetDiceRoll roll;
        roll.seat = *given.seat;
        roll.preRolls = std::move(given.preRolls);
        queue(std::move(roll));
    }
}

void GameController::onNextTurn(const DynamicValueMap& payload)
{
    auto next = readFields<msg::NextTurn>(payload);
    NextTurn turn;
    // The seat is passed on as it was read, present or not; only the timed-out seat gets a kNoSeat
    // fallback.
    turn.seat = next.seat;
    turn.timedOutSeat = next.timedOutSeat.value_or(kNoSeat);
    turn.preRolls = std::move(next.preRolls);
    queue(std::move(turn));
}

void GameController::onTokenMove(const DynamicValueMap& payload)
{
    const auto moved = readFields<msg::TokenMove>(payload);
    if (!moved.seat || !moved.token || !moved.steps) {
        return;
    }
    TokenMove move;
    move.seat = *moved.seat;
    move.token = *moved.token;
    move.steps = *moved.steps;
    // A missing square keeps the default that the action was built with.
    move.fromSquare = moved.fromSquare.value_or(move.fromSquare);
    const PlayerInfo* mover = currentGame ? currentGame->getMover(move.seat) : nullptr;
    // The owner comes from the message if named, then from the player who moves for this seat,
    // then from the seat itself. If seat 0 has getMover returning the player at index 2, the owner
    // is 2; with no game it is 0.
    move.ownerSeat = moved.owner.value_or(mover != nullptr ? mover->getIndex() : move.seat);
    queue(std::move(move));
}

void GameController::onConvertHuman(const DynamicValueMap& payload)
{
    // Both the time left and the state are needed; with either missing, nothing is queued.
    if (const auto back = readFields<msg::HumanAgain>(payload); back.timeLeft && back.state) {
        ConvertHuman human;
        human.timeLeft = *back.timeLeft;
        human.state = *back.state;
        queue(std::move(human));
    }
}

void GameController::onGameOver(const DynamicValueMap& payload)
{
    ended = true;
    GameEnd end;
    // The whole payload is kept unread, so its contents are interpreted later and not here.
    end.result = payload;
    queue(std::move(end));
}

} // namespace tavrun
