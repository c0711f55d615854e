#pragma once

#include "Models/Match/MatchTypes.h"

// What the boards of both games have in common. The track is numbered from 1, and the home columns follow it.

namespace tavrun {

inline constexpr int kSeatCount = 4;
/// Of each seat. Events number them from 0, the server from 1.
inline constexpr int kTokenCount = 4;
inline constexpr int kNoSeat = -1;
inline constexpr int kNoToken = -1;

/// The yard in which a token waits to enter the track.
inline constexpr int kHomeSquare = 0;
inline constexpr int kGoalSquare = 99;

/// The steps that Parcheesi grants on top of the dice.
inline constexpr int kCaptureBonus = 20;
inline constexpr int kGoalBonus = 10;

/// How a token would use a number of steps.
enum class MoveKind {
    PLAIN = 1,
    BOTH_DICE = 2,
    /// It uses no die.
    BONUS = 3,
    /// In Ludo the token passes its home column for another lap; in Parcheesi a double forces it out of a barrier.
    MARKED = 4,
};

[[nodiscard]] constexpr bool isSeatIndex(int index)
{
    return index >= 0 && index < kSeatCount;
}

[[nodiscard]] constexpr bool isTokenIndex(int index)
{
    return index >= 0 && index < kTokenCount;
}

[[nodiscard]] constexpr bool isDieFace(int value)
{
    return value >= 1 && value <= DiceNumber::SIX;
}

/// The seat across the board: the partner in a team room, the opponent in a match of two.
[[nodiscard]] constexpr int oppositeSeat(int seat)
{
    return (seat % kSeatCount + 2) % kSeatCount;
}

} // namespace tavrun
