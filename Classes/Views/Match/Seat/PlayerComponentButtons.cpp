// The seat panel's speech bubble and what its buttons do.

#include "Controllers/Bots/LudoBot.h"
#include "Controllers/Bots/ParcheesiBot.h"
#include "Controllers/Match/GameController.h"
#include "Controllers/PopupController.h"
#include "Core/Config/ConfigController.h"
#include "Core/Names/Protocol.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Models/Match/Game.h"
#include "Models/Match/Messages/GameMessages.h"
#include "Models/Match/PlayerInfo.h"
#include "Views/Kit/NamedChild.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Match/Seat/PlayerComponent.h"

namespace tavrun {
namespace {

constexpr float kPopSeconds = 0.5f;
constexpr float kPopScale = 0.2f;
// Counted from the moment the bubble appears, so the 0.5 s pop is part of it: about 3.5 s remain
// at full size.
constexpr float kBubbleSeconds = 4.0f;
constexpr float kStartOffset = 30;
constexpr float kShadowDrop = 2;
constexpr float kChatFontSize = 10;
// Ten less than kBubbleWidth, so wrapped chat lines stay narrower than the background behind them.
constexpr float kChatWrap = 80;
constexpr float kBubbleWidth = 90;
constexpr float kChatMargin = 20;
constexpr engine::Size kEmojiBubble{64, 48};
constexpr float kAutoSpinSeconds = 0.9f;
constexpr float kAutoPointerY = 28;
constexpr float kAutoBounce = 5;
constexpr float kBounceSeconds = 0.25f;

const NamedChild kBackground{PlayerComponent::kView, "activeMode/speechHolder/speechContainer", "background"};
const NamedChild kAutoPointer{PlayerComponent::kView, "activeMode/autoToggleBtn", "autoPointer"};
const NamedChild kAutoSpinner{PlayerComponent::kView, "activeMode/autoToggleBtn", "spinner"};

} // namespace

// Lays the bubble out for the current corner and hides it, so a bubble still showing when this
// runs disappears. It also sets speechStart, from which animSpeechBox slides the bubble in, so it
// has to run again whenever the corner changes.
void PlayerComponent::updateSpeechPosition()
{
    if (speechContainer == nullptr) {
        return;
    }
    // The bubble's tail points at the picture from the board's side; the text inside reads the right way round.
    const float x = corner == Location::BottomLeft || corner == Location::TopLeft ? 1.0f : -1.0f;
    const float y = isTopCorner() ? -1.0f : 1.0f;
    speechContainer->setScale(x, y);
    // The mirroring is applied a second time to the contents and cancels out: in the top right
    // corner the container has scale (-1, -1), and -1 times -1 gives upright, unmirrored text.
    for (engine::Node* inside : {static_cast<engine::Node*>(targetEmoji), static_cast<engine::Node*>(targetChat)}) {
        if (inside != nullptr) {
            inside->setScale(x, y);
        }
    }
    // The slide starts 30 above the resting point in a top corner and 30 below it in a bottom one,
    // and ends at (0, 0).
    speechStart = {0, isTopCorner() ? kStartOffset : -kStartOffset};
    if (engine::Node* background = kBackground.in(speechContainer); background != nullptr && backShadow != nullptr) {
        backShadow->setPosition(
            {background->position().x, background->position().y + (isTopCorner() ? kShadowDrop : -kShadowDrop)});
    }
    speechContainer->setVisible(false);
}

// Pops up whatever the bubble currently holds; callers set its contents and size first. Scale and
// slide run on the container's parent, because the container's own scale carries the corner's
// mirroring and must not be animated.
void PlayerComponent::animSpeechBox()
{
    engine::Node* holder = speechContainer != nullptr ? speechContainer->parent() : nullptr;
    if (holder == nullptr) {
        return;
    }
    using namespace engine::actions;
    // This also cancels the hide timer of an earlier bubble, which runs on the same node. Without
    // it, a message sent 3 s after another would vanish after 1 s.
    holder->stopAllActions();
    holder->setScale(kPopScale);
    holder->setPosition(speechStart);
    speechContainer->setVisible(true);
    holder->run(scaleTo(kPopSeconds, 1.0f, engine::Ease::BackOut));
    holder->run(moveTo(kPopSeconds, {0, 0}, engine::Ease::BackOut));
    // The three actions are started separately and run side by side; in a sequence the hide would
    // come later.
    holder->run(after(kBubbleSeconds, [bubble = speechContainer] { bubble->setVisible(false); }));
}

// Sizes the bubble to the wrapped text, then pops it up. The width is fixed and only the height
// grows: text measured 24 high gives a background of 90 by 44.
void PlayerComponent::showChatMessage(std::string_view text)
{
    engine::Node* background = kBackground.in(speechContainer);
    if (targetChat == nullptr || background == nullptr) {
        return;
    }
    if (targetEmoji != nullptr) {
        targetEmoji->setVisible(false);
    }
    targetChat->setVisible(true);
    // The height is measured with the constants above, not read from targetChat, so the label's
    // font size and wrapping have to agree with them.
    const engine::Size area = ViewUtils::getLabelSize(kChatFontSize, text, 0, kChatWrap);
    targetChat->setLiteral(text);
    background->setSize({kBubbleWidth, area.height + kChatMargin});
    if (backShadow != nullptr) {
        backShadow->setSize(background->size());
    }
    // Raises the text by half the new background height: for text 24 high, 12 + 10 = 22 above the
    // background's position.
    targetChat->setY(background->position().y + area.height / 2 + kChatMargin / 2);
    animSpeechBox();
}

// Kind 0 is an emoji picture, kind 1 a phrase in the player's language, and other kinds the same
// sort of phrase in English. Phrases are handed to showChatMessage, which makes the chat label
// hidden here visible again.
void PlayerComponent::showTaunt(int kind, int id)
{
    const bool isEmoji = kind == 0;
    const DynamicValueMap& entry =
        ConfigController::getInstance()->getTauntConfigById(isEmoji ? "emoji" : "taunt", std::to_string(id));
    const std::string key = isEmoji ? "image" : kind == 1 ? ViewUtils::getLanguageIntial() + "_text" : "en_text";
    if (targetChat != nullptr) {
        targetChat->setVisible(false);
    }
    const auto found = entry.find(key);
    if (found == entry.end()) {
        animSpeechBox();
        return;
    }
    if (targetEmoji != nullptr) {
        targetEmoji->setVisible(false);
    }
    if (!isEmoji) {
        showChatMessage(found->second.asString());
        return;
    }
    if (engine::Node* background = kBackground.in(speechContainer)) {
        background->setSize(kEmojiBubble);
        if (backShadow != nullptr) {
            backShadow->setSize(kEmojiBubble);
        }
    }
    if (targetEmoji != nullptr) {
        if (engine::Picture::hasFrame(found->second.asString())) {
            targetEmoji->setFrame(found->second.asString());
        }
        targetEmoji->setVisible(true);
    }
    animSpeechBox();
}

// Buttons are told apart by bound pointer or by node name. A bound member that is null matches
// nothing, since a null button has already been turned away.
void PlayerComponent::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    if (button == nullptr) {
        return;
    }
    const std::string& name = button->name();
    if (name == "diceButton") {
        // Dice presses and both undo answers count only while the turn timer runs, so a tap that
        // arrives after the turn has ended is dropped.
        if (running) {
            pressDice();
        }
    } else if (button == openProfileBtn) {
        // On an offline table the picture offers to remove the player instead of opening a
        // profile.
        if (offline) {
            askToRemovePlayer();
        } else {
            PopupController::sharedController()->openPlayerInfoPopup(userId);
        }
    } else if (name == "lifelineBtn") {
        const Game* match = GameController::sharedController()->getCurrentGame();
        const int allowed = match != nullptr ? match->getMaxTurnMisses() : 0;
        showNote("Turn Miss", ViewUtils::setLocalizedString("WARN_TURN_MISS", {{"%COUNT%", std::to_string(allowed)}}));
    } else if (name == "inviteBtn") {
        PopupController::sharedController()->openFriendListPopup(
            FriendListPopupType::SeatInvite, ViewUtils::getLocalizedString("INVITE_FRIENDS_MESSAGE"));
    } else if (button == undoButton) {
        handleUndoPressed(button);
    } else if (name == "yesUndoBtn") {
        if (running) {
            handleUndoPressed(button);
        }
    } else if (name == "closeTooltipBtn") {
        toggleUndoTooltip(false);
    } else if (name == "noUndoBtn") {
        if (running) {
            declineUndo();
        }
    } else if (name == "enableUndoBtn") {
        UserLocalStorage::getInstance()->setUndo(!UserLocalStorage::getInstance()->isUndoDisabled());
        toggleUndoAbility();
    } else if (button == autoToggleBtn) {
        askServerToPlay();
    } else if (button == teamName) {
        showNote("TEAMS", "TEAM_UP_RULES_1");
    } else if (button == diceSharing) {
        showNote("DICE_SHARING", "TEAM_UP_DICE_SHARE");
    }
}

