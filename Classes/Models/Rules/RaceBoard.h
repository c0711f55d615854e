#pragma once

#include "Models/Rules/BoardHelper.h"

#include <array>
#include <cstdint>
#include <span>

namespace tavrun {

/// What Ludo and Parcheesi share: a round track in four equal quarters, a home column for each seat, the tokens on
/// them and the two rank counters.
class RaceBoard : public BoardHelper {
public:
    [[nodiscard]] int getStartPos(int seat) const final;
    [[nodiscard]] int getDistance(const Piece* token) const final;
    [[nodiscard]] bool isSquareFor(int seat, int square) const final;

    void setPiece(Piece* token, int square) final;
    void clear() final;
    [[nodiscard]] Pieces getAllPieceAtPosition(int square) const final;
    [[nodiscard]] BoardMap getBoardMap() const final;

    int getTopRank(bool take) final;
    int getLastRank(bool take) final;
    void setTopRank(int rank) final { topRank = rank; }
    void setLastRank(int rank) final { lastRank = rank; }

protected:
    struct Geometry {
        int trackLength;
        int columnLength;
        /// The square from which seat 0 turns into its column.
        int firstEntry;
    };

    explicit RaceBoard(const Geometry& shape);

    [[nodiscard]] bool isTrack(int square) const { return square >= 1 && square <= geometry.trackLength; }
    [[nodiscard]] int nextOnTrack(int square) const { return square == geometry.trackLength ? 1 : square + 1; }
    /// The steps round the track from one square to another.
    [[nodiscard]] int stepsBetween(int from, int to) const;
    [[nodiscard]] int entrySquare(int seat) const;
    /// From the seat's entry square, or from a square of its column.
    [[nodiscard]] int stepsToGoal(int seat, int square) const;
    /// The squares of a move. A token that may not enter its column goes on round the track.
    [[nodiscard]] Path walk(const Piece& token, int steps, bool mayEnter) const;

    [[nodiscard]] std::span<Piece* const> piecesOn(int square) const;
    [[nodiscard]] int countOfSeat(int square, int seat) const;
    /// Takes a token off the board; it still remembers its square.
    void lift(const Piece& token);

private:
    [[nodiscard]] int columnStart(int seat) const;
    [[nodiscard]] int quarter() const { return geometry.trackLength / kSeatCount; }

    /// Every token of a match fits on one square, each once, so the tokens of each square lie in place: a match's
    /// rules take no block of their own for each square.
    struct Square {
        std::array<Piece*, kSeatCount * kTokenCount> tokens;
        std::uint8_t count = 0;
    };

    Geometry geometry;
    /// By square. The entry of home stays empty, and stands in for every square that is not on the board.
    std::array<Square, kGoalSquare> squares{};
    int topRank = 0;
    int lastRank = 0;
};

} // namespace tavrun
