/*
 * Drives one token's chip, button and badge. The board sets the acting seat and the options and
 * then highlights the token; a press publishes them together as board::TokenPressed until
 * unHighLight clears the acting seat. The one badge serves pair mark, step count and option
 * numbers, so the last writer wins.
 */
#include "Views/Match/PieceComponent.h"

#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/Text.h"
#include "Models/Match/BoardEvents.h"

namespace tavrun {

void PieceComponent::initChildren()
{
    button = child<engine::Widget>("btn");
    if (shine != nullptr) {
        shine->setVisible(false);
    }
    if (shadow != nullptr) {
        shadow->setVisible(true);
    }
    if (button != nullptr) {
        button->setEnabled(false);
    }
    showBadge(false);
    hideSmallTooltip();
}

void PieceComponent::setIndex(int seat, int tokenIndex)
{
    ownerSeat = seat;
    token = tokenIndex;
}

// With showOptions the badge is filled from the stored options, so setOptions must come first.
// Otherwise it is hidden, unless the token is a pair and must keep its "2".
void PieceComponent::highLight(bool enable, bool showOptions)
{
    if (button != nullptr) {
        button->setEnabled(enable);
    }
    if (showOptions) {
        showSmallTooltip();
    } else if (!doubled) {
        showBadge(false);
    }
}

void PieceComponent::unHighLight()
{
    if (shine != nullptr) {
        shine->setVisible(false);
    }
    if (button != nullptr) {
        button->setEnabled(false);
    }
    if (!doubled) {
        showBadge(false);
    }
    actingSeat = kNoSeat;
}

void PieceComponent::toggleDoubledView(bool on)
{
    // Without a counter the doubled mark is not set either, so it never stands for a badge that
    // cannot be shown.
    if (moveCounter == nullptr) {
        return;
    }
    doubled = on;
    showBadge(on);
    if (on) {
        moveCounter->setLiteral("2");
    }
}

void PieceComponent::updateMoveCounter(int steps)
{
    if (moveCounter != nullptr) {
        showBadge(true);
        moveCounter->setLiteral(std::to_string(steps));
    }
}

void PieceComponent::showSmallTooltip()
{
    std::string numbers;
    for (const auto& option : options) {
        // Options for 3 and 5 steps read "3,5"; no options leave an empty text.
        numbers += (numbers.empty() ? "" : ",") + std::to_string(option.first);
    }
    if (moveCounter != nullptr) {
        showBadge(true);
        moveCounter->setLiteral(numbers);
    }
}

void PieceComponent::hideSmallTooltip()
{
    if (smallTooltip != nullptr) {
        smallTooltip->stopAllActions();
        smallTooltip->setVisible(false);
    }
}

void PieceComponent::hideMoveCounter()
{
    showBadge(false);
}

void PieceComponent::showBadge(bool on)
{
    if (moveCounter != nullptr && moveCounter->parent() != nullptr) {
        moveCounter->parent()->setVisible(on);
    }
}

void PieceComponent::onButtonClicked(engine::Widget* /*button*/, CustomButtonEvent /*event*/)
{
    // The arguments are not used, so a tap area may pass a null button; the acting seat alone
    // decides whether the press counts.
    if (isSelectable()) {
        publish(board::TokenPressed{.tokenSeat = ownerSeat, .seat = actingSeat, .token = token, .options = options});
    }
}

bool PieceComponent::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    const MemberBinding offered{kView, name, node};
    return offered.bind("shine", shine) || offered.bind("shadow", shadow) || offered.bind("smallTooltip", smallTooltip)
        || offered.bind("moveCounter", moveCounter);
}

} // namespace tavrun
