// Undo on the own seat: the offer after a roll, the first-time question, the switch and the purchase.

#include "Controllers/Match/GameController.h"
#include "Controllers/PopupController.h"
#include "Controllers/UserController.h"
#include "Core/Globals.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Animation/Timeline.h"
#include "Engine/Scene/RadialProgress.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Models/Match/Game.h"
#include "Models/Match/PlayerInfo.h"
#include "Models/Player/User.h"
#include "Views/Kit/NamedChild.h"
#include "Views/Match/Seat/PlayerComponent.h"

namespace tavrun {
namespace {

constexpr float kOfferSeconds = 2.0f;
/// A roll that leaves less than this of the turn is not worth undoing.
constexpr int kUndoTimeMs = 8999;
// The undo button's tag holds whether an offer is open, and handleUndoPressed reads it there.
constexpr int kOfferOpen = 1;
constexpr int kOfferClosed = -1;
constexpr engine::Color kWhite{255, 255, 255};
constexpr engine::Color kGrey{166, 166, 166};
constexpr float kGreyScale = 0.8f;
constexpr float kGreySeconds = 0.2f;
constexpr int kGreyOpacity = 150;
constexpr float kUsableY = 4;

const NamedChild kToggleUndoText{PlayerComponent::kView, "activeMode/undoContainer", "toggleUndoText"};
const NamedChild kToggleCost{PlayerComponent::kView, "activeMode/undoContainer", "toggleCost"};
const NamedChild kHeading{PlayerComponent::kView, "activeMode/undoTooltip", "heading"};
const NamedChild kMessage{PlayerComponent::kView, "activeMode/undoTooltip", "message"};
const NamedChild kCheck{PlayerComponent::kView, "activeMode/undoTooltip/enableUndoBtn", "check"};

void show(engine::Node* node, bool visible)
{
    if (node != nullptr) {
        node->setVisible(visible);
    }
}

bool isOnlineMatch()
{
    const Game* match = GameController::sharedController()->getCurrentGame();
    return match != nullptr && match->getGameConfig()->isOnline();
}

} // namespace

// `remaining` is the time frozen when the roll began: 9000 ms passes, 8999 does not. completeRoll
// therefore asks before it resets the timer.
bool PlayerComponent::waitForUndo(const PlayerInfo& shown) const
{
    return isOnlineMatch() && !UserLocalStorage::getInstance()->isUndoDisabled() && isOwn() && shown.isHuman()
        && shown.canUndo() && shown.getUndoLeft() > 0 && remaining > kUndoTimeMs;
}

// Opens the offer for two seconds. The ring runs from 100 to 0 and its end calls hideUndo, so an
// offer that is left alone closes without an event.
void PlayerComponent::showUndo()
{
    toggleUndoTooltip(false);
    show(undoConfirm, false);
    show(undoContainer, true);
    toggleUndoTextDisplay(true);
    // Done once: the layout's sprite gives way to a progress ring with its picture, place and
    // scale. The sprite is read before it is removed, and its pointer is cleared because leaving
    // the parent may destroy it. The parent then keeps the ring alive, as undoRing is a plain
    // pointer.
    if (undoRing == nullptr && stencil != nullptr && stencil->parent() != nullptr) {
        auto ring = engine::makeRef<engine::RadialProgress>(stencil->picture());
        ring->setPosition(stencil->position());
        ring->setScale(stencil->scaleX(), stencil->scaleY());
        ring->setReversed(true);
        stencil->parent()->addChild(ring);
        stencil->removeFromParent();
        stencil = nullptr;
        undoRing = ring.get();
    }
    if (undoRing != nullptr) {
        undoRing->stopAllActions();
        undoRing->setVisible(true);
        undoRing->run(engine::actions::sequence(
            {engine::actions::progressFromTo(kOfferSeconds, 100, 0), engine::actions::call([this] { hideUndo(); })}));
    }
}

// Closes the offer but leaves the container in view, with the current price and count in an online
// match. The button greys when no undos are left or the match is not online; without a player its
// look and the labels stay as they were.
void PlayerComponent::hideUndo()
{
    if (undoRing != nullptr) {
        undoRing->stopAllActions();
        undoRing->setPercent(0);
    }
    if (const PlayerInfo* shown = player()) {
        if (isOnlineMatch()) {
            if (undoCost != nullptr) {
                undoCost->setLiteral(std::to_string(shown->getUndoCost()));
            }
            if (leftUndoCount != nullptr) {
                leftUndoCount->setLiteral(std::to_string(shown->getUndoLeft()));
            }
            if (shown->getUndoLeft() <= 0) {
                toggleUndoBtn(false);
            }
        } else {
            toggleUndoBtn(false);
        }
    }
    toggleUndoTextDisplay(false);
}

void PlayerComponent::toggleUndoTextDisplay(bool offerOpen)
{
    show(kToggleUndoText.in(undoContainer), offerOpen);
    show(kToggleCost.in(undoContainer), !offerOpen);
    if (undoButton != nullptr) {
        undoButton->setTag(offerOpen ? kOfferOpen : kOfferClosed);
    }
}

void PlayerComponent::toggleUndoBtn(bool usable)
{
    if (undoButton == nullptr) {
        return;
    }
    // A shrink that is still running would override the scale set below. Becoming usable takes
    // effect at once, while greying shrinks the button to 0.8 over 0.2 s.
    undoButton->stopAllActions();
    undoButton->setColor(usable ? kWhite : kGrey);
    undoButton->setOpacity(usable ? 255 : kGreyOpacity);
    if (usable) {
        undoButton->setScale(1);
    } else {
        undoButton->run(engine::actions::scaleTo(kGreySeconds, kGreyScale));
    }
    show(undoCost, usable);
    show(undoCostIcon, usable);
    undoButton->setY(usable ? kUsableY : 0);
}

// Draws the stored setting without changing it, so a new value must be stored before this call.
void PlayerComponent::toggleUndoAbility()
{
    const bool disabled = UserLocalStorage::getInstance()->isUndoDisabled();
    show(kCheck.in(undoAbilityBtn), !disabled);
    if (auto* heading = kHeading.in<engine::Text>(undoTooltip)) {
        heading->setText(disabled ? "UNDO_IS_OPTION_OFF" : "UNDO_DICE_ROLL");
    }
    if (auto* message = kMessage.in<engine::Text>(undoTooltip)) {
        message->setText(disabled ? "YOU_HAVE_DISABLED_UNDO_OPTION" : "UNDO_ROLL_MSG");
    }
    toggleUndoBtn(!disabled);
}

void PlayerComponent::toggleUndoTooltip(bool on)
{
    show(undoTooltip, on);
}

// Serves both the undo button and "yesUndoBtn". A confirmation skips the offer check, because the
// offer was closed when the question appeared.
void PlayerComponent::handleUndoPressed(engine::Widget* pressed)
{
    const bool isConfirmation = pressed->name() == "yesUndoBtn";
    const bool tooltipShown = undoTooltip != nullptr && undoTooltip->isVisible();
    if (!isConfirmation && (tooltipShown || pressed->tag() != kOfferOpen)) {
        // Outside an offer, or over the explanation, the button only shows or hides the explanation.
        toggleUndoTooltip(!tooltipShown);
        return;
    }
    UserLocalStorage& device = *UserLocalStorage::getInstance();
    if (isConfirmation) {
        device.increaseUndoFTUECount();
    } else if (device.getUndoFTUECount() <= 0) {
        hideUndo();
        show(undoConfirm, true);
        publish(board::UndoPressed{.seat = seat, .answer = board::UndoAnswer::QuestionShown});
        return;
    }
    const PlayerInfo* shown = player();
    User* signedIn = UserController::sharedController()->getCurrentUser();
    if (shown == nullptr || signedIn == nullptr) {
        return;
    }
    const int price = shown->getUndoCost();
    // A balance equal to the price is enough. Outside debug mode, 3 potions for a price of 5 open
    // the shop and leave before the charge, the event and the dice are reached.
    if (!Globals::isDebug() && signedIn->getPotions() < price) {
        PopupController::sharedController()->openShopPopup(ShopType::Gems, "NOT_ENOUGH_POTIONS");
        return;
    }
    signedIn->updatePotionCount(-price);
    toggleDice(false, true);
    publish(board::UndoPressed{.seat = seat});
    // Marks the old roll as gone: with diceLanded below diceCount, a setDice that comes during the
    // animation is stored and does not complete a roll.
    diceLanded = 0;
    firstDie = 0;
    secondDie = 0;
    if (timeline) {
        timeline->play(diceCount == 1 ? "undoAnim" : "undoDoubleAnim");
    }
    hideUndo();
    if (diceCount == 1) {
        updateRolledNumbers();
    }
    show(undoConfirm, false);
}

// Charges nothing and leaves the first-time count alone, so the question comes back at the next
// undo.
void PlayerComponent::declineUndo()
{
    show(undoConfirm, false);
    hideUndo();
    publish(board::UndoPressed{.seat = seat, .answer = board::UndoAnswer::Declined});
}

void PlayerComponent::undoAnimShown()
{
    // The bought undo ends in the new roll: the panel presses its own dice, which asks for the new values.
    pressDice();
    if (timeline) {
        timeline->rewind();
        timeline->pause();
    }
}

} // namespace tavrun
