#pragma once

#include "Models/Match/Board.h"
#include "Models/Rules/Moves.h"

#include <map>
#include <vector>

namespace tavrun {

class Piece;
class PlayerInfo;

/// The rule book of one match. It knows the board's geometry and which token stands where, judges moves and hands out
/// the ranks. It owns no token, so a token must be sent home before it is destroyed, unless the board is cleared.
class BoardHelper {
public:
    /// The tokens on one square, by seat and then by number.
    using Pieces = std::vector<Piece*>;
    /// The occupied squares. Home and goal are never among them.
    using BoardMap = std::map<int, Pieces>;

    virtual ~BoardHelper() = default;

    /// `hasKilled` tells whether the token's seat has captured in this match.
    [[nodiscard]] virtual bool canMove(const Piece* token, int count, bool hasKilled) const = 0;
    /// The squares of a move, its destination last.
    [[nodiscard]] virtual Path getPath(const Piece* token, int count, bool hasKilled) const = 0;
    /// For the dice that the seat has not used.
    [[nodiscard]] virtual Moves getMovablePieces(const PlayerInfo* seat) const = 0;
    /// What the token would capture by moving to that square, or null.
    [[nodiscard]] virtual Piece* canKill(const Piece* token, int square) const = 0;
    /// What the token has captured on the square it has just moved to, or null.
    [[nodiscard]] virtual Piece* getKilledPiece(const Piece* token) const = 0;
    /// The token that a third double sends home, or -1.
    [[nodiscard]] virtual int getPunishedPieceIndex(const PlayerInfo* seat) const = 0;
    /// Whether a seat has to capture before its tokens may enter their home column.
    [[nodiscard]] virtual bool mustKill() const = 0;

    [[nodiscard]] virtual int getStartPos(int seat) const = 0;
    /// How far along the track the token is: 1 on its start square.
    [[nodiscard]] virtual int getDistance(const Piece* token) const = 0;
    /// Whether a token of that seat can ever stand there: at home, on the track, in its own column or on the goal.
    [[nodiscard]] virtual bool isSquareFor(int seat, int square) const = 0;

    /// Moves a token, legal or not.
    virtual void updatePiece(Piece* token, int square) = 0;
    /// Places a token that is not on the board yet, or puts one that is back in order among the tokens of its square.
    virtual void setPiece(Piece* token, int square) = 0;
    /// Forgets every token. The ranks stay.
    virtual void clear() = 0;
    [[nodiscard]] virtual Pieces getAllPieceAtPosition(int square) const = 0;
    [[nodiscard]] virtual BoardMap getBoardMap() const = 0;

    /// The rank for the next seat to finish. Taking it leaves the next lower one.
    virtual int getTopRank(bool take) = 0;
    /// The rank for the next seat to drop out. Taking it leaves the next higher one.
    virtual int getLastRank(bool take) = 0;
    virtual void setTopRank(int rank) = 0;
    virtual void setLastRank(int rank) = 0;
};

} // namespace tavrun
