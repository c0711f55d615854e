/*
 * Credits a reward to the current user and shows what it was. initialize() sets the texts, credits
 * the reward and then picks a picture for it. A booster is also remembered in a flag, so that its
 * animation is announced only once the popup has been hidden.
 */
#include "Views/Popups/PaymentDonePopup.h"

#include "Controllers/PopupController.h"
#include "Controllers/UserController.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Buttons.h"
#include "Core/Names/Events.h"
#include "Engine/Widgets/Text.h"
#include "Models/Player/Reward.h"
#include "Views/Kit/ViewUtils.h"

namespace tavrun {
namespace {

/// Empty for a reward of nothing.
std::string_view pictureKind(const Reward& reward)
{
    // The first match wins, so a mixed reward gets one picture: 500 coins with 10 potions give
    // "both", while 500 coins with a box give "coin".
    if (reward.getCoin() > 0) {
        return reward.getPotion() > 0 ? "both" : "coin";
    }
    if (reward.getPotion() > 0) {
        return "gem";
    }
    if (reward.getBox() > 0) {
        return "box";
    }
    return reward.getXpBoosterTime() > 0 ? "booster" : "";
}

} // namespace

bool PaymentDonePopup::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    const MemberBinding offered{kView, name, node};
    return offered.bind("clipContent", clipContent) || offered.bind("paymentMessage", paymentMessage)
        || offered.bind("boughtCoin", coinNode) || offered.bind("boughtGem", gemNode)
        || offered.bind("boughtBoth", bothNode) || offered.bind("boughtBox", boxNode)
        || offered.bind("boughtBooster", boosterNode) || offered.bind("headerText", headerText);
}

void PaymentDonePopup::initChildren()
{
    ViewUtils::formPopupDesign(clipContent);
    PopupLayer::initChildren();
}

void PaymentDonePopup::initialize(std::string_view header, std::string_view message, const Reward* reward)
{
    headerText->setText(header);
    paymentMessage->setText(message);
    // With no reward the popup is a plain message, and nothing is credited.
    if (reward == nullptr) {
        return;
    }
    // Each call credits again, so initialize() must run once per reward.
    credit(*reward);
    if (const std::string_view kind = pictureKind(*reward); !kind.empty()) {
        showNode(kind);
    }
}

void PaymentDonePopup::credit(const Reward& reward)
{
    User* user = UserController::sharedController()->getCurrentUser();
    if (user == nullptr) {
        return;
    }
    // The amounts are tested one by one, not as alternatives, so a mixed reward is credited in
    // full even though its picture names one kind.
    if (reward.getCoin() > 0) {
        user->updateCoinCount(reward.getCoin(), true);
        UserController::sharedController()->syncState();
    }
    if (reward.getPotion() > 0) {
        user->updatePotionCount(reward.getPotion());
    }
    if (reward.getBox() > 0) {
        user->updatePaidMysteryBoxes(reward.getBox());
    }
    if (reward.getXpBoosterTime() > 0) {
        // Only noted here; hideComplete() publishes the event, after the popup has gone.
        hasBoosterToAnnounce = true;
        user->updateBooster(reward.getXpBoosterTime(), reward.getXpBoosterMultiplier());
    }
}

void PaymentDonePopup::showNode(std::string_view kind)
{
    // Any other kind, "both" included, hides the coin picture.
    coinNode->setVisible(kind == "coin");
}

void PaymentDonePopup::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    if (button->name() == Buttons::OK_BTN) {
        close();
        // OK closes the shop as well as this popup.
        PopupController::sharedController()->closeShopPopup();
    }
}

void PaymentDonePopup::hideComplete()
{
    PopupLayer::hideComplete();
    // The exchange clears the flag as it reads it, so hiding the popup again does not announce the
    // same booster twice.
    if (std::exchange(hasBoosterToAnnounce, false)) {
        publish(Events::EVENT_BOOSTER_BUY_ANIM);
    }
}

} // namespace tavrun
