/*
 * Judges and carries out moves on the 52-square Ludo track, building on the walking and square
 * lookups of RaceBoard. getMovablePieces() puts every die and token to canMove(), which leaves the
 * check square by square to canWalk(). updatePiece() then moves the token and pairs it where
 * blocks are held, and those pairs shape the next answers of canMove(), getPath() and canKill().
 * canKill() can be asked about a square before the move, while getKilledPiece() looks at the
 * token's present square and so belongs after updatePiece().
 */
#include "Models/Rules/LudoBoardHelper.h"

#include "Models/Match/PlayerInfo.h"

#include <algorithm>

namespace tavrun {
namespace {

/// Each seat's start square, and the one eight steps on.
constexpr std::array kSafeSquares{1, 9, 14, 22, 27, 35, 40, 48};

bool isSafe(int square)
{
    return std::ranges::find(kSafeSquares, square) != kSafeSquares.end();
}

} // namespace

LudoBoardHelper::LudoBoardHelper() : RaceBoard({.trackLength = 52, .columnLength = 5, .firstEntry = 51}) {}

// Tokens are paired only where this holds. On safe squares, in the columns and in rooms without
// blocks they stay single.
bool LudoBoardHelper::holdsBlocks(int square) const
{
    return canBlock && isTrack(square) && !isSafe(square);
}

// Does not look at canBlock, so a caller has to test that switch first, as canWalk() does.
bool LudoBoardHelper::isBlocked(const Piece* /*token*/, int square) const
{
    return piecesOn(square).size() >= 2 && !isSafe(square);
}

bool LudoBoardHelper::canMove(const Piece* token, int count, bool hasKilled) const
{
    // What stands on the start square does not matter, because it is a safe square and those are
    // never blocked.
    if (token->isHome()) {
        return count == DiceNumber::SIX;
    }
    if (token->isOnGoal()) {
        return false;
    }
    if (token->isSingle() || !holdsBlocks(token->getGlobalBoxIndex())) {
        return canWalk(*token, count, hasKilled);
    }
    // A block moves through its leader and at half speed: a 4 takes both tokens two squares on,
    // while a 3, or asking for the partner, gives false.
    return token->isMaster() && count % 2 == 0 && canWalk(*token, count / 2, hasKilled);
}

bool LudoBoardHelper::canWalk(const Piece& token, int steps, bool hasKilled) const
{
    const int seat = token.getIndex();
    const int entry = entrySquare(seat);
    int square = token.getGlobalBoxIndex();
    // Nothing stands in the way once a token turns into its column.
    while (isTrack(square) && (square != entry || !mayEnter(hasKilled))) {
        if (steps <= 0) {
            return true;
        }
        square = nextOnTrack(square);
        --steps;
        // The step has already been counted off, so 0 means that this square is the destination.
        // Squares before it only have to be free of a pair.
        if (canBlock && (steps == 0 ? !canLand(token, square) : isBlocked(&token, square))) {
            return false;
        }
    }
    // Reached at the entry or inside the column, where the steps left may end on the goal but not
    // go beyond it: with 3 to go, a 3 passes and a 4 does not.
    return steps <= stepsToGoal(seat, square);
}

bool LudoBoardHelper::canLand(const Piece& token, int square) const
{
    if (!token.isMaster()) {
        return !isBlocked(&token, square);
    }
    // A block may not join a token of its own seat on an unsafe square, as three would then stand
    // there. Two opponents do not stop it, since canKill() lets a block capture them.
    return isSafe(square) || countOfSeat(square, token.getIndex()) == 0;
}

Path LudoBoardHelper::getPath(const Piece* token, int count, bool hasKilled) const
{
    // Uses the same halving as canMove(), so that the squares shown match the move that was
    // allowed.
    const bool movesAsBlock = token->isMaster() && holdsBlocks(token->getGlobalBoxIndex()) && count % 2 == 0;
    return walk(*token, movesAsBlock ? count / 2 : count, mayEnter(hasKilled));
}

bool LudoBoardHelper::willRoundTrip(const Piece* token, int count, bool hasKilled) const
{
    const int square = token->getGlobalBoxIndex();
    if (mayEnter(hasKilled) || !isTrack(square)) {
        return false;
    }
    const int stepsToEntry = stepsBetween(square, entrySquare(token->getIndex()));
    return stepsToEntry == 0 || count > stepsToEntry + 1;
}

Moves LudoBoardHelper::getMovablePieces(const PlayerInfo* seat) const
{
    Moves movable;
    // Equal dice end up as one option, because allow() keeps one entry for each number of steps.
    for (const int die : seat->getRolls()) {
        for (int number = 0; number < kTokenCount; ++number) {
            const Piece* const token = seat->getPiece(number);
            if (canMove(token, die, seat->hasKilled())) {
                const bool laps = willRoundTrip(token, die, seat->hasKilled());
                movable.allow(number, die, laps ? MoveKind::MARKED : MoveKind::PLAIN);
            }
        }
    }
    return movable;
}

Piece* LudoBoardHelper::canKill(const Piece* token, int square) const
{
    if (isSafe(square)) {
        return nullptr;
    }
    const std::span<Piece* const> tokens = piecesOn(square);
    int opponents = 0;
    Piece* victim = nullptr;
    for (Piece* const other : tokens) {
        if (other->getIndex() != token->getIndex()) {
            ++opponents;
            // A partner is passed over in favour of its leader, since updatePiece() on the leader
            // takes the partner along.
            victim = other->isSlave() ? victim : other;
        }
    }
    // Only a block captures where two opponents stand. Without blocks, any crowd of three is left in peace.
    const bool captures = opponents >= 2 ? canBlock && token->isMaster() : canBlock || tokens.size() < 3;
    return captures ? victim : nullptr;
}

Piece* LudoBoardHelper::getKilledPiece(const Piece* token) const
{
    const int square = token->getGlobalBoxIndex();
    if (canKill(token, square) == nullptr) {
        return nullptr;
    }
    // The search cannot come up empty: canKill() has just found an opponent here that is not a
    // slave.
    return *std::ranges::find_if(piecesOn(square), [&](const Piece* other) {
        return other->getIndex() != token->getIndex() && !other->isSlave();
    });
}

void LudoBoardHelper::updatePiece(Piece* token, int square)
{
    lift(*token);
    // The partner is moved first, by a nested call that goes no deeper because the partner is not
    // a leader itself.
    if (canBlock && token->isMaster()) {
        updatePiece(token->getPair(), square);
    }
    // A leader that moves without its partner, as one of a pair that a server named in a room without blocks, leaves
    // it behind a single token.
    if (holdsBlocks(square)) {
        formBlock(*token, square);
    } else {
        token->unPair();
    }
    setPiece(token, square);
}

void LudoBoardHelper::formBlock(Piece& arriving, int square)
{
    for (Piece* const other : piecesOn(square)) {
        // Both must be single, so a token that already has a partner is not paired again.
        if (other->getIndex() == arriving.getIndex() && other->isSingle() && arriving.isSingle()) {
            arriving.setPair(other);
        }
    }
}

} // namespace tavrun
