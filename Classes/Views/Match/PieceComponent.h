#pragma once

#include "Core/Values/DynamicValue.h"
#include "Models/Match/Board.h"
#include "Views/Kit/View.h"

namespace tavrun {

/// One token on a race board: its chip, the button that chooses it and a badge, the move counter, that shows "2" on a
/// Ludo pair, the steps left of a Parcheesi bonus move, or the numbers that a highlighted Parcheesi token offers. The
/// board lays it out; it keeps only who it is and, while it is highlighted, who may choose it and how far.
class PieceComponent final : public Listening<engine::Node>, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"PieceComponent", "pieceComponent.csb",
                                           "Classes/Views/Nodes/PieceComponent"};

    /// Sharing a box, alone or at home, and moving.
    [[nodiscard]] static constexpr float getMinScale() { return 0.7f; }
    [[nodiscard]] static constexpr float getNormalScale() { return 0.85f; }
    [[nodiscard]] static constexpr float getHighlightScale() { return 1.0f; }

    void initChildren();

    void setIndex(int seat, int token);
    /// The seat whose token this is.
    [[nodiscard]] int getPlayerIndex() const { return ownerSeat; }
    [[nodiscard]] int getPieceIndex() const { return token; }
    /// The seat that may choose it while it is highlighted; not its owner in a team room whose player has finished.
    void setPlayerIndex(int seat) { actingSeat = seat; }
    [[nodiscard]] bool isSelectable() const { return actingSeat != kNoSeat; }

    /// Steps → `MoveKind`.
    void setOptions(const DynamicValueIntKeyMap& offered) { options = offered; }
    [[nodiscard]] bool hasPartnered() const { return partnered; }
    void updatePartner(bool sharesBox) { partnered = sharesBox; }

    void highLight(bool enable, bool showOptions);
    void unHighLight();
    /// Shows it as a Ludo pair; the doubled mark survives highlighting.
    void toggleDoubledView(bool on);
    void updateMoveCounter(int steps);
    /// The option numbers on the badge, in ascending order.
    void showSmallTooltip();
    void hideSmallTooltip();
    void hideMoveCounter();

    /// Tells the room controller that its owner's token was chosen. The Parcheesi tap areas reach it too.
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;
    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;

    /// Null until `initChildren`.
    [[nodiscard]] engine::Widget* getButton() const { return button; }

private:
    void showBadge(bool on);

    int ownerSeat = kNoSeat;
    int actingSeat = kNoSeat;
    int token = kNoToken;
    bool partnered = false;
    bool doubled = false;
    DynamicValueIntKeyMap options;

    engine::Image* shine = nullptr;
    engine::Image* shadow = nullptr;
    engine::Node* smallTooltip = nullptr;
    engine::Text* moveCounter = nullptr;
    engine::Widget* button = nullptr;
};

using PieceComponentReader = ViewReader<PieceComponent>;

} // namespace tavrun
