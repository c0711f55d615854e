#pragma once

#include "Core/Values/DynamicValue.h"
#include "Models/Match/Actions/GameAction.h"
#include "Models/Match/Board.h"
#include "Models/Match/MatchTypes.h"

// The actions that change who plays.

namespace tavrun {

/// A player takes a seat.
class UserJoin final : public GameAction {
public:
    /// It names its seat under "IN".
    DynamicValueMap seatMap;

private:
    [[nodiscard]] std::string_view name() const override { return "UserJoin"; }
    Outcome applyTo(Game& game, bool moreToCome) override;
};

/// A seat leaves, or is removed for missing its turns. If that ends the match for this device, a popup says so.
class Left final : public GameAction {
public:
    int seat = kNoSeat;
    /// When it is given, `seat` is not read.
    int timedOutSeat = kNoSeat;

private:
    [[nodiscard]] std::string_view name() const override { return "Left"; }
    Outcome applyTo(Game& game, bool moreToCome) override;
};

/// The player takes back the seat that the server was playing.
class ConvertHuman final : public GameAction {
public:
    /// Of the running turn, in seconds.
    int timeLeft = 0;
    PlayerState state{};

private:
    [[nodiscard]] std::string_view name() const override { return "ConvertHuman"; }
    Outcome applyTo(Game& game, bool moreToCome) override;
};

} // namespace tavrun
