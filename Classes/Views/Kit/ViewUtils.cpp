/*
 * Helpers that views share: a registry that ties buttons to handlers, spinners and labels, the
 * sums that fit popups and the lobby logo to the screen, and a few messages. `addButtonListener`
 * wires a button, its touches arrive at the static `buttonTouchEvent`, which finds the handler by
 * the sender, and `removeAllListenerByTarget` unwires all buttons of one target. The small node
 * helpers accept null, so a layout without some child shows less instead of crashing.
 */
#include "Views/Kit/ViewUtils.h"

#include "Controllers/SoundController.h"
#include "Core/Language/LocalizedString.h"
#include "Core/Names/Buttons.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Text.h"
#include "Views/Kit/Listening.h"
#include "Views/Kit/PopupLayer.h"
#include "Views/Kit/PressFeedback.h"

#include <algorithm>

namespace tavrun {
namespace {

using namespace engine::actions;
using engine::Node;
using engine::Widget;

constexpr engine::Color kBusyTint{145, 145, 145};
constexpr float kQuickTurnSeconds = 0.9f;
constexpr float kSlowTurnSeconds = 1.5f;
// A full turn in degrees, so each repeat ends where it began; its negative turns the other way.
constexpr float kClockwise = 360;
constexpr float kFocusMarginPixels = 80;
constexpr int kRewardPortions = 10;
constexpr int kGiftAcceptedReward = 3;
constexpr int kMissesThatEndAGame = 3;
constexpr float kScreenshotRestSeconds = 2;
// The lobby's cards and bottom bar as the layout has them, its top bar, and the logo between them at full size.
constexpr float kLobbyMenusHeight = 290;
constexpr float kLobbyTopBarHeight = 80;
constexpr float kLogoHeight = 120;
constexpr float kSmallestLogoScale = 0.6f;
/// Kept free above and below a logo at full size.
constexpr float kLogoMargin = 15;

template <typename T = Node>
T* childOf(const Node* node, std::string_view name)
{
    // Passes null on, so calls can be nested without a check between them.
    return node != nullptr ? node->child<T>(name) : nullptr;
}

void setVisible(Node* node, bool visible)
{
    if (node != nullptr) {
        node->setVisible(visible);
    }
}

void stop(Node* node)
{
    if (node != nullptr) {
        node->stopAllActions();
    }
}

void turnForever(Node* node, float seconds, float degrees)
{
    if (node != nullptr) {
        // Without this, starting a spinner twice would run two rotations at once and turn it
        // faster. It also ends any other action on the node.
        node->stopAllActions();
        node->run(forever(rotateBy(seconds, degrees)));
    }
}

float screenHeightInUnits()
{
    const engine::Size frame = engine::stage().frameSize();
    // Scales the frame so that its width equals the design's. If the design were 500 wide, a frame
    // of 1000 by 2000 would have 2 pixels to the unit and be 1000 units high.
    return frame.height / (frame.width / kDesignSize.width);
}

float roomAboveLobbyMenus()
{
    // A screen 800 units high leaves 800 - 290 - 80 = 430. The result is negative on a screen
    // lower than the menus and the bar together.
    return screenHeightInUnits() - kLobbyMenusHeight - kLobbyTopBarHeight;
}

} // namespace

ViewUtils::ViewUtils() = default;
ViewUtils::~ViewUtils() = default;

void ViewUtils::addButtonListener(Widget* button, ButtonHandler handler, const ListeningNode* target)
{
    if (button != nullptr) {
        button->setTouchHandler(&ViewUtils::buttonTouchEvent);
        // Wiring the same button again replaces its handler.
        listeners[button] = std::move(handler);
        // The list holds a reference to the button, which keeps the pointer used as key in
        // `listeners` valid until the target is removed. `target` must not be null when there is a
        // button.
        buttonsByTarget[target->listeningNode()].emplace_back(button);
    }
}

void ViewUtils::addListenerToButtons(Node* parent, const DynamicValueList& names, const ButtonHandler& handler,
                                     const ListeningNode* target)
{
    for (const DynamicValue& name : names) {
        // A name without a child gives null, which `addButtonListener` ignores, so the other
        // buttons are still wired. Each button gets its own copy of the handler.
        getInstance()->addButtonListener(childOf<Widget>(parent, name.asString()), handler, target);
    }
}

void ViewUtils::removeAllListenerByTarget(const Node* target)
{
    // Taking the list out of the map makes a second call for the same target do nothing.
    if (const auto entry = buttonsByTarget.extract(target)) {
        for (const engine::Ref<Widget>& button : entry.mapped()) {
            button->setTouchable(false);
            listeners.erase(button.get());
        }
    }
}

void ViewUtils::buttonTouchEvent(Widget* sender, engine::TouchPhase phase)
{
    // A button may outlive the registry that wired it, by a full reload.
    const ViewUtils* registry = existing();
    // The feedback comes first in the condition, so that a button without a registered handler
    // still dims and recovers under the finger.
    if (!showPressFeedback(*sender, phase) || registry == nullptr || !registry->listeners.contains(sender)) {
        return;
    }
    // A copy, because the handler may remove its own target's listeners and so destroy the stored
    // one while it runs.
    const ButtonHandler handler = registry->listeners.at(sender);
    SoundController::sharedController()->playSound("press.mp3");
    if (handler) {
        handler(sender, CustomButtonEvent::Click);
    }
    // The state is no longer Open, so another Ended without a new Began is not taken for a click.
    setPressState(*sender, PressState::Handled);
}

void ViewUtils::setButtonState(Widget* button, bool enabled)
{
    if (button != nullptr) {
        button->setEnabled(enabled);
        button->setColor(enabled ? engine::kWhite : kDisabledTint);
    }
}

// While busy, the button is disabled and `color` gives way to the busy tint; the call that ends
// the wait has to pass the colour again. Only the child "base" is tinted, and the children may be
// missing.
void ViewUtils::setButtonState(Widget* button, engine::Color color, bool busy)
{
    if (button == nullptr) {
        return;
    }
    button->setEnabled(!busy);
    setVisible(button->child("spinner"), busy);
    if (busy) {
        spinMe(button->child("spinner"));
    }
    if (Node* base = button->child("base")) {
        base->setColor(busy ? kBusyTint : color);
    }
}

void ViewUtils::toggleButtonView(Node* button, bool open)
{
    setVisible(childOf(button, "open"), open);
    setVisible(childOf(button, "closed"), !open);
}

void ViewUtils::toggleSignInView(Node* tooltip, bool signedIn)
{
    setVisible(childOf(tooltip, "signInView"), signedIn);
    setVisible(childOf(tooltip, "signOutView"), !signedIn);
}

bool ViewUtils::isButtonOpen(const Node* button)
{
    const Node* open = childOf(button, "open");
    // A button without an "open" child counts as closed.
    return open != nullptr && open->isVisible();
}

engine::Sprite* ViewUtils::getActivitySpinner()
{
    engine::Sprite* spinner = engine::Sprite::withFrame("activity.png");
    if (spinner != nullptr) {
        // The name under which `startSpinnerWithSpinNode` finds it, once it is a child of the spin
        // node.
        spinner->setName("spinnerSmall");
    }
    return spinner;
}

void ViewUtils::startSpinner(Node* holder)
{
    startSpinnerWithSpinNode(childOf(holder, "spinnerNode"));
}

void ViewUtils::stopSpinner(Node* holder)
{
    stopSpinnerWithSpinNode(childOf(holder, "spinnerNode"));
}

void ViewUtils::startSpinnerWithSpinNode(Node* spinNode)
{
    setVisible(spinNode, true);
    // The two parts turn at the same speed in opposite directions.
    turnForever(childOf(spinNode, "spinnerLarge"), kSlowTurnSeconds, kClockwise);
    turnForever(childOf(spinNode, "spinnerSmall"), kSlowTurnSeconds, -kClockwise);
}

void ViewUtils::stopSpinnerWithSpinNode(Node* spinNode)
{
    setVisible(spinNode, false);
    stop(childOf(spinNode, "spinnerLarge"));
    stop(childOf(spinNode, "spinnerSmall"));
}

void ViewUtils::spinMe(Node* node)
{
    turnForever(node, kQuickTurnSeconds, -kClockwise);
}

void ViewUtils::spinSlowly(Node* node)
{
    turnForever(node, kSlowTurnSeconds, kClockwise);
}

std::string ViewUtils::getLocalizedString(std::string_view key)
{
    return LocalizedString::create(key);
}

std::string ViewUtils::setLocalizedString(std::string_view key, const Globals::Tokens& tokens)
{
    return LocalizedString::withTokens(key, tokens);
}

std::string ViewUtils::getLanguageIntial()
{
    return LocalizedString::getLanguageInitial();
}

void ViewUtils::findAndSetText(Node* node, std::string_view childName, std::string_view text)
{
    if (auto* label = childOf<engine::Text>(node, childName)) {
        label->setText(text);
    }
}

void ViewUtils::setValueToLabel(Node* node, std::string_view key, const DynamicValueMap& values)
{
    // The key serves twice: as the name of the label and as the key of its value.
    findAndSetText(node, key, values.get(key).asString());
}

engine::Size ViewUtils::getLabelSize(float fontSize, std::string_view text, float height, float width)
{
    engine::TextStyle style;
    style.size = fontSize;
    style.wrapWidth = width;
    engine::TextBlock label;
    label.setStyle(style);
    label.setText(text);
    // A positive width or height is returned as given, and only the other is measured. With width
    // 200 and height 0, the text wraps at 200 and the height is that of the wrapped text.
    return {width > 0 ? width : label.size().width, height > 0 ? height : label.size().height};
}

engine::Size ViewUtils::getNodeSize(const Node* node)
{
    // Measures the child named "size", not the node itself; without that child the answer is a
    // default size.
    const Node* measure = childOf(node, "size");
    return measure != nullptr ? measure->size() : engine::Size{};
}

void ViewUtils::focusWidget(PopupLayer* popup)
{
    const Node* focus = childOf(popup, "focusWidget");
    // Without the child, the popup keeps its position and scale.
    if (focus == nullptr) {
        return;
    }
    // Moves the popup so that the child comes to mid-screen: on a screen of 1000 units, with the
    // popup at 0 and the child at 400, the popup goes to 100. The shift is added to the current
    // position, so a second call would add it again.
    popup->setY(popup->position().y + screenHeightInUnits() / 2 - focus->position().y);
    const float framePixels = engine::stage().frameSize().height;
    if (focus->size().height > framePixels) {
        popup->setPopupScale((framePixels - kFocusMarginPixels) / focus->size().height);
    }
}

void ViewUtils::autoPositionCloseButton(Node* node)
{
    if (Node* button = childOf(node, Buttons::CLOSE_POPUP_BTN)) {
        const engine::Size screen = engine::stage().visibleSize();
        // Leaves the button's own width and height between its position and the top right corner.
        button->setPosition({screen.width - button->size().width, screen.height - button->size().height});
    }
}

ViewUtils::LogoInfo ViewUtils::getInfoForLogo(float menusGrowth)
{
    const float room = roomAboveLobbyMenus() - menusGrowth;
    // The second value is the middle of the room left above the menus. On a screen of 800 units
    // without growth, the room is 430, so the scale is capped at 1 and the middle is 290 + 215 =
    // 505. A growth of 334 leaves 96, which gives a scale of 0.8 and a middle of 672.
    return {std::clamp(room / kLogoHeight, kSmallestLogoScale, 1.0f), kLobbyMenusHeight + menusGrowth + room / 2};
}

float ViewUtils::getSpareRoomAboveMenus(bool withLogo)
{
    // A logo takes 120 + 2 * 15 = 150, so a room of 430 leaves 280; a shortage gives 0 rather than
    // a negative height.
    return std::max(roomAboveLobbyMenus() - (withLogo ? kLogoHeight + 2 * kLogoMargin : 0), 0.0f);
}

IslandType ViewUtils::getIslandType(std::string_view buttonName)
{
    constexpr std::array kButtons{Buttons::ISLAND_1_BTN, Buttons::ISLAND_2_BTN, Buttons::ISLAND_3_BTN};
    const auto* const button = std::find(kButtons.begin(), kButtons.end(), buttonName);
    // The position in the array plus 1 is cast to the island, so the order of the buttons must
    // follow the enum's values from 1 up. An unknown name gives None.
    return button != kButtons.end() ? static_cast<IslandType>(button - kButtons.begin() + 1) : IslandType::None;
}

int ViewUtils::getIslandWordLength(IslandType island)
{
    return wordLengthOf(island);
}

std::string ViewUtils::getIslandName(IslandType island)
{
    const int length = getIslandWordLength(island);
    // A length of 5 gives "5 Letter Island"; a length of 0 or less gives an empty name.
    return length > 0 ? std::to_string(length) + " Letter Island" : "";
}

DynamicValueList ViewUtils::getRewardSplitCount(int total)
{
    DynamicValueList portions;
    // Shares the total over at most ten portions that add up to it, the smaller ones first: 25
    // gives five of 2, then five of 3. A total below ten gives that many ones, and zero or less
    // gives an empty list. The last slot takes all that remains, so the division never meets zero
    // slots.
    for (int remaining = total, slots = kRewardPortions; remaining > 0; --slots) {
        const int portion = std::max(remaining / slots, 1);
        portions.emplace_back(portion);
        remaining -= portion;
    }
    return portions;
}

std::string ViewUtils::getSpecialRewardMessage(const DynamicValueMap& reward)
{
    // Any other reward, or one whose bonus is not a string, gets an empty message.
    if (!reward["bonus"].isString() || reward["type"] != DynamicValue(kGiftAcceptedReward)) {
        return "";
    }
    std::string acceptors = reward["name"].asString();
    // The count includes the friend who is named: 1 shows the name alone, 2 adds " and 1 other",
    // and 5 adds " and 4 others".
    if (const int count = reward["count"].asInt(); count > 1) {
        acceptors += " and " + std::to_string(count - 1) + (count == 2 ? " other" : " others");
    }
    // The bonus is a reward's text, whose final blank would stand before the sentence's own sign.
    std::string bonus = reward["bonus"].asString();
    if (bonus.ends_with(' ')) {
        bonus.pop_back();
    }
    return setLocalizedString("GIFT_ACCEPT_REWARD_MSG", {{"%ACCEPTORS%", acceptors}, {"%AMOUNT%", bonus}});
}

std::string ViewUtils::getTurnMissMessage(int misses, bool isOpponent)
{
    std::string message = isOpponent ? "Opponent missed " : "You missed ";
    message += std::to_string(misses) + (misses < 2 ? " turn. " : " turns. ");
    // The warning is for the player alone, and is dropped at the third miss, when it would come
    // too late. The text spells out the number, so it must change together with the constant.
    if (misses != kMissesThatEndAGame && !isOpponent) {
        message += "3 misses will end your game.";
    }
    return message;
}

void ViewUtils::triggerScreenshotSharing(Widget* button, Node* /*node*/, ScreenshotHandler onSaved)
{
    engine::stage().captureNextFrame("parchisi_zarn_" + std::to_string(Globals::secondNow()) + ".png",
                                     std::move(onSaved));
    if (button != nullptr) {
        setButtonState(button, false);
        // The wait is an action of the button itself, so stopping the button's actions before it
        // ends would leave the button disabled.
        button->run(after(kScreenshotRestSeconds, [button] { setButtonState(button, true); }));
    }
}

} // namespace tavrun
