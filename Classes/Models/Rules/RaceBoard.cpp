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

RaceBoard::RaceBoard(const Geometry& shape) : geometry(shape)
{
    // Room for every token on every square, so that no move needs more.
    for (Pieces& tokens : squares) {
        tokens.reserve(kSeatCount * kTokenCount);
    }
}

int RaceBoard::getStartPos(int seat) const
{
    return quarter() * seat + 1;
}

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
    const int steps = (to - from) % geometry.trackLength;
    return steps < 0 ? steps + geometry.trackLength : steps;
}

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

const BoardHelper::Pieces& RaceBoard::piecesOn(int square) const
{
    return squares[static_cast<std::size_t>(isOnBoard(square) ? square : kHomeSquare)];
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
    Pieces& tokens = squares[static_cast<std::size_t>(square)];
    if (std::ranges::find(tokens, token) == tokens.end()) {
        tokens.push_back(token);
    }
    std::ranges::sort(tokens, {}, seatAndNumber);
}

void RaceBoard::lift(const Piece& token)
{
    if (isOnBoard(token.getGlobalBoxIndex())) {
        std::erase(squares[static_cast<std::size_t>(token.getGlobalBoxIndex())], &token);
    }
}

void RaceBoard::clear()
{
    for (Pieces& tokens : squares) {
        tokens.clear();
    }
}

BoardHelper::BoardMap RaceBoard::getBoardMap() const
{
    BoardMap occupied;
    for (int square = 1; square < kGoalSquare; ++square) {
        if (!piecesOn(square).empty()) {
            occupied.emplace(square, piecesOn(square));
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