// Shows or hides the auto-play badge. Either way it ends the waiting state that askServerToPlay
// leaves behind, by hiding the spinner and, when the badge is shown, enabling the button again.
void PlayerComponent::toggleAuto(bool on)
{
    if (autoToggleBtn == nullptr) {
        return;
    }
    if (engine::Node* turning = kAutoSpinner.in(autoToggleBtn)) {
        turning->setVisible(false);
    }
    autoToggleBtn->setVisible(on);
    engine::Node* pointer = kAutoPointer.in(autoToggleBtn);
    if (on) {
        autoToggleBtn->setEnabled(true);
        if (pointer != nullptr) {
            pointer->setVisible(true);
            pointer->stopAllActions();
            // The bounce is made of relative moves, so a restart in mid-bounce would shift the
            // pointer for good unless it first returns to its base height. Each cycle goes from 28
            // to 33 and back in half a second.
            pointer->setY(kAutoPointerY);
            pointer->run(engine::actions::forever(engine::actions::sequence(
                {engine::actions::moveBy(kBounceSeconds, {0, kAutoBounce}, engine::Ease::BackOut),
                 engine::actions::moveBy(kBounceSeconds, {0, -kAutoBounce}, engine::Ease::BackOut)})));
        }
        if (namePlate != nullptr) {
            // The plate makes room for the badge on the board's side.
            const bool leftCorner = corner == Location::BottomLeft || corner == Location::TopLeft;
            namePlate->setX((leftCorner ? 1.0f : -1.0f) * autoToggleBtn->size().width);
        }
        return;
    }
    if (pointer != nullptr) {
        pointer->stopAllActions();
    }
    if (namePlate != nullptr) {
        namePlate->setX(0);
    }
}

