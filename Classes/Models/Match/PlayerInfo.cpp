/*
 * Runs one seat through a match, from a stored map to its turns and back into a map. `init` resets
 * the turn, reads the fields and then places the tokens; `serialize` writes the same layout.
 * Within a turn, `turnStart` permits a roll, the `roll` and `setRoll` forms fill the list of
 * unplayed dice, `useRoll` and `undo` take from it, and `turnOver` empties it. Moves and questions
 * about squares go to `boardHelper`, and `updatePiece` turns the outcome of a move into the seat's
 * state.
 */
#include "Models/Match/PlayerInfo.h"

#include "Core/Values/Amounts.h"
#include "Core/Values/ValueReading.h"
#include "Models/Match/Messages/RoomData.h"
#include "Models/Match/Numbers.h"
#include "Models/Rules/BoardHelper.h"

#include <algorithm>

namespace tavrun {
namespace {

/// This many sixes, or doubles, in a row are forfeited.
constexpr int kLongestStreak = 3;

/// None at all if one of them is no face of a die: the rules would walk that many squares.
std::vector<int> toDice(const DynamicValueList& values)
{
    std::vector<int> dice(values.size());
    std::ranges::transform(values, dice.begin(), &DynamicValue::asInt);
    return std::ranges::all_of(dice, isDieFace) ? dice : std::vector<int>{};
}

DynamicValueMap serializeToken(const Piece& token)
{
    msg::StoredToken stored{.square = token.getGlobalBoxIndex()};
    if (token.isMaster()) {
        // Written from 1, so token 0 is stored as 1 and `placeToken` can read a missing partner as
        // 0.
        stored.partner = token.getPair()->getPieceIndex() + 1;
    }
    if (token.getArrivalOrder() > 0) {
        stored.arrivalOrder = token.getArrivalOrder();
    }
    return writeFields(stored);
}

} // namespace

void PlayerInfo::init(int seatIndex, const DynamicValueMap& seat)
{
    setIndex(seatIndex);
    // This comes before the fields are read, because it sets the state to waiting and the missed
    // turns to 0, which would wipe out the stored values.
    turnOver(true);
    // Room for a whole streak of two dice, so that no roll needs more.
    rolls.reserve(2 * kLongestStreak);

    readFields(*this, seat);
    for (Piece& token : pieces) {
        if (const DynamicValue& stored = seat[kTokens][std::to_string(token.getPieceIndex())]; stored.isMap()) {
            placeToken(token, stored.asValueMap());
        }
    }
    // A pair shares a box out of the yard. Tokens apart that a server calls a pair would move as one, and the board
    // would hide the second.
    for (Piece& token : pieces) {
        // Pairs are checked only once every token is placed: if token 0 names token 2 as its
        // partner, token 2 has not yet reached its own square when the two are joined.
        const int square = token.getGlobalBoxIndex();
        if (token.isMaster() && (square == kHomeSquare || token.getPair()->getGlobalBoxIndex() != square)) {
            token.unPair();
        }
    }
}

// Leaves the token where it is, unpaired, when the square is not one for this seat. The index must
// therefore be set first.
void PlayerInfo::placeToken(Piece& token, const DynamicValueMap& map)
{
    const auto stored = readFields<msg::StoredToken>(map);
    const int square = stored.square;
    if (!boardHelper->isSquareFor(index, square)) {
        return;
    }
    // A master drags its partner along, so tokens that led each other would never come to rest.
    const int partnerNumber = stored.partner.value_or(0);
    Piece* const partner = partnerNumber > 0 ? getPiece(partnerNumber - 1) : nullptr;
    // If token 0 already leads token 2, a map in which token 2 names token 0 is ignored here, as
    // neither is single any more.
    if (partner != nullptr && partner != &token && partner->isSingle() && token.isSingle()) {
        token.setPair(partner);
    }
    // A missing order keeps the present one, and a negative one becomes 0, which `serializeToken`
    // leaves out.
    token.setArrivalOrder(std::max(stored.arrivalOrder.value_or(token.getArrivalOrder()), 0));
    boardHelper->setPiece(&token, square);
}

DynamicValueMap PlayerInfo::serialize() const
{
    DynamicValueMap tokens;
    for (const Piece& token : pieces) {
        tokens[std::to_string(token.getPieceIndex())] = serializeToken(token);
    }
    DynamicValueMap seat = writeFields(*this);
    seat[kTokens] = std::move(tokens);
    return seat;
}

void PlayerInfo::setIndex(int seatIndex)
{
    index = seatIndex;
    for (Piece& token : pieces) {
        token.setIndex(seatIndex);
        // A box keeps its tokens in seat order, so a token out there is put back in its place among them.
        if (boardHelper != nullptr && !token.isHome() && !token.isOnGoal()) {
            boardHelper->setPiece(&token, token.getGlobalBoxIndex());
        }
    }
}

// Clears no dice or streaks, so it relies on an earlier `turnOver`. For a seat that has finished
// or left, the state stays as it is and the answer is true.
bool PlayerInfo::turnStart()
{
    mayUndo = true;
    canRoll = true;
    ++roundsPlayed;
    enterTurnState(PlayerState::ON_TURN);
    return isGameOver();
}

// `timeUp` passes false so that its count of missed turns survives. The last number and the noted
// positions are kept as well.
void PlayerInfo::turnOver(bool resetMissedTurns)
{
    if (resetMissedTurns) {
        turnMissed = 0;
    }
    consecutiveSix = 0;
    consecutiveDouble = 0;
    canRoll = false;
    mayUndo = false;
    undoneThisTurn = false;
    rolls.clear();
    rollStart.clear();
    preRolls.clear();
    enterTurnState(PlayerState::WAITING);
}

// Finished, left and playing for the partner outlast a turn; a passing state such as captured is
// overwritten here.
void PlayerInfo::enterTurnState(PlayerState turnState)
{
    if (!isGameOver() && !isPlayingPartner()) {
        state = turnState;
    }
}

void PlayerInfo::timeUp()
{
    turnMissed = cappedSum(turnMissed, 1);
    turnOver(false);
}

// Sets the state directly, so that even a finished seat becomes one that has left. The tokens go
// home through the board rules, not through `updatePiece`, which would change the state and the
// last moved token.
void PlayerInfo::leave()
{
    state = PlayerState::LEFT;
    for (Piece& token : pieces) {
        boardHelper->updatePiece(&token, kHomeSquare);
    }
}

int PlayerInfo::roll(int value)
{
    rolls.push_back(value);
    offerUndo();
    consecutiveSix = value == DiceNumber::SIX ? cappedSum(consecutiveSix, 1) : 0;
    canRoll = value == DiceNumber::SIX && consecutiveSix < kLongestStreak;
    if (consecutiveSix >= kLongestStreak) {
        // Removes the forfeited sixes from the end. Some may have been played already: with one of
        // three used, the list holds two, and the minimum keeps the new size from wrapping below
        // zero.
        rolls.resize(rolls.size() - std::min<std::size_t>(rolls.size(), kLongestStreak));
    }
    lastNum = value;
    return value;
}

void PlayerInfo::roll(int first, int second)
{
    rolls.insert(rolls.end(), {first, second});
    offerUndo();
    // The streak is updated before `canRoll` reads it: a first 4-4 makes it 1 and allows another
    // roll, a third double makes it 3 and does not.
    consecutiveDouble = first == second ? cappedSum(consecutiveDouble, 1) : 0;
    canRoll = first == second && consecutiveDouble < kLongestStreak;
    if (consecutiveDouble >= kLongestStreak) {
        rolls.clear();
    }
    notePositions();
}

void PlayerInfo::offerUndo()
{
    // The roll that replaces an undone one is final.
    mayUndo = !undoneThisTurn;
    // Cleared here, so a further roll of the same turn, such as one that a six earns, can be
    // undone again.
    undoneThisTurn = false;
}

void PlayerInfo::setRoll(std::vector<int> values)
{
    rolls = std::move(values);
    notePositions();
}

void PlayerInfo::setRoll(std::initializer_list<int> values)
{
    rolls.assign(values);
    notePositions();
}

// Unlike the two forms above, this one leaves the noted positions alone.
void PlayerInfo::setRoll(const DynamicValueList& values)
{
    rolls = toDice(values);
}

void PlayerInfo::setRollStart(const DynamicValueList& values)
{
    rollStart = toDice(values);
}

bool PlayerInfo::hasRoll(int value) const
{
    return std::ranges::find(rolls, value) != rolls.end();
}

void PlayerInfo::useRoll(int value)
{
    if (const auto die = std::ranges::find(rolls, value); die != rolls.end()) {
        // Removes one die only: using a 4 from {4, 4} leaves {4}.
        rolls.erase(die);
    } else {
        rolls.clear();
    }
}

bool PlayerInfo::hasRolledConsecutive() const
{
    // Reads the streaks and not the dice, so it still holds after `roll` has dropped the forfeited
    // ones.
    return consecutiveSix >= kLongestStreak || consecutiveDouble >= kLongestStreak;
}

void PlayerInfo::updatePreRoll(const DynamicValueList& values)
{
    preRolls = toDice(values);
}

std::vector<int> PlayerInfo::getPreRoll(int count)
{
    if ((count != 1 && count != 2) || std::ssize(preRolls) < count) {
        return {};
    }
    std::vector<int> taken(preRolls.begin(), preRolls.begin() + count);
    // Taken dice are removed so that they are not dealt twice: taking two from {5, 2, 6} answers
    // {5, 2} and leaves {6}.
    preRolls.erase(preRolls.begin(), preRolls.begin() + count);
    return taken;
}

void PlayerInfo::undo(int diceCount)
{
    undoCount = cappedSum(undoCount, 1);
    // Undoing the 3 of {6, 3} leaves {6}, with 6 as the last number. A roll of two dice, or a lone
    // die, empties the list and leaves the last number unchanged.
    if (diceCount == 1 && rolls.size() > 1) {
        rolls.pop_back();
        lastNum = rolls.front();
    } else {
        rolls.clear();
    }
    canRoll = true;
    undoneThisTurn = true;
    mayUndo = false;
    // With the dice rolled ahead gone too, `getPreRoll` gives none until `updatePreRoll` brings
    // new ones.
    preRolls.clear();
}

std::array<Piece*, kTokenCount> PlayerInfo::getPieces()
{
    return {&pieces[0], &pieces[1], &pieces[2], &pieces[3]};
}

Piece* PlayerInfo::getPiece(int token)
{
    return isTokenIndex(token) ? &pieces[static_cast<std::size_t>(token)] : nullptr;
}

const Piece* PlayerInfo::getPiece(int token) const
{
    return isTokenIndex(token) ? &pieces[static_cast<std::size_t>(token)] : nullptr;
}

bool PlayerInfo::updatePiece(int token, int square)
{
    Piece* const piece = getPiece(token);
    if (piece == nullptr) {
        return false;
    }
    boardHelper->updatePiece(piece, square);
    // Asked after the move, since it concerns the square just reached. A capture takes precedence
    // over an arrival at the goal.
    if (boardHelper->getKilledPiece(piece) != nullptr) {
        state = PlayerState::CAPTURED;
        kills = cappedSum(kills, 1);
    } else if (piece->isOnGoal()) {
        // The count includes the token that has just arrived, so it is at least 1. `maxGoal`
        // starts at 0 and must be set before then, or the seat would never count as finished.
        const bool isDone = std::ranges::count_if(pieces, &Piece::isOnGoal) == maxGoal;
        state = isDone ? PlayerState::FINISHED : PlayerState::REACHED_GOAL;
    }
    if (!piece->isHome()) {
        lastMovedPiece = token + 1;
    }
    return piece->isHome();
}

Moves PlayerInfo::movablePieces(int steps) const
{
    if (steps == 0) {
        return boardHelper->getMovablePieces(this);
    }
    Moves movable;
    for (const Piece& token : pieces) {
        if (boardHelper->canMove(&token, steps, false)) {
            movable.allow(token.getPieceIndex(), steps, MoveKind::BONUS);
        }
    }
    return movable;
}

DynamicValueIntKeyMap PlayerInfo::getMovablePieces(int steps) const
{
    return movablePieces(steps).toValue();
}

DynamicValueList PlayerInfo::getPath(int token, int steps) const
{
    const Piece* const piece = getPiece(token);
    return piece != nullptr ? toValue(boardHelper->getPath(piece, steps, hasKilled())) : DynamicValueList();
}

int PlayerInfo::getPunishedPieceIndex() const
{
    return boardHelper->getPunishedPieceIndex(this);
}

// Replaces the whole record. Token numbers out of range and squares that the rules deny this seat
// are dropped, and a token listed twice on a square is kept once.
void PlayerInfo::setPosTokenMap(const DynamicValueMap& tokensBySquare)
{
    posTokenMap.clear();
    for (const auto& [key, tokens] : tokensBySquare) {
        const int square = numberOfKey(key);
        for (const DynamicValue& token : tokens.asValueVector()) {
            if (isTokenIndex(token.asInt()) && boardHelper->isSquareFor(index, square)) {
                posTokenMap[square].insert(token.asInt());
            }
        }
    }
}

// A snapshot: later moves do not alter it. Tokens that share a square share an entry, so four in
// the yard give a single one.
void PlayerInfo::notePositions()
{
    posTokenMap.clear();
    for (const Piece& token : pieces) {
        posTokenMap[token.getGlobalBoxIndex()].insert(token.getPieceIndex());
    }
}

} // namespace tavrun
