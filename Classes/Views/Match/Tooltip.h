#pragma once

#include "Core/Values/DynamicValue.h"
#include "Models/Match/Board.h"
#include "Views/Kit/View.h"

namespace tavrun {

/// The move-number chooser: a bubble over a token that can move by more than one number, with a button for each. A tap
/// on a number tells the room controller which move to make; a tap anywhere else closes it. Its dismiss button covers
/// the screen and lies above every token and tap area, so while it is shown nothing else on the board takes a touch.
class Tooltip final : public Listening<engine::Node>, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"Tooltip", "tooltip.csb", "Classes/Views/Nodes/Tooltip"};

    /// At most this many numbers are shown.
    static constexpr int kMaxNumbers = 6;

    /// Null when its layout does not load.
    [[nodiscard]] static Tooltip* createFromCSB();
    void initChildren() { hide(); }

    /// Lays out and shows one number per option, in ascending order, keeping the bubble on screen.
    void show(int seat, int ownerSeat, int token, const DynamicValueIntKeyMap& options);
    void hide();
    /// The tutorial's pointing hand on the second number.
    void showHand();

    void onEnter() override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;
    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;

private:
    void setWidths(float numbersWidth);
    void keepOnScreen(float bodyWidth);
    [[nodiscard]] static bool isTutorialChoice();

    int seat = kNoSeat;
    int ownerSeat = kNoSeat;
    int token = kNoToken;

    engine::Button* dismissButton = nullptr;
    engine::Image* body = nullptr;
    engine::Image* background = nullptr;
    engine::Image* marque = nullptr;
    engine::Image* shadow = nullptr;
    engine::Button* touchGuard = nullptr;
    engine::Node* pointer = nullptr;
    engine::Sprite* mark = nullptr;
};

using TooltipReader = ViewReader<Tooltip>;

} // namespace tavrun
