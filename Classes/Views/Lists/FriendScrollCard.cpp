#include "Views/Lists/FriendScrollCard.h"

#include "Controllers/Match/GameController.h"
#include "Controllers/PopupController.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Models/Match/Game.h"
#include "Models/Social/FriendScrollData.h"
#include "Views/Kit/NamedChild.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Lobby/FriendName.h"

#include <cmath>

namespace tavrun {
namespace {

const NamedChild kSendButton{FriendScrollCard::kView, "", "sendBtn"};

constexpr float kPictureRadius = 22;
constexpr float kNameYOnline = 31;
constexpr float kNameYOffline = 25;
constexpr float kLabelSize = 12;
constexpr float kLongLabelSize = 9;

/// Whether the friend may be asked now. In a match, one who already plays in it may not.
bool actionOpen(const FriendScrollData& friendData)
{
    const GameController* matches = GameController::sharedController();
    if (matches->isPlaying()) {
        const Game* game = matches->getCurrentGame();
        return game == nullptr || !game->isPlaying(friendData.getSnuid());
    }
    return !PopupController::sharedController()->isLuckyDicePopupOpen() || friendData.canReceiveLuckyDice();
}

} // namespace

FriendScrollCard* FriendScrollCard::createFromCSB()
{
    return loadView<FriendScrollCard>();
}

bool FriendScrollCard::onLocateMemberCallback(std::string_view memberName, engine::Node* node)
{
    const MemberBinding offered{kView, memberName, node};
    return offered.bind("name", name) || offered.bind("online", online) || offered.bind("location", location)
        || offered.bind("dpHolder", dpHolder) || offered.bind("actionBtnText", actionBtnText);
}

int FriendScrollCard::getHeight() const
{
    return static_cast<int>(std::trunc(size().height));
}

void FriendScrollCard::setInfo(DynamicScrollData* item)
{
    auto* data = dynamic_cast<FriendScrollData*>(item);
    if (data == nullptr) {
        return;
    }
    friendData = data;
    // An invited friend stays invited for as long as the list is open, whichever card shows them.
    ViewUtils::setButtonState(kSendButton.in<engine::Widget>(this), !data->getInvited() && actionOpen(*data));

    // A name is shown as it is, never looked up as a text of the game.
    name->setLiteral(shortFriendName(data->getFullName()));
    // The picture stays while the card shows the same friend: a new one would look its file up again, and download
    // it again if it is not there yet.
    if (pictureOf != data->getSnuid()) {
        ViewUtils::setImageInsideCircle(dpHolder, data->getSnuid(), kPictureRadius, false);
        pictureOf = data->getSnuid();
    }
    online->setVisible(data->isOnline());
    name->setY(data->isOnline() ? kNameYOnline : kNameYOffline);
    if (data->isOnline()) {
        location->setText(data->getOnlineLocation());
    }
    labelAction(PopupController::sharedController()->getCurrentFriendListPopupType());
}

void FriendScrollCard::labelAction(FriendListPopupType type)
{
    const struct {
        FriendListPopupType type;
        std::string_view label;
        float fontSize;
    } labels[] = {
        {FriendListPopupType::LuckyDice, "SEND", kLabelSize},
        {FriendListPopupType::SeatInvite, "INVITE", kLabelSize},
        {FriendListPopupType::MatchInvite, "INVITE", kLabelSize},
        // The longest word takes a smaller face to stay on the button.
        {FriendListPopupType::Challenge, "CHALLENGE", kLongLabelSize},
    };
    for (const auto& each : labels) {
        if (each.type == type) {
            engine::TextStyle style = actionBtnText->style();
            style.size = each.fontSize;
            actionBtnText->setStyle(style);
            actionBtnText->setText(each.label);
            return;
        }
    }
}

void FriendScrollCard::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    if (friendData == nullptr) {
        return;
    }
    ViewUtils::setButtonState(button, false);
    friendData->setInvited(true);
    publish(Events::EVENT_FRIEND_INVITE, DynamicValue(friendData->getSnuid()));
}

} // namespace tavrun
