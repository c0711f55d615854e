#pragma once

#include "Views/Match/GameBoard.h"

namespace tavrun {

/// The Ludo board: seats clockwise from the own seat's corner, one die, pairs of tokens that move as one and show a
/// "2", and the must-kill marks on the home columns. Its tokens on a shared box stand in a row 3 apart.
class LudoBoard final : public GameBoard {
public:
    static constexpr ViewDeclaration kView{"LudoBoard", "ludoBoard.csb", kBindings.sourcePath};

    /// Null when its layout does not load.
    [[nodiscard]] static LudoBoard* createFromCSB();

    void initChildren() override;
    void onEnter() override;

    [[nodiscard]] static engine::Color getBoxColor(int box);

protected:
    void putHighlighters(PieceComponent* view, int token, int box) override;
    void updateBoxLocalZOrders() override;
    void moveTokenImplement(int seat, int ownerSeat, int token, const DynamicValueList& path, int number) override;
    void resizePieceSet(const BoardHelper::Pieces& tokens, int box, engine::Vec2 offset) override;
    [[nodiscard]] bool showOptionsOnTokens() const override { return false; }
    engine::Vec2 updateBlockade(bool on, int box) override;
    [[nodiscard]] Location getPlayerNodeLocation(int seat, int ownSeat) const override;
    [[nodiscard]] engine::Vec2 getPlayerSeatingPosition(int seat, int ownSeat) const override;
    [[nodiscard]] bool isAntiClockwise() const override { return false; }
    void startGameImplement() override;
    void tooltipHiddenImplement(const board::HideToolTip& /*offer*/) override {}
    void updatePieceStack(int seat, int box) override;
    void toggleBlocker(int seat, bool on) override;
    void removeAllBlockade() override;
    void showTapAreaSelectors(const DynamicValueIntKeyMap& /*moves*/, int /*ownerSeat*/) override {}
    void hideTapAreaSelectors() override {}

private:
    void resizePieces(BoardHelper::Pieces tokens, int box);
    /// Stands the tokens in a row across the screen, in this order, the last on top.
    void lineUp(const BoardHelper::Pieces& tokens, int box);
    void endMove(int seat, int ownerSeat, int token, int number, int lastBox, int lastTag);
};

using LudoBoardReader = ViewReader<LudoBoard>;

} // namespace tavrun
