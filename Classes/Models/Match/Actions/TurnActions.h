#pragma once

#include "Core/Values/DynamicValue.h"
#include "Models/Match/Actions/GameAction.h"
#include "Models/Match/Board.h"

// The actions that make up a turn.

namespace tavrun {

/// The turn passes. In a match on this device that is over by then, the match ends instead.
class NextTurn final : public GameAction {
public:
    int seat = kNoSeat;
    int timedOutSeat = kNoSeat;
    /// Kept only if the turn comes to this device's seat.
    DynamicValueList preRolls;

private:
    [[nodiscard]] std::string_view name() const override { return "NextTurn"; }
    Outcome applyTo(Game& game, bool moreToCome) override;
};

/// A seat has rolled.
class DiceRoll final : public GameAction {
public:
    int seat = kNoSeat;
    int firstDie = 0;
    /// 0 in a game of one die.
    int secondDie = 0;

private:
    [[nodiscard]] std::string_view name() const override { return "DiceRoll"; }
    Outcome applyTo(Game& game, bool moreToCome) override;
};

/// A seat has taken a roll back and rolled again.
class UndoDiceRoll final : public GameAction {
public:
    int seat = kNoSeat;
    int firstDie = 0;
    int secondDie = 0;
    /// These three are what the seat had before the roll that it took back.
    int consecutiveSix = 0;
    int consecutiveDouble = 0;
    DynamicValueList rolls;
    DynamicValueList preRolls;

private:
    [[nodiscard]] std::string_view name() const override { return "UndoDiceRoll"; }
    Outcome applyTo(Game& game, bool moreToCome) override;
};

/// The server has sent the dice that a seat asked for, and the seat rolls the first of them.
class GetDiceRoll final : public GameAction {
public:
    int seat = kNoSeat;
    DynamicValueList preRolls;

private:
    [[nodiscard]] std::string_view name() const override { return "GetDiceRoll"; }
    Outcome applyTo(Game& game, bool moreToCome) override;
};

/// A token sets off; the room controller moves it on the board when its animation ends. Online, a move that the rules
/// refuse shows that we are out of step with the server, and the match is fetched again.
class TokenMove final : public GameAction {
public:
    int seat = kNoSeat;
    /// Passed on to the views. Whose token moves is for the match to say.
    int ownerSeat = kNoSeat;
    /// Counted from 1.
    int token = kNoToken;
    int steps = -1;
    /// Where the server has the token before the move; -1 if it does not say.
    int fromSquare = -1;

private:
    [[nodiscard]] std::string_view name() const override { return "TokenMove"; }
    Outcome applyTo(Game& game, bool moreToCome) override;
};

} // namespace tavrun
