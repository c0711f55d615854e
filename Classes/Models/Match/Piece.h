#pragma once

#include "Models/Match/Board.h"
#include "Models/Match/MatchTypes.h"

namespace tavrun {

/// One of a seat's four tokens. It holds data only: its seat owns it, and the board rules move it.
class Piece {
public:
    explicit Piece(int number) : pieceIndex(number) {}
    Piece(const Piece&) = delete;
    Piece& operator=(const Piece&) = delete;

    [[nodiscard]] PieceState getState() const { return state; }
    void setState(PieceState newState) { state = newState; }
    [[nodiscard]] bool isHome() const { return state == PieceState::HOME; }
    [[nodiscard]] bool isOnGoal() const { return state == PieceState::GOAL; }

    /// The square it stands on.
    [[nodiscard]] int getGlobalBoxIndex() const { return globalBoxIndex; }
    void setGlobalBoxIndex(int square) { globalBoxIndex = square; }
    /// The seat it belongs to.
    [[nodiscard]] int getIndex() const { return index; }
    void setIndex(int seat) { index = seat; }
    /// Its number within that seat, from 0.
    [[nodiscard]] int getPieceIndex() const { return pieceIndex; }
    void setPieceIndex(int number) { pieceIndex = number; }
    /// Parcheesi only: the latest token to arrive on a square has the highest.
    [[nodiscard]] int getArrivalOrder() const { return arrivalOrder; }
    void setArrivalOrder(int order) { arrivalOrder = order; }

    /// Makes this token lead `other` in a Ludo block. Only the master knows its partner.
    void setPair(Piece* other);
    void unPair();
    [[nodiscard]] Piece* getPair() const { return pair; }
    [[nodiscard]] bool isPaired() const { return pair != nullptr; }
    [[nodiscard]] bool isMaster() const { return isPaired(); }
    [[nodiscard]] bool isSlave() const { return slave; }
    void setSlave(bool isLed) { slave = isLed; }
    /// It neither leads nor trails.
    [[nodiscard]] bool isSingle() const { return !isMaster() && !slave; }

private:
    PieceState state = PieceState::HOME;
    int globalBoxIndex = kHomeSquare;
    int index = kNoSeat;
    int pieceIndex;
    int arrivalOrder = 0;
    Piece* pair = nullptr;
    bool slave = false;
};

} // namespace tavrun
