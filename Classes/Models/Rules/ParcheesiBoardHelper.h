#pragma once

#include "Core/Values/FieldTable.h"
#include "Models/Rules/RaceBoard.h"

namespace tavrun {

/// The switches of a Parcheesi room, with the keys under which a custom room's data gives them.
struct ParcheesiRules {
    /// "CD": tokens of different seats may stand together on a safe square.
    bool sharedSafeSquares = true;
    /// "CB": two tokens on a safe square bar the way even if they belong to different seats.
    bool mixedBarriers = true;
    /// "FBCD": a double also forces a token away from one of another seat.
    bool doubleBreaksMixedBarriers = true;
    /// "RP": a third double costs the token moved last (0) or the one furthest along (any other number).
    int penalty = 0;
    /// The rules' switches as a room's "BR" carries them.
    static auto fields()
    {
        return std::tuple{field(&ParcheesiRules::sharedSafeSquares, "CD"), field(&ParcheesiRules::mixedBarriers, "CB"),
                          field(&ParcheesiRules::doubleBreaksMixedBarriers, "FBCD"),
                          field(&ParcheesiRules::penalty, "RP")};
    }
};

/// Parcheesi: two dice, a track of 68 squares, home columns of seven, and a five to leave home. Two tokens on a square
/// are a barrier, which nobody passes and which a double forces open.
class ParcheesiBoardHelper final : public RaceBoard {
public:
    explicit ParcheesiBoardHelper(const ParcheesiRules& roomRules);

    [[nodiscard]] bool mustKill() const override { return false; }
    [[nodiscard]] bool canMove(const Piece* token, int count, bool hasKilled) const override;
    [[nodiscard]] Path getPath(const Piece* token, int count, bool hasKilled) const override;
    [[nodiscard]] Moves getMovablePieces(const PlayerInfo* seat) const override;
    [[nodiscard]] Piece* canKill(const Piece* token, int square) const override;
    [[nodiscard]] Piece* getKilledPiece(const Piece* token) const override;
    [[nodiscard]] int getPunishedPieceIndex(const PlayerInfo* seat) const override;
    void updatePiece(Piece* token, int square) override;

    /// Whether the token may not stop on that square.
    [[nodiscard]] bool isBlocked(const Piece* token, int square) const;
    /// Whether it may pass that safe square without stopping.
    [[nodiscard]] bool canCross(const Piece* token, int square) const;

private:
    /// Up to `peacefulCrowd` tokens share a safe square, in a room that allows it.
    [[nodiscard]] Piece* victimOn(int square, const Piece& attacker, int peacefulCrowd) const;
    [[nodiscard]] Moves movesOutOfHome(const PlayerInfo& seat) const;
    [[nodiscard]] Moves movesOnBoard(const PlayerInfo& seat, Moves& lastResorts) const;
    [[nodiscard]] bool wouldRebuildBarrier(const PlayerInfo& seat, const Piece& token, int count) const;
    [[nodiscard]] bool mustBreakBarrier(const Piece& token) const;

    ParcheesiRules rules;
};

} // namespace tavrun
