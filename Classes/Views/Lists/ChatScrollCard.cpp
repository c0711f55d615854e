/*
 * Fills a card from one line of chat and answers its block button. The layout's nodes arrive
 * through onLocateMemberCallback and must be bound before setInfo uses them. setInfo remembers the
 * line, from which onButtonClicked later reads the user to block. Both go through
 * setBlockedBtnState, so a card filled for a blocked user looks the same as one whose button was
 * just pressed.
 */
#include "Views/Lists/ChatScrollCard.h"

#include "Controllers/PopupController.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/Text.h"
#include "Models/Social/ChatScrollData.h"
#include "Views/Kit/NamedChild.h"
#include "Views/Kit/ViewUtils.h"

#include <array>
#include <cmath>

namespace tavrun {
namespace {

const NamedChild kReportLabel{ChatScrollCard::kView, "reportBtn", "text"};
const NamedChild kShape{ChatScrollCard::kView, "", "shape"};

/// Each seat has a shape as well as a colour, so that no one tells them apart by colour alone.
constexpr std::array<std::string_view, 4> kSeatBadges{"badge_red.png", "badge_green.png", "badge_yellow.png",
                                                      "badge_blue.png"};

struct BlockLook {
    std::string_view label;
    engine::Color labelColor;
    engine::Color background;
};

constexpr BlockLook kCanBlock{"BLOCK_USER", {214, 89, 89}, {255, 255, 255}};
constexpr BlockLook kBlocked{"USER_BLOCKED", {140, 140, 140}, {215, 215, 215}};

} // namespace

ChatScrollCard* ChatScrollCard::createFromCSB()
{
    return loadView<ChatScrollCard>();
}

bool ChatScrollCard::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    // The chain stops at the first name that binds; a node that matches none of the five yields
    // false.
    const MemberBinding offered{kView, name, node};
    return offered.bind("actor", actor) || offered.bind("color", color) || offered.bind("message", message)
        || offered.bind("reportBtn", reportBtn) || offered.bind("chatBackground", chatBackground);
}

int ChatScrollCard::getHeight() const
{
    return static_cast<int>(std::trunc(size().height));
}

void ChatScrollCard::setInfo(DynamicScrollData* item)
{
    auto* chat = dynamic_cast<ChatScrollData*>(item);
    if (chat == nullptr) {
        return;
    }
    // A plain pointer that a later press reads, so the chat item must outlive the card's use of
    // it.
    line = chat;
    // Names and lines go through the text table, as every received text does.
    actor->setText(chat->getActorName());
    message->setText(chat->getMessage());
    color->setColor(ViewUtils::getFlatColorByIndex(chat->getIndex()));
    if (auto* shape = kShape.in<engine::Sprite>(this)) {
        const bool seated = chat->getIndex() >= 0 && chat->getIndex() < std::ssize(kSeatBadges);
        shape->setVisible(seated);
        // An index outside 0 to 3 has no badge to read, so the shape is hidden, and the colour set
        // above is white.
        if (seated) {
            shape->setFrame(kSeatBadges[static_cast<std::size_t>(chat->getIndex())]);
        }
    }
    reportBtn->setVisible(chat->canShowReportBtn());
    // Read afresh on each fill, since a reused card may still show the state of its previous
    // sender.
    setBlockedBtnState(!UserLocalStorage::getInstance()->isBlocked(chat->getUserId()));
}

// Sets label, colours and enabled state in both directions, so either look fully replaces the
// other.
void ChatScrollCard::setBlockedBtnState(bool canBlock)
{
    const BlockLook& look = canBlock ? kCanBlock : kBlocked;
    if (auto* label = kReportLabel.in<engine::Text>(reportBtn)) {
        label->setText(look.label);
        label->setTextColor(look.labelColor);
    }
    reportBtn->setEnabled(canBlock);
    chatBackground->setColor(look.background);
}

void ChatScrollCard::onButtonClicked(engine::Widget* /*button*/, CustomButtonEvent /*event*/)
{
    if (line == nullptr) {
        return;
    }
    // The block is stored first, so any later setInfo for this user finds it; this card is then
    // greyed at once without being refilled.
    UserLocalStorage::getInstance()->addBlockUser(line->getUserId());
    setBlockedBtnState(false);
    PopupController::sharedController()->openGenericPopup(
        "USER_BLOCKED", "THANKS_FOR_BLOCK", "", "OK", {},
        [] { PopupController::sharedController()->closeGenericPopup(); }, true);
}

} // namespace tavrun
