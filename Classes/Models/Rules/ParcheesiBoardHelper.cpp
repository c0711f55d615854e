/*
 * Judges moves on the 68-square Parcheesi track, where two tokens together can bar the way.
 * getMovablePieces() puts leaving home before everything else, then gathers the ordinary moves,
 * holds back those that would rebuild a barrier, and on a double narrows the rest to tokens that
 * have to open one. Stopping on a square and passing over it are separate questions, answered by
 * isBlocked() and canCross() under the room's rules. updatePiece() maintains the arrival orders
 * from which victimOn() picks who must leave a shared safe square.
 */
#include "Models/Rules/ParcheesiBoardHelper.h"

#include "Core/Values/Amounts.h"
#include "Models/Match/PlayerInfo.h"

#include <algorithm>

namespace tavrun {
namespace {

/// Each seat's start square, and those seven and twelve steps on.
constexpr std::array kSafeSquares{1, 8, 13, 18, 25, 30, 35, 42, 47, 52, 59, 64};
constexpr int kStepsOutOfHome = 5;
constexpr int kBarrierSize = 2;

bool isSafe(int square)
{
    return std::ranges::find(kSafeSquares, square) != kSafeSquares.end();
}

Moves onlyMove(int token, MoveKind kind)
{
    Moves movable;
    movable.allow(token, kStepsOutOfHome, kind);
    return movable;
}

} // namespace

ParcheesiBoardHelper::ParcheesiBoardHelper(const ParcheesiRules& roomRules)
    : RaceBoard({.trackLength = 68, .columnLength = 7, .firstEntry = 64}), rules(roomRules)
{
}

bool ParcheesiBoardHelper::isBlocked(const Piece* token, int square) const
{
    const auto crowd = std::ssize(piecesOn(square));
    // An empty square is open to all. On an unsafe one two tokens close it, whoever they belong
    // to, while a lone token can be joined or captured.
    if (crowd == 0 || !isSafe(square)) {
        return crowd >= kBarrierSize;
    }
    const int seat = token->getIndex();
    const bool leavesHome = token->isHome() && square == getStartPos(seat);
    if (crowd >= kBarrierSize) {
        // A full safe square opens only to a token coming out onto its own start, in a room with
        // shared squares, and not if both tokens there are of its seat. With one of its own and
        // one opponent the count is 1, so it may come out.
        return !(rules.sharedSafeSquares && leavesHome) || countOfSeat(square, seat) == kBarrierSize;
    }
    // A lone token closes a safe square only where sharing is off, and then only to another seat's
    // token that is not leaving home.
    return !rules.sharedSafeSquares && !leavesHome && countOfSeat(square, seat) == 0;
}

bool ParcheesiBoardHelper::canCross(const Piece* /*token*/, int square) const
{
    const std::span<Piece* const> tokens = piecesOn(square);
    // The two seats are compared only after the size is known to be two, which keeps both indexes
    // valid. Without mixed barriers, two tokens of different seats can be passed.
    return tokens.size() != kBarrierSize || (!rules.mixedBarriers && tokens[0]->getIndex() != tokens[1]->getIndex());
}

bool ParcheesiBoardHelper::canMove(const Piece* token, int count, bool /*hasKilled*/) const
{
    const int seat = token->getIndex();
    if (token->isHome()) {
        return count == kStepsOutOfHome && !isBlocked(token, getStartPos(seat));
    }
    if (token->isOnGoal()) {
        return false;
    }
    const int entry = entrySquare(seat);
    int square = token->getGlobalBoxIndex();
    // Nothing stands in the way once a token turns into its column.
    while (isTrack(square) && square != entry) {
        if (count <= 0) {
            return true;
        }
        square = nextOnTrack(square);
        --count;
        // The step is already counted off, so a count above 0 means passing through. From square 6
        // with a 3, square 7 is put to isBlocked(), the safe square 8 to canCross(), and the
        // destination 9 to isBlocked() again.
        if (count > 0 && isSafe(square) ? !canCross(token, square) : isBlocked(token, square)) {
            return false;
        }
    }
    return count <= stepsToGoal(seat, square);
}

Path ParcheesiBoardHelper::getPath(const Piece* token, int count, bool /*hasKilled*/) const
{
    return walk(*token, count, true);
}

Piece* ParcheesiBoardHelper::canKill(const Piece* token, int square) const
{
    // Asked before the move: one token on a shared safe square can take company, but with two
    // there the newcomer would be a third, so an opponent has to go.
    return victimOn(square, *token, 1);
}

Piece* ParcheesiBoardHelper::getKilledPiece(const Piece* token) const
{
    // Asked after the move, when the token itself is part of the crowd, so the peaceful number is
    // two instead of one.
    return victimOn(token->getGlobalBoxIndex(), *token, 2);
}

Piece* ParcheesiBoardHelper::victimOn(int square, const Piece& attacker, int peacefulCrowd) const
{
    const std::span<Piece* const> tokens = piecesOn(square);
    const bool isShared = rules.sharedSafeSquares && isSafe(square);
    if (isShared && std::ssize(tokens) <= peacefulCrowd) {
        return nullptr;
    }
    // On a shared square the latest to arrive has to make room.
    Piece* victim = nullptr;
    // Elsewhere the first opponent found is the victim. On a shared square the search goes on for
    // the highest arrival order. Tokens of the attacker's own seat are never chosen.
    for (Piece* const other : tokens) {
        if (other->getIndex() != attacker.getIndex()
            && (victim == nullptr || (isShared && other->getArrivalOrder() > victim->getArrivalOrder()))) {
            victim = other;
        }
    }
    return victim;
}

void ParcheesiBoardHelper::updatePiece(Piece* token, int square)
{
    lift(*token);
    // Has to run before setPiece(), while the token still names the square it is leaving. All who
    // stay drop by one, so their order among themselves is unchanged.
    for (Piece* const staying : piecesOn(token->getGlobalBoxIndex())) {
        staying->setArrivalOrder(staying->getArrivalOrder() - 1);
    }
    setPiece(token, square);
    if (token->getState() == PieceState::BOARD) {
        // The count includes the newcomer, so the second token on a square gets 2 and ranks as the
        // latest.
        token->setArrivalOrder(static_cast<int>(piecesOn(square).size()));
    }
}

Moves ParcheesiBoardHelper::getMovablePieces(const PlayerInfo* seat) const
{
    // While a token can come out of home, no other move is offered, whatever the dice allow.
    if (Moves leavingHome = movesOutOfHome(*seat); !leavingHome.empty()) {
        return leavingHome;
    }
    Moves lastResorts;
    Moves movable = movesOnBoard(*seat, lastResorts);
    // Moves that would rebuild a barrier are offered only when nothing else can be played.
    if (movable.empty()) {
        return lastResorts;
    }

    Moves forced;
    const std::vector<int>& dice = seat->getRolls();
    // On a double, barrier tokens that can move become the only choice. If none of them can, the
    // ordinary moves stand. Either die serves as the number of steps, since they are equal.
    if (dice.size() == 2 && dice[0] == dice[1]) {
        for (int number = 0; number < kTokenCount; ++number) {
            if (movable.allows(number) && mustBreakBarrier(*seat->getPiece(number))) {
                forced.allow(number, dice[0], MoveKind::MARKED);
            }
        }
    }
    return forced.empty() ? movable : forced;
}

/// A token that can leave home has to, so there is one such move at most.
Moves ParcheesiBoardHelper::movesOutOfHome(const PlayerInfo& seat) const
{
    const std::vector<int>& dice = seat.getRolls();
    const bool byOneDie = seat.hasRoll(kStepsOutOfHome);
    // The sum counts only while both dice are unused, as with a 2 and a 3. A single five takes
    // precedence, so the other die is kept.
    const bool byBothDice = dice.size() == 2 && cappedSum(dice[0], dice[1]) == kStepsOutOfHome;
    for (int number = 0; number < kTokenCount && (byOneDie || byBothDice); ++number) {
        if (const Piece* const token = seat.getPiece(number);
            token->isHome() && canMove(token, kStepsOutOfHome, false)) {
            return onlyMove(number, byOneDie ? MoveKind::PLAIN : MoveKind::BOTH_DICE);
        }
    }
    return {};
}

/// A token that could rebuild the barrier it stood in goes among the `lastResorts`, with its options so far.
Moves ParcheesiBoardHelper::movesOnBoard(const PlayerInfo& seat, Moves& lastResorts) const
{
    Moves movable;
    for (const int die : seat.getRolls()) {
        for (int number = 0; number < kTokenCount; ++number) {
            const Piece& token = *seat.getPiece(number);
            if (!canMove(&token, die, false)) {
                continue;
            }
            movable.allow(number, die, MoveKind::PLAIN);
            // The token's options move over together. A later die that rebuilds nothing lists the
            // token in movable again, with that option alone.
            if (wouldRebuildBarrier(seat, token, die)) {
                movable.moveTo(lastResorts, number);
            }
        }
    }
    return movable;
}

// Looks for a token that shared this square in the seat's position map and now stands exactly
// `count` steps ahead. If two stood on 20 and one has gone on to 24, a 4 for the other would bring
// them together again.
bool ParcheesiBoardHelper::wouldRebuildBarrier(const PlayerInfo& seat, const Piece& token, int count) const
{
    const int square = token.getGlobalBoxIndex();
    const auto atRoll = seat.getPosTokenMap().find(square);
    if (!isTrack(square) || atRoll == seat.getPosTokenMap().end() || atRoll->second.size() < kBarrierSize) {
        return false;
    }
    return std::ranges::any_of(atRoll->second, [&](int number) {
        return number != token.getPieceIndex()
            && stepsBetween(square, seat.getPiece(number)->getGlobalBoxIndex()) == count;
    });
}

bool ParcheesiBoardHelper::mustBreakBarrier(const Piece& token) const
{
    const std::span<Piece* const> tokens = piecesOn(token.getGlobalBoxIndex());
    // Barriers inside a home column do not count, so a double forces nothing open there.
    if (!isTrack(token.getGlobalBoxIndex()) || tokens.size() != kBarrierSize) {
        return false;
    }
    // Of a seat's own two, the lower number goes.
    return tokens[0]->getIndex() == tokens[1]->getIndex() ? tokens[0] == &token : rules.doubleBreaksMixedBarriers;
}

int ParcheesiBoardHelper::getPunishedPieceIndex(const PlayerInfo* seat) const
{
    const Piece* punished = nullptr;
    for (int number = 0; number < kTokenCount; ++number) {
        const Piece* const token = seat->getPiece(number);
        // Tokens at home, in their column or on the goal are exempt, so the answer can be kNoToken
        // even when one of them was the last to move.
        if (!isTrack(token->getGlobalBoxIndex())) {
            continue;
        }
        const bool isLeading = punished == nullptr || getDistance(token) > getDistance(punished);
        // The last moved token is numbered from 1, hence the added one. For the leading token the
        // comparison is strict, so of two equally far along the lower number is punished.
        if (rules.penalty == 0 ? number + 1 == seat->getLastMovedPiece() : isLeading) {
            punished = token;
        }
    }
    return punished != nullptr ? punished->getPieceIndex() : kNoToken;
}

} // namespace tavrun