// Does nothing once the seat is already marked as left. The removal itself happens only when YES
// is pressed.
void PlayerComponent::askToRemovePlayer()
{
    if (playerLeft != nullptr && playerLeft->isVisible()) {
        return;
    }
    // The answer may come much later, so the callback holds a copy of the seat number rather than
    // the panel, whose seat can change meanwhile.
    const int removed = seat;
    PopupController::sharedController()->openGenericPopup(
        "REMOVE_PLAYER", "REMOVE_PLAYER_QUES", "YES", "NO",
        [removed] {
            PopupController::sharedController()->closeGenericPopup();
            // The match is looked up again on the answer, because it may have ended while the
            // popup was open.
            const Game* match = GameController::sharedController()->getCurrentGame();
            if (match == nullptr) {
                return;
            }
            if (match->isGameType(GameType::LUDO)) {
                LudoBot::getInstance()->removePlayer(removed);
            } else if (match->isGameType(GameType::PARCHEESI)) {
                ParcheesiBot::getInstance()->removePlayer(removed);
            }
        },
        [] { PopupController::sharedController()->closeGenericPopup(); }, false);
}

// Asks for control back from auto-play, and does nothing for an empty seat or one already played
// by a human. It uses autoToggleBtn unchecked, which holds because it is called only after a press
// on that button.
void PlayerComponent::askServerToPlay()
{
    const PlayerInfo* shown = player();
    if (shown == nullptr || shown->isHuman()) {
        return;
    }
    // Stays disabled until toggleAuto is called, so the request goes out once per wait.
    autoToggleBtn->setEnabled(false);
    if (engine::Node* pointer = kAutoPointer.in(autoToggleBtn)) {
        pointer->setVisible(false);
        pointer->stopAllActions();
    }
    if (engine::Node* turning = kAutoSpinner.in(autoToggleBtn)) {
        turning->setVisible(true);
        // toggleAuto only hides the spinner and leaves its rotation running; without this stop, a
        // second wait would add another rotation and spin faster.
        turning->stopAllActions();
        turning->run(engine::actions::forever(engine::actions::rotateBy(kAutoSpinSeconds, 360)));
    }
    GameController::sharedController()->send(msg::kConvertHuman);
}

// A popup with a single OK button that just closes it; the other button has an empty label and no
// callback.
void PlayerComponent::showNote(std::string_view title, std::string_view text)
{
    PopupController::sharedController()->openGenericPopup(
        title, text, "", "OK", nullptr, [] { PopupController::sharedController()->closeGenericPopup(); }, false);
}

} // namespace tavrun
