#pragma once

#include "Models/Match/GameConfig.h"
#include "Models/Match/PlayerInfo.h"
#include "Models/Rules/RoomRules.h"

#include <gmock/gmock.h>

namespace tavrun {

/// Four seats on a board, without a match around them.
class Position {
public:
    /// By seat, the squares that its tokens have moved to, in that order. The other tokens are at home.
    using Squares = std::vector<std::vector<int>>;

    Position(GameType game, int room, const Squares& squares = {}, const DynamicValueMap& customRules = {});

    [[nodiscard]] PlayerInfo& seat(int index) { return seats.at(static_cast<std::size_t>(index)); }
    [[nodiscard]] Piece* token(int seatIndex, int number) { return seat(seatIndex).getPiece(number); }

    /// What seat 0 may do with those dice, such as "0:3 0:6! 2:5+". A marked move has a "!", one of both dice a "+",
    /// and a bonus a "*".
    [[nodiscard]] std::string movesFor(std::vector<int> dice);
    /// The way of seat 0's first token; empty if it may not move.
    [[nodiscard]] std::vector<int> pathFor(int steps);
    /// Moves seat 0's first token there, and names what it has captured, such as "2.1"; "" for nothing.
    [[nodiscard]] std::string captureOn(int square);

    [[nodiscard]] static std::string describe(const DynamicValueIntKeyMap& movable);
    [[nodiscard]] static std::string describe(const Piece* token);

    const std::unique_ptr<BoardHelper> rules;

private:
    std::array<PlayerInfo, kSeatCount> seats;
};

using Rooms = std::vector<int>;

/// A row for `Position::movesFor`.
struct MoveCase {
    const char* what;
    Rooms rooms;
    Position::Squares squares;
    std::vector<int> dice;
    const char* moves;
};

/// A row for `Position::captureOn`.
struct CaptureCase {
    const char* what;
    Rooms rooms;
    Position::Squares squares;
    int target;
    const char* captured;
};

} // namespace tavrun
