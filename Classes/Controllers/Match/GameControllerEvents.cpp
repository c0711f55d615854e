// What happens in a match, as `GameController` turns it from a message into a queued action.

#include "Controllers/Match/GameController.h"
#include "Core/Values/ValueReading.h"
#include "Models/Match/Actions/GameActionManager.h"
#include "Models/Match/Actions/GameEnd.h"
#include "Models/Match/Actions/SeatActions.h"
#include "Models/Match/Actions/TurnActions.h"
#include "Models/Match/Game.h"
#include "Models/Match/PlayerInfo.h"

namespace tavrun {
namespace {

template <typename Action>
void queue(Action action)
{
    GameActionManager::getInstance()->queue(std::make_unique<Action>(std::move(action)));
}

/// One die, or else a whole pair.
template <typename Roll>
Roll readRoll(const DynamicValueMap& payload)
{
    Roll roll;
    readInto(roll.seat, payload, "IN");
    if (!readInto(roll.firstDie, payload, "NM") && hasKeys(payload, {"NM1", "NM2"})) {
        readInto(roll.firstDie, payload, "NM1");
        readInto(roll.secondDie, payload, "NM2");
    }
    return roll;
}

} // namespace

void GameController::onUserJoin(const DynamicValueMap& payload)
{
    if (UserJoin join; readInto(join.seatMap, payload, "PI")) {
        queue(std::move(join));
    }
}

void GameController::onPlayerLeft(const DynamicValueMap& payload)
{
    Left left;
    readInto(left.seat, payload, "IN");
    readInto(left.timedOutSeat, payload, "TU");
    if (currentGame && left.timedOutSeat == currentGame->getSelfIndex()) {
        ended = true;
    }
    queue(std::move(left));
}

void GameController::onDiceRoll(const DynamicValueMap& payload)
{
    if (payload.contains("IN")) {
        queue(readRoll<DiceRoll>(payload));
    }
}

void GameController::onUndoDiceRoll(const DynamicValueMap& payload)
{
    if (!payload.contains("IN")) {
        return;
    }
    auto roll = readRoll<UndoDiceRoll>(payload);
    readInto(roll.preRolls, payload, "RL");
    readInto(roll.rolls, payload, "DR");
    readInto(roll.consecutiveDouble, payload, "CD");
    readInto(roll.consecutiveSix, payload, "CS");
    queue(std::move(roll));
}

void GameController::onGetDiceRoll(const DynamicValueMap& payload)
{
    if (GetDiceRoll roll; readInto(roll.seat, payload, "IN")) {
        readInto(roll.preRolls, payload, "RL");
        queue(std::move(roll));
    }
}

void GameController::onNextTurn(const DynamicValueMap& payload)
{
    NextTurn turn;
    readInto(turn.seat, payload, "IN");
    readInto(turn.timedOutSeat, payload, "TU");
    readInto(turn.preRolls, payload, "RL");
    queue(std::move(turn));
}

void GameController::onTokenMove(const DynamicValueMap& payload)
{
    if (!hasKeys(payload, {"IN", "TK", "NM"})) {
        return;
    }
    TokenMove move;
    readInto(move.seat, payload, "IN");
    readInto(move.token, payload, "TK");
    readInto(move.steps, payload, "NM");
    readInto(move.fromSquare, payload, "SP");
    const PlayerInfo* mover = currentGame ? currentGame->getMover(move.seat) : nullptr;
    move.ownerSeat = readOr(payload, "PI", mover != nullptr ? mover->getIndex() : move.seat);
    queue(std::move(move));
}

void GameController::onConvertHuman(const DynamicValueMap& payload)
{
    if (ConvertHuman back; readInto(back.timeLeft, payload, "TL") && readInto(back.state, payload, "PS")) {
        queue(std::move(back));
    }
}

void GameController::onGameOver(const DynamicValueMap& payload)
{
    ended = true;
    GameEnd end;
    end.result = payload;
    queue(std::move(end));
}

} // namespace tavrun
