/*
 * Fills one message box with a question and runs the action behind whichever button is clicked.
 * initialize() sets the texts, hands each side its label and action, and then places the buttons
 * by which of them are visible. The actions are kept in the two choices until a click takes one.
 */
#include "Views/Popups/GenericPopup.h"

#include "Core/Language/LocalizedString.h"
#include "Core/Names/Buttons.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Views/Kit/ViewUtils.h"

namespace tavrun {
namespace {

constexpr float kHalfButtonGap = 10;

} // namespace

bool GenericPopup::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    // The chain stops at the first rule that takes the node. The survey node in MemberBinding fits
    // none, so it passes along the whole chain and can list the members still null; a new member
    // needs its own rule here.
    const MemberBinding offered{kView, name, node};
    return offered.bind("normalContent", messageText) || offered.bind("leftBtn", leftChoice.button)
        || offered.bind("rightBtn", rightChoice.button) || offered.bind("headerText", headerText);
}

void GenericPopup::initialize(std::string_view header, std::string_view message, std::string_view leftLabel,
                              std::string_view rightLabel, Action left, Action right, bool isStubborn)
{
    stubborn = isStubborn;
    // The key is kept rather than the localised text, so asks() works in any language.
    askedHeader = header;
    if (headerText != nullptr) {
        headerText->setText(localize(header));
        // Without a title the ribbon would hang empty over the panel.
        if (engine::Node* ribbon = headerText->parent()) {
            ribbon->setVisible(!header.empty());
        }
    }
    if (messageText != nullptr) {
        messageText->setText(localize(message));
        messageText->setVisible(true);
    }
    leftChoice.offer(leftLabel, std::move(left));
    rightChoice.offer(rightLabel, std::move(right));
    // Has to follow both offers, since they decide which buttons are visible.
    placeButtons();
}

std::string GenericPopup::localize(std::string_view key)
{
    const std::string text = LocalizedString::create(key);
    // A key with no text is shown as it stands.
    return text.empty() ? std::string(key) : text;
}

void GenericPopup::placeButtons()
{
    engine::Button* left = leftChoice.button;
    engine::Button* right = rightChoice.button;
    if (left == nullptr || right == nullptr) {
        return;
    }
    const float middle = engine::stage().visibleSize().width / 2;
    // On a screen 720 wide with buttons of 200, the offset is 100 + 10, which puts the left button
    // at 250 and the right at 470. A button on its own gets 0 and stands in the middle. The left
    // button's width serves for both.
    const float offset = left->isVisible() && right->isVisible() ? left->size().width / 2 + kHalfButtonGap : 0;
    left->setX(middle - offset);
    right->setX(middle + offset);
}

void GenericPopup::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    if (button->name() == "leftBtn") {
        leftChoice.take();
    } else if (button->name() == "rightBtn") {
        rightChoice.take();
    } else if (button->name() == Buttons::CLOSE_POPUP_BTN) {
        close();
    }
}

/// A box that went down with its scene must not count as showing, or it could never be opened again.
void GenericPopup::onExit()
{
    PopupLayer::onExit();
    hideComplete();
}

void GenericPopup::Choice::offer(std::string_view label, Action newAction)
{
    if (button == nullptr) {
        return;
    }
    // Tested before the move below, which leaves newAction in an unspecified state.
    button->setVisible(newAction != nullptr);
    if (newAction) {
        ViewUtils::findAndSetText(button, "text", localize(label));
        action = std::move(newAction);
    }
}

void GenericPopup::Choice::take() const
{
    // A copy, since the action may fill the box with another question.
    if (const Action running = action) {
        running();
    }
}

} // namespace tavrun
