/*
 * Keeps the tokens of a race game on numbered squares and works out their routes. Track squares
 * run from 1 to the track length, followed by one column per seat, in seat order. A caller asks
 * `walk` for the squares of a move, then takes the token off with `lift` and puts it down with
 * `setPiece`. That order matters, because `lift` finds the token by the square it still remembers.
 * Home and goal hold no list; there only the token's own state tells where it is.
 */
#include "Models/Rules/RaceBoard.h"

#include "Core/Values/Amounts.h"
#include "Models/Match/Piece.h"

#include <algorithm>
#include <utility>

namespace tavrun {
namespace {

/// Home and goal hold any number of tokens, which never meet.
bool isOnBoard(int square)
{
    return square > kHomeSquare && square < kGoalSquare;
}

std::pair<int, int> seatAndNumber(const Piece* token)
{
    return {token->getIndex(), token->getPieceIndex()};
}

} // namespace

RaceBoard::RaceBoard(const Geometry& shape) : geometry(shape) {}

int RaceBoard::getStartPos(int seat) const
{
    return quarter() * seat + 1;
}

// Wraps past the end of the track: with 52 squares and a first entry of 51, seat 1 turns in at (51
// + 13) % 52 = 12.
int RaceBoard::entrySquare(int seat) const
{
    return (geometry.firstEntry + quarter() * seat) % geometry.trackLength;
}

int RaceBoard::columnStart(int seat) const
{
    return geometry.trackLength + 1 + geometry.columnLength * seat;
}

int RaceBoard::stepsBetween(int from, int to) const
{
    // In C++ the remainder keeps the sign of the difference, so going from 50 to 3 on a track of
    // 52 gives -47, which the next line turns into 5.
    const int steps = (to - from) % geometry.trackLength;
    return steps < 0 ? steps + geometry.trackLength : steps;
}

// For a column of 5, the entry square is 6 steps away and the last column square 1. Any track
// square gets the entry square's answer, so the caller must know that the token stands there.
int RaceBoard::stepsToGoal(int seat, int square) const
{
    return isTrack(square) ? geometry.columnLength + 1 : columnStart(seat + 1) - square;
}

int RaceBoard::getDistance(const Piece* token) const
{
    const int distance = token->getGlobalBoxIndex() - getStartPos(token->getIndex()) + 1;
    return distance > 0 ? distance : distance + geometry.trackLength;
}

bool RaceBoard::isSquareFor(int seat, int square) const
{
    return square == kHomeSquare || square == kGoalSquare || isTrack(square)
        || (square >= columnStart(seat) && square < columnStart(seat + 1));
}

// Gives one square per step taken. Steps left over at the goal are dropped, so a path shorter than
// `steps` means the move overshoots. A token at home only comes out to its start, whatever `steps`
// says. With a track of 52 and entry at 51, three steps from 50 give seat 0 the squares 51, 53,
// 54, or 51, 52, 1 if it may not enter.
Path RaceBoard::walk(const Piece& token, int steps, bool mayEnter) const
{
    const int seat = token.getIndex();
    if (token.isHome()) {
        return {getStartPos(seat)};
    }
    Path path;
    for (int square = token.getGlobalBoxIndex(); steps > 0 && square != kGoalSquare; --steps) {
        if (!isTrack(square)) {
            square = stepsToGoal(seat, square) > 1 ? square + 1 : kGoalSquare;
        } else if (mayEnter && square == entrySquare(seat)) {
            square = columnStart(seat);
        } else {
            square = nextOnTrack(square);
        }
        path.emplace_back(square);
    }
    return path;
}

// The span looks straight into the board, so `setPiece`, `lift` and `clear` change what it shows.
// `getAllPieceAtPosition` copies the tokens for callers that move them meanwhile.
std::span<Piece* const> RaceBoard::piecesOn(int square) const
{
    const Square& held = squares[static_cast<std::size_t>(isOnBoard(square) ? square : kHomeSquare)];
    return {held.tokens.data(), held.count};
}

BoardHelper::Pieces RaceBoard::getAllPieceAtPosition(int square) const
{
    const std::span<Piece* const> tokens = piecesOn(square);
    return {tokens.begin(), tokens.end()};
}

int RaceBoard::countOfSeat(int square, int seat) const
{
    return static_cast<int>(std::ranges::count(piecesOn(square), seat, &Piece::getIndex));
}

void RaceBoard::setPiece(Piece* token, int square)
{
    token->setGlobalBoxIndex(square);
    if (!isOnBoard(square)) {
        token->setState(square == kGoalSquare ? PieceState::GOAL : PieceState::HOME);
        return;
    }
    token->setState(PieceState::BOARD);
    Square& held = squares[static_cast<std::size_t>(square)];
    const std::span tokens(held.tokens.data(), held.count);
    // Setting a token again on its own square must not list it twice.
    if (std::ranges::find(tokens, token) == tokens.end() && held.count < held.tokens.size()) {
        held.tokens[held.count++] = token;
    }
    // Sorting by seat and then token number makes the order independent of who arrived first.
    std::ranges::sort(held.tokens.begin(), held.tokens.begin() + held.count, {}, seatAndNumber);
}

void RaceBoard::lift(const Piece& token)
{
    if (isOnBoard(token.getGlobalBoxIndex())) {
        Square& held = squares[static_cast<std::size_t>(token.getGlobalBoxIndex())];
        const auto kept = std::ranges::remove(held.tokens.begin(), held.tokens.begin() + held.count, &token);
        held.count = static_cast<std::uint8_t>(kept.begin() - held.tokens.begin());
    }
}

void RaceBoard::clear()
{
    // Tokens keep their own square and state; only the board forgets them.
    for (Square& held : squares) {
        held.count = 0;
    }
}

BoardHelper::BoardMap RaceBoard::getBoardMap() const
{
    BoardMap occupied;
    for (int square = 1; square < kGoalSquare; ++square) {
        if (const std::span<Piece* const> tokens = piecesOn(square); !tokens.empty()) {
            occupied.emplace(square, Pieces(tokens.begin(), tokens.end()));
        }
    }
    return occupied;
}

int RaceBoard::getTopRank(bool take)
{
    return std::exchange(topRank, cappedSum(topRank, take ? 1 : 0));
}

int RaceBoard::getLastRank(bool take)
{
    return std::exchange(lastRank, cappedSum(lastRank, take ? -1 : 0));
}

} // namespace tavrun
