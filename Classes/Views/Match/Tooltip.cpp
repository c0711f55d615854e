/*
 * Fills a reusable bubble with up to six number buttons, fits it to the screen and turns a tap
 * into one board event. show() keeps the seat, owner and token it was opened for, sizes the parts,
 * lays out the boxes and last of all shifts the bubble away from the screen's edge.
 * onButtonClicked() sends the kept values out again, with the number or as a dismissal, and then
 * hides the bubble. The position must be set before show(), which starts from it.
 */
#include "Views/Match/Tooltip.h"

#include "Controllers/Match/FtueController.h"
#include "Controllers/UserController.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Models/Match/BoardEvents.h"
#include "Models/Player/User.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Match/GuideHand.h"

namespace tavrun {
namespace {

constexpr auto kDismissName = "inverseButton";
/// The distance between two numbers, and the margins of the bubble's parts around them.
constexpr float kNumberPitch = 35;
constexpr float kBackgroundMargin = 10;
constexpr float kBodyMargin = 14;
constexpr float kShadowMargin = 5;

void setWidth(engine::Node* node, float width)
{
    if (node != nullptr) {
        node->setSize({width, node->size().height});
    }
}

// Boxes are named from 1 by their place in the bubble, not by the number they offer. Null when the
// layout has no such box.
engine::Node* numberBox(const engine::Node& chooser, int number)
{
    return chooser.child("box" + std::to_string(number));
}

} // namespace

Tooltip* Tooltip::createFromCSB()
{
    return loadView<Tooltip>();
}

void Tooltip::onEnter()
{
    Listening::onEnter();
    subscribe<board::ShowHandOnTooltip>(this, [this](const auto&) { showHand(); });
}

void Tooltip::show(int actingSeat, int owner, int tokenIndex, const DynamicValueIntKeyMap& options)
{
    std::vector<int> numbers;
    for (const auto& option : options) {
        numbers.push_back(option.first);
    }
    const int shown = std::min(static_cast<int>(numbers.size()), kMaxNumbers);
    // Five comes off the total once: three options give 35 * 3 - 5 = 100, and so a background of
    // 110, a body of 114 and a shadow of 105.
    const float numbersWidth = kNumberPitch * static_cast<float>(numbers.size()) - 5;
    seat = actingSeat;
    ownerSeat = owner;
    token = tokenIndex;
    setWidths(numbersWidth);

    for (int k = 1; k <= kMaxNumbers; ++k) {
        engine::Node* box = numberBox(*this, k);
        if (box == nullptr) {
            continue;
        }
        box->setVisible(k <= shown);
        if (k > shown) {
            continue;
        }
        const int number = numbers[static_cast<std::size_t>(k - 1)];
        // Centres the row on x = 0: three boxes stand at -35, 0 and 35, two at -17.5 and 17.5.
        box->setX(kNumberPitch / 2 * static_cast<float>(1 - shown) + kNumberPitch * static_cast<float>(k - 1));
        auto* button = box->find<engine::Widget>("btn");
        if (auto* text = box->find<engine::Text>("number")) {
            text->setLiteral(std::to_string(number));
        }
        if (button != nullptr) {
            // The tag carries the number to onButtonClicked(), which reads it back from the tapped
            // button.
            button->setTag(number);
            button->setEnabled(true);
        }
    }

    if (dismissButton != nullptr) {
        dismissButton->setEnabled(true);
        dismissButton->setVisible(true);
    }
    const engine::Color seatColour = ViewUtils::getFlatColorByIndex(actingSeat);
    if (background != nullptr) {
        background->setColor(seatColour);
    }
    if (mark != nullptr) {
        mark->setColor(seatColour);
    }
    setVisible(true);
    // An earlier keepOnScreen() may have left the pointer aside, and the coming one touches it
    // only when the bubble has to shift.
    if (pointer != nullptr) {
        pointer->setX(0);
    }
    keepOnScreen(numbersWidth + kBodyMargin);
}

void Tooltip::setWidths(float numbersWidth)
{
    setWidth(background, numbersWidth + kBackgroundMargin);
    setWidth(body, numbersWidth + kBodyMargin);
    setWidth(shadow, numbersWidth + kShadowMargin);
    // Takes the body's new size, so this must follow the body's own resizing.
    if (touchGuard != nullptr && body != nullptr) {
        touchGuard->setSize(body->size());
    }
}

// Compares in world coordinates, as the position is relative to the parent. A body of 114 has a
// half of 57, so a bubble at world x 20 shifts by 37, and its pointer goes to -37 to stay where
// the bubble was first placed.
void Tooltip::keepOnScreen(float bodyWidth)
{
    if (parent() == nullptr) {
        return;
    }
    const engine::Vec2 world = parent()->toWorld(position());
    const float half = bodyWidth / 2;
    const float screenWidth = kDesignSize.width;
    float shift = 0;
    if (world.x > screenWidth - half) {
        shift = screenWidth - half - world.x;
    } else if (world.x < half) {
        shift = half - world.x;
    }
    if (shift == 0) {
        return;
    }
    setPosition(parent()->toLocal({world.x + shift, world.y}));
    if (pointer != nullptr) {
        pointer->setX(-shift);
    }
}

// Also runs from initChildren(), and copes with parts that are missing. The kept seat, owner and
// token stay as they were until the next show().
void Tooltip::hide()
{
    if (dismissButton != nullptr) {
        dismissButton->setEnabled(false);
        dismissButton->setVisible(false);
    }
    for (int k = 1; k <= kMaxNumbers; ++k) {
        if (engine::Node* box = numberBox(*this, k)) {
            box->setVisible(false);
        }
    }
    setVisible(false);
}

// True only for a user at stage 0 while the control tutorial waits at ChooseNumber. Without a
// current user it is false, and the bubble can be dismissed.
bool Tooltip::isTutorialChoice()
{
    const User* user = UserController::sharedController()->getCurrentUser();
    return user != nullptr && user->getFtueStage() == 0
        && FtueController::sharedController()->getControlTuteStage() == FtueController::ControlTuteStage::ChooseNumber;
}

void Tooltip::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    if (button->name() != kDismissName) {
        publish(board::ToolTipSelected{.seat = seat, .owner = ownerSeat, .token = token, .number = button->tag()});
        hide();
        return;
    }
    // In the tutorial the player must pick a number.
    if (isTutorialChoice()) {
        publish(board::TuteMessageChange{"SELECT_ANY_NUM"});
        return;
    }
    publish(board::HideToolTip{.seat = seat, .owner = ownerSeat, .token = token});
    hide();
}

void Tooltip::showHand()
{
    engine::Node* box = numberBox(*this, 2);
    engine::Node* spot = box != nullptr ? box->child("dark") : nullptr;
    GuideHand* hand = FtueController::sharedController()->getGuideHand();
    if (spot == nullptr || hand == nullptr) {
        return;
    }
    // Keeps the hand alive between leaving its old parent and joining the new one, when no parent
    // holds it.
    const engine::Ref<GuideHand> kept = hand;
    hand->removeFromParent(engine::Cleanup::Keep);
    spot->parent()->addChild(hand);
    hand->setPosition(spot->position());
    hand->show();
}

bool Tooltip::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    const MemberBinding offered{kView, name, node};
    return offered.bind("inverseBtn", dismissButton) || offered.bind("baseTop", body)
        || offered.bind("back", background) || offered.bind("marque", marque) || offered.bind("baseShadow", shadow)
        || offered.bind("markque", mark) || offered.bind("pointer", pointer)
        || offered.bind("swallowButton", touchGuard);
}

} // namespace tavrun
