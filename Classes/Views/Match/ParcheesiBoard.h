#pragma once

#include "Views/Match/GameBoard.h"

namespace tavrun {

/// The Parcheesi board: seats anticlockwise from the own seat's corner, two dice, barriers of two tokens, bonus moves
/// of 10 and 20 whose steps count down on the token, and the punishment of a third double. Tokens that share a box, or
/// stand on neighbouring ones, get tap areas that reach away from each other, so each can be tapped.
class ParcheesiBoard final : public GameBoard {
public:
    static constexpr ViewDeclaration kView{"ParcheesiBoard", "parcheesiBoard.csb", kBindings.sourcePath};

    /// Null when its layout does not load.
    [[nodiscard]] static ParcheesiBoard* createFromCSB();

    void initChildren() override;
    void onEnter() override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

    /// A track box counted from the own seat's start box; 75 - (box mod 7) for the yard, home columns and goal.
    [[nodiscard]] static int getRelativeBoxIndex(int box);
    /// The seat whose tokens the tap areas shown serve, or -1.
    [[nodiscard]] int getSelectorSeat() const { return selectorSeat; }

protected:
    void putHighlighters(PieceComponent* view, int token, int box) override;
    void updateBoxLocalZOrders() override;
    void moveTokenImplement(int seat, int ownerSeat, int token, const DynamicValueList& path, int number) override;
    void resizePieceSet(const BoardHelper::Pieces& tokens, int box, engine::Vec2 offset) override;
    [[nodiscard]] bool showOptionsOnTokens() const override { return true; }
    engine::Vec2 updateBlockade(bool on, int box) override;
    [[nodiscard]] Location getPlayerNodeLocation(int seat, int ownSeat) const override;
    [[nodiscard]] engine::Vec2 getPlayerSeatingPosition(int seat, int ownSeat) const override;
    [[nodiscard]] bool isAntiClockwise() const override { return true; }
    void startGameImplement() override;
    void tooltipHiddenImplement(const board::HideToolTip& offer) override;
    void updatePieceStack(int /*seat*/, int /*box*/) override {}
    void toggleBlocker(int /*seat*/, bool /*on*/) override {}
    void removeAllBlockade() override;
    void showTapAreaSelectors(const DynamicValueIntKeyMap& moves, int ownerSeat) override;
    void hideTapAreaSelectors() override;

private:
    void endMove(int seat, int ownerSeat, int token, int number, int lastBox, int lastTag);
    void showRewardDice(const board::ShowRewardDice& reward);
    void punish(const board::Punish& punishment);
    /// Two movable tokens on one box: each area reaches away from the other.
    void setDoublePiecesTapArea(const BoardHelper::Pieces& tokens, int box, bool flip);
    void setPositionOfAltSelector(int token, engine::Vec2 world, engine::Vec2 anchor);
    [[nodiscard]] engine::Vec2 worldPositionOf(const Piece& token) const;

    std::array<engine::Widget*, kTokenCount> selectors{};
    engine::Node* selectorHolder = nullptr;
    int selectorSeat = kNoSeat;
};

using ParcheesiBoardReader = ViewReader<ParcheesiBoard>;

} // namespace tavrun
