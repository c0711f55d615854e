#pragma once

#include "Models/Rules/RaceBoard.h"

namespace tavrun {

/// Ludo: one die, a track of 52 squares, home columns of five, and a six to leave home. A room may add blocks (two
/// tokens of a seat that meet move as one, at half speed, and bar the way) and the duty to capture before going in.
class LudoBoardHelper final : public RaceBoard {
public:
    LudoBoardHelper();

    void setCanBlock(bool on) { canBlock = on; }
    void setMustKill(bool on) { killRequired = on; }
    [[nodiscard]] bool mustKill() const override { return killRequired; }

    [[nodiscard]] bool canMove(const Piece* token, int count, bool hasKilled) const override;
    [[nodiscard]] Path getPath(const Piece* token, int count, bool hasKilled) const override;
    [[nodiscard]] Moves getMovablePieces(const PlayerInfo* seat) const override;
    [[nodiscard]] Piece* canKill(const Piece* token, int square) const override;
    [[nodiscard]] Piece* getKilledPiece(const Piece* token) const override;
    [[nodiscard]] int getPunishedPieceIndex(const PlayerInfo* /*seat*/) const override { return kNoToken; }
    void updatePiece(Piece* token, int square) override;

    /// Two tokens bar any square but a safe one, whoever they belong to and whoever comes.
    [[nodiscard]] bool isBlocked(const Piece* token, int square) const;
    /// Whether the move takes the token past its home column, for want of a capture.
    [[nodiscard]] bool willRoundTrip(const Piece* token, int count, bool hasKilled) const;

private:
    [[nodiscard]] bool mayEnter(bool hasKilled) const { return hasKilled || !killRequired; }
    [[nodiscard]] bool holdsBlocks(int square) const;
    [[nodiscard]] bool canWalk(const Piece& token, int steps, bool hasKilled) const;
    [[nodiscard]] bool canLand(const Piece& token, int square) const;
    void formBlock(Piece& arriving, int square);

    bool canBlock = false;
    bool killRequired = false;
};

} // namespace tavrun
