// What the lobby offers besides a match: the daily box and its ring, the social login, the friends, the game service's
// panels, the rate-us prompt, the ban notice and the notices of special rewards.

#include "Controllers/AnalyticsController.h"
#include "Controllers/Match/GameController.h"
#include "Controllers/PopupController.h"
#include "Controllers/Social/FriendController.h"
#include "Controllers/UserController.h"
#include "Core/Config/Deployment.h"
#include "Core/Config/GameConstant.h"
#include "Core/Globals.h"
#include "Core/Names/StatCounter.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Animation/Timeline.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Host/HostCall.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Scene/RadialProgress.h"
#include "Engine/Widgets/Button.h"
#include "Models/Player/User.h"
#include "Platform/FacebookInterface.h"
#include "Platform/GameServiceInterface.h"
#include "Platform/InviteInterface.h"
#include "Startup/SocialIdentity.h"
#include "Startup/StateMachineController.h"
#include "Views/Kit/NamedChild.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Lobby/LobbyPage.h"

#include <fmt/core.h>

#include <cmath>

namespace tavrun {
namespace {

constexpr float kTooltipRise = 14;
constexpr float kTooltipSeconds = 0.2f;
// The inbox label moves 10 units to the left while the gift count shows beside it.
constexpr float kInboxLabelX = 50;
constexpr float kInboxLabelXWithCount = 40;
// One day, counted from the last time the prompt was shown.
constexpr std::int64_t kRateUsEverySeconds = 86400;
constexpr float kNextRewardSeconds = 0.5f;
/// The box's ring runs down over hours, and moves by whole steps of a degree, less than a pixel at its rim: a frame in
/// which it does not move is not drawn.
constexpr float kRingStepsInAPercent = 3.6f;
/// What kind of request the host is to send, in its own numbers.
constexpr int kFriendRequestKind = 3;

const NamedChild kTooltip{LobbyPage::kView, "bottomBar/gplayOptionContainer", "tooltip"};
const NamedChild kInboxLabel{LobbyPage::kView, "bottomBar/gplayGiftContainer/tooltip/inboxBtn", "text"};

User* player()
{
    return UserController::sharedController()->getCurrentUser();
}

void countActivity(std::string_view what, std::string_view detail = {}, std::string_view more = {})
{
    AnalyticsController::sharedController()->count(StatCounter::Activity, 1, what, detail, more);
}

// Lets the panel methods run when the layout gave no such node: a null one is passed over.
void showIf(engine::Node* node, bool visible)
{
    if (node != nullptr) {
        node->setVisible(visible);
    }
}

} // namespace

void LobbyPage::update(float /*seconds*/)
{
    // Comes before the early return below, which is taken just when the box is ready, the state in
    // which the wave plays.
    holdWaveWhileCovered();
    const User* user = player();
    if (user == nullptr || user->getNextChestTime() <= 0) {
        return;
    }
    const float percent = (1 - user->getNextChestTime() / static_cast<float>(user->getChestInterval())) * 100;
    chestTimer->setPercent(std::floor(percent * kRingStepsInAPercent) / kRingStepsInAPercent);
}

// Brings the ring and the animation in line with the box. A ready box fills the ring, which
// `update` no longer moves, and waves in a loop if the game select is showing. A box that still
// has to wait puts the page at rest, unless it rests already or another animation is under way.
void LobbyPage::checkBonusView()
{
    const User* user = player();
    if (user == nullptr || !timeline) {
        return;
    }
    if (user->getNextChestTime() <= 0) {
        chestTimer->setPercent(100);
        if (atGameSelect) {
            animating = false;
            // Going through the rest pose sets `resting`, which stays true while the wave loops.
            // That is why the branch below also asks whether "collect" is playing: by the flag
            // alone, a waving box would pass for a resting one.
            restAtGameSelect();
            timeline->play("collect", engine::Playback::Loop);
        }
    } else if (atGameSelect && !animating && (!resting || timeline->playingAnimation() == "collect")) {
        // An opened box stops waving.
        restAtGameSelect();
    }
}

// Runs every frame but acts only on a change: once the wave has given way to the rest pose,
// "collect" is no longer playing and the first branch is not taken again. When the popup is gone,
// `checkBonusView` decides afresh, so a box opened in the meantime stays at rest.
void LobbyPage::holdWaveWhileCovered()
{
    if (!timeline) {
        return;
    }
    const bool covered = PopupController::sharedController()->isPopupOpen();
    if (covered && timeline->playingAnimation() == "collect") {
        restAtGameSelect();
        waveHeld = true;
    } else if (!covered && waveHeld) {
        waveHeld = false;
        checkBonusView();
    }
}

// The timeline must exist by now; `checkBonusView` and `holdWaveWhileCovered` both test for it
// before they call.
void LobbyPage::restAtGameSelect()
{
    timeline->play("restGameSelect");
    resting = true;
}

// The disabled button and the spinner keep a second login from being started while the first is
// open. The two result handlers take the spinner away; only the failed one enables the button
// again, since success reloads the game.
void LobbyPage::onFacebookLogin()
{
    countActivity("lobby", "fb_login");
    FacebookInterface::getInstance()->login(false);
    fbLoginButton->setEnabled(false);
    PopupController::sharedController()->showSpinnerLayer(ViewUtils::getLocalizedString("PROCESSING"));
}

// Undoes what `onFacebookLogin` did to the page. It also serves a login that succeeded but brought
// something that is not a profile.
void LobbyPage::onFacebookLoginFailed()
{
    PopupController::sharedController()->hideSpinnerLayer();
    if (fbLoginButton != nullptr) {
        fbLoginButton->setEnabled(true);
    }
    countActivity("fb_login", "failed", "lobby");
}

// The identity is stored before the reload is posted, so it is in place by the time the game
// starts over.
void LobbyPage::onFacebookLoginSuccess(const DynamicValue& profile)
{
    if (!SocialIdentity::isProfile(profile)) {
        onFacebookLoginFailed();
        return;
    }
    PopupController::sharedController()->hideSpinnerLayer();
    countActivity("fb_login", "success", "lobby");
    SocialIdentity::store(profile);
    // The game starts over as the new player, but not from inside a listener that the reload removes.
    engine::scheduler().post([] { StateMachineController::sharedController()->reloadGame(); });
}

// The friend list opens only when the stored game centre flag is on; otherwise the player is
// offered the connect popup.
void LobbyPage::onFriendList()
{
    if (!UserLocalStorage::getInstance()->isGameCentreEnabled()) {
        PopupController::sharedController()->openGuestConnectPopup();
        return;
    }
    PopupController::sharedController()->openFriendListPopup(FriendListPopupType::Challenge, "FRIENDS");
}

// With no friend online the counter is hidden and keeps its old text, which is written anew before
// it matters again.
void LobbyPage::onFriendStatusUpdate()
{
    const int online = FriendController::sharedController()->getCountOnlineFriends();
    friendsOnlineCounter->setVisible(online >= 1);
    if (online >= 1) {
        ViewUtils::findAndSetText(friendsOnlineCounter, "value", std::to_string(online));
    }
}

void LobbyPage::addFriend()
{
    FacebookInterface::getInstance()->postGameRequest("Join Me", "Lets play together.", "", "",
                                                      FacebookInterface::kToPickedFriends, kFriendRequestKind);
}

// "Open" names the view that the button shows, not the state of its panel: a visible "openView"
// offers to open, so the panel is closed. A missing button or view answers false, which
// `togglePanel` takes as a panel to be hidden.
bool LobbyPage::isButtonOpen(const engine::Node* button)
{
    const engine::Node* open = button != nullptr ? button->child("openView") : nullptr;
    return open != nullptr && open->isVisible();
}

// The two views change together or not at all, so a button that has only one of them is left as it
// was.
void LobbyPage::setButtonView(engine::Node* button, bool open)
{
    engine::Node* openView = button != nullptr ? button->child("openView") : nullptr;
    engine::Node* closeView = button != nullptr ? button->child("closeView") : nullptr;
    if (openView != nullptr && closeView != nullptr) {
        openView->setVisible(open);
        closeView->setVisible(!open);
    }
}

// The login state is read at the moment of the call, so it has to be applied again whenever a
// panel opens or the login changes.
void LobbyPage::setGplayContainerView(engine::Node* container)
{
    ViewUtils::toggleSignInView(container != nullptr ? container->child("tooltip") : nullptr,
                                GameServiceInterface::getInstance()->isLoggedIn());
}

// The container must not be null. Its sign-in view is brought up to date before it is shown, so
// the panel never appears with the buttons of an earlier login state.
void LobbyPage::animateInTooltipContainer(engine::Node* container)
{
    setGplayContainerView(container);
    container->setVisible(true);
    if (engine::Node* tooltip = kTooltip.in(container)) {
        using namespace engine::actions;
        // Back to height 0 at each opening: the last rise left the tooltip at 14, and from there
        // it would have no way to go.
        tooltip->setPosition({tooltip->position().x, 0});
        tooltip->run(moveTo(kTooltipSeconds, {0, kTooltipRise}));
    }
}

// Closes both panels and lets the option button offer to open again. The gift button is only
// hidden; its view is left alone, so `closeGameServicePanel` sets that itself.
void LobbyPage::setBottomMenuToDefault()
{
    showIf(giftCounter, false);
    showIf(gplayOptionContainer, false);
    showIf(gplayGiftContainer, false);
    showIf(gplayGiftBtn, false);
    setButtonView(gplayOptionBtn, true);
}

bool LobbyPage::closeGameServicePanel()
{
    const auto open = [](const engine::Node* panel) { return panel != nullptr && panel->isVisible(); };
    if (!open(gplayOptionContainer) && !open(gplayGiftContainer)) {
        return false;
    }
    setBottomMenuToDefault();
    setButtonView(gplayGiftBtn, true);
    return true;
}

// Keeps at most one of the two panels open. If the button offers to open, its panel rises, the
// other one is hidden and the other button goes back to its offer, then this button turns to its
// close view. The next press finds that view and takes the second branch, which touches only its
// own pair.
void LobbyPage::togglePanel(engine::Node* button, engine::Node* panel, engine::Node* otherButton,
                            engine::Node* otherPanel)
{
    if (isButtonOpen(button)) {
        animateInTooltipContainer(panel);
        showIf(otherPanel, false);
        setButtonView(otherButton, true);
        setButtonView(button, false);
    } else {
        showIf(panel, false);
        setButtonView(button, true);
    }
}

// Signing in and out return early and leave the panel open, where `gameServiceLoginResult` can
// refresh it. Every other name, even one not listed, ends with the bottom menu reset.
void LobbyPage::onGameServiceButton(std::string_view name)
{
    const GameServiceInterface* service = GameServiceInterface::getInstance();
    if (name == "signInBtn") {
        service->login(true);
        return;
    }
    if (name == "signOutBtn") {
        service->logout();
        return;
    }
    if (name == "leaderboardBtn") {
        service->showLeaderboard();
    } else if (name == "achievementBtn") {
        service->showAchievements();
    } else if (name == "sendGiftBtn") {
        // Sending a gift needs the player's alias and id; without a user the press only closes the
        // menu.
        if (const User* user = player()) {
            service->showGiftSender(user->getAlias(), user->getPid());
        }
    } else if (name == "inboxBtn") {
        service->showGiftInbox();
    }
    setBottomMenuToDefault();
}

// Only the option panel is refreshed; the gift panel reads the login state when it opens.
void LobbyPage::gameServiceLoginResult()
{
    setGplayContainerView(gplayOptionContainer);
}

// A null count means that the caller does not know the number, so the service is asked. A count of
// 3 shows "3" on both counters and puts the label at 40; a count of 0 hides both and puts it back
// at 50.
void LobbyPage::onGiftCountUpdated(const DynamicValue& count)
{
    const int gifts = count.isNull() ? GameServiceInterface::getInstance()->getGiftInboxCount() : count.asInt();
    const bool any = gifts >= 1;
    showIf(giftCounter, any);
    showIf(inboxGiftCount, any);
    if (any) {
        ViewUtils::findAndSetText(giftCounter, "value", std::to_string(gifts));
        ViewUtils::findAndSetText(inboxGiftCount, "value", std::to_string(gifts));
    }
    if (engine::Node* label = kInboxLabel.in(inboxGiftCount != nullptr ? inboxGiftCount->parent() : nullptr)) {
        label->setX(any ? kInboxLabelXWithCount : kInboxLabelX);
    }
}

// The press itself counts as having rated, since no answer comes back from the store page;
// `promptRateUs` stays silent from then on.
void LobbyPage::rateTheApp()
{
    UserLocalStorage::getInstance()->setRated(true);
    engine::openAddress(GameConstant::getStorePageLink());
    setBottomMenuToDefault();
}

// Asks only a player above level 0 who has won and not yet rated, and at most once a day: shown at
// second 1000000, the prompt can return from second 1086400 on.
void LobbyPage::promptRateUs()
{
    const User* user = player();
    UserLocalStorage* storage = UserLocalStorage::getInstance();
    if (user == nullptr || user->getLevel() <= 0 || !GameController::sharedController()->hasWon() || storage->hasRated()
        || Globals::secondNow() - storage->getLastRateUsTimestamp() < kRateUsEverySeconds) {
        return;
    }
    // Noted before the popup opens, so the day's pause holds whatever the player answers.
    storage->setLastRateUsTimestamp(Globals::secondNow());
    if (user->isRateUsFilterOn()) {
        PopupController::sharedController()->openRateUsFilterPopup();
    } else {
        PopupController::sharedController()->openRateUsPopup();
    }
}

// A user must be present, since the notice shows the ban message stored with that user. Neither
// answer closes the popup from here: one quits the app, the other starts a mail.
void LobbyPage::showBanNotice()
{
    auto closeApp = [] {
        AnalyticsController::sharedController()->count(StatCounter::Fraud, 1, "ban_exit");
        engine::stage().quit();
    };
    auto support = [] {
        AnalyticsController::sharedController()->count(StatCounter::Fraud, 1, "ban_support");
        // The user is looked up when the button is pressed, not when the notice opens; if there is
        // none by then, the mail goes out with an empty id.
        const std::string pid = player() != nullptr ? player()->getPid() : "";
        InviteInterface::getInstance()->initiateEmail(
            "Request to remove the ban.",
            fmt::format("User ID - {} <br/> Please mention the reason why we should remove your ban. <br/>", pid),
            deployment().supportEmail);
    };
    PopupController::sharedController()->openGenericPopup("You have been banned!!", player()->getBannedMessage(),
                                                          "Close App", "Support", std::move(closeApp),
                                                          std::move(support), true);
}

// Tells of one reward at a time. Each call takes one from the user, and the thanks button
// schedules the next call, so the notices follow one another until none is left.
void LobbyPage::checkSpecialRewardDispense()
{
    User* user = player();
    if (user == nullptr) {
        return;
    }
    const DynamicValueMap reward = user->popSpecialReward();
    if (reward.empty()) {
        return;
    }
    const std::string message = ViewUtils::getSpecialRewardMessage(reward);
    // A reward that cannot be told of is taken silently; the others wait for the next entry.
    if (message.empty()) {
        return;
    }
    auto thanks = [this] {
        PopupController::sharedController()->closePopup(false);
        // The short wait puts a gap between the closing popup and the next notice.
        scheduleOnce("specialRewards", kNextRewardSeconds, [this] { checkSpecialRewardDispense(); });
    };
    PopupController::sharedController()->openGenericPopup("GIFT_REWARD", message, "", "THANKS", nullptr,
                                                          std::move(thanks), true);
}

} // namespace tavrun
