/*
 * Runs an opening on two tracks that meet in beforeBoxRewardOpen: the timeline plays while the
 * server is asked for the contents, and the reveal starts once both are through. The end of each
 * clip calls the next step, from collect_1 to collect_2 and, for a double reward, collect_2_ext.
 * storedReward carries the answer between the tracks, waiting marks that the animation got there
 * first, and opening keeps events from changing the pose or the count in mid-reveal.
 */
#include "Views/Social/MysteryBoxPopup.h"

#include "Controllers/AnalyticsController.h"
#include "Controllers/GameServiceController.h"
#include "Controllers/SoundController.h"
#include "Controllers/UserController.h"
#include "Core/Config/GameConstant.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Globals.h"
#include "Core/Names/Events.h"
#include "Core/Names/Protocol.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Animation/Timeline.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/Text.h"
#include "Models/Player/User.h"
#include "Network/NetworkController.h"
#include "Platform/PaymentInterface.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Social/SocialBackdrop.h"

#include <cmath>

namespace tavrun {
namespace {

using namespace engine::actions;

constexpr auto kDollarBox = "mystery_3_1usd";
constexpr auto kRupeeBox = "mystery_3_49inr";
constexpr auto kLateResultTimer = "showExitOptions";
constexpr float kLateResultSeconds = 3;
constexpr float kEntranceSeconds = 0.4f;
constexpr float kTabletScale = 0.9f;
constexpr float kTabletMargin = 0.1f;
constexpr int kTimelineTag = 99;

User* player()
{
    return UserController::sharedController()->getCurrentUser();
}

void setReward(engine::Image* icon, std::string_view frame, std::int64_t amount)
{
    icon->setFrame(frame);
    ViewUtils::findAndSetText(icon, "count", "x " + std::to_string(amount));
}

} // namespace

MysteryBoxPopup* MysteryBoxPopup::createFromCSB()
{
    MysteryBoxPopupReader::registerReader();
    return loadView<MysteryBoxPopup>();
}

std::string_view MysteryBoxPopup::paidBoxProduct()
{
    return GameConstant::getAppGameType() == 3 ? kDollarBox : kRupeeBox;
}

bool MysteryBoxPopup::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    const MemberBinding offered{kView, name, node};
    return offered.bind("background", background) || offered.bind("countContainer", countContainer)
        || offered.bind("nextBoxTime", nextBoxTime) || offered.bind("spinner", spinner)
        || offered.bind("bottomMenu", bottomMenu) || offered.bind("reward1Icon", reward1Icon)
        || offered.bind("reward2Icon", reward2Icon) || offered.bind("openNextBtn", openNextBtn)
        || offered.bind("smokeHolder", smokeHolder) || offered.bind("content", content)
        || offered.bind("buyBtnSpinner", buyBtnSpinner) || offered.bind("buyBtn", buyBtn)
        || offered.bind("checkOpenBtn", checkOpenBtn) || offered.bind("collectBtn", collectBtn);
}

void MysteryBoxPopup::initChildren()
{
    replaceBackdrop(background);
    background = nullptr;
    const engine::Size screen = engine::stage().visibleSize();
    const float scale = Globals::isTablet() ? kTabletScale : 1;
    content->setScale(scale);
    // On a phone x is 0. On a tablet 1000 units wide it is 1000 * 0.1 * 0.5 = 50, half of the
    // tenth that the 0.9 scale frees. The height is centred with the scaled design height.
    content->setPosition({Globals::isTablet() ? screen.width * kTabletMargin * 0.5f : 0,
                          (screen.height - kDesignSize.height * scale) / 2});
    timeline = runTimeline<MysteryBoxPopup>(this);
    if (timeline) {
        // Tagged, so that it can be run anew without the entrance.
        stopAllActions();
        run(timeline, kTimelineTag);
        // These handlers drive the reveal from clip to clip, so the names must match the clips of
        // the layout. They are set once, because restartTimeline runs this same object again.
        timeline->onEnd("collect_1", [this] { beforeBoxRewardOpen(); });
        timeline->onEnd("collect_2", [this] { onFirstRewardShown(); });
        timeline->onEnd("collect_2_ext", [this] { onSecondRewardShown(); });
    }
    ViewUtils::findAndSetText(buyBtn, "text", GameConstant::getAppGameType() == 0 ? "49 INR" : "0.99 $");
}

void MysteryBoxPopup::initialize()
{
    openNextBtn->setVisible(false);
    collectBtn->setVisible(false);
    updateBoxCount();
    updateTimer();
    spinner->setVisible(false);
    spinner->stopAllActions();
    bottomMenu->setVisible(false);
    // The timer may be left from a box whose answer was late, and would bring up the exit menu on
    // a fresh popup.
    unschedule(kLateResultTimer);
    opening = false;
    waiting = false;
    storedReward.reset();
    enableBuyButton();
}

void MysteryBoxPopup::onEnter()
{
    PopupLayer::onEnter();
    subscribe(this, Events::EVENT_CHEST_BTN_TOGGLE, [this] { onChestTimeOver(); });
    subscribe(this, Events::EVENT_UPDATE_MYSTERY_PAID_BOX, [this] { onUpdatePaidMysteryBox(); });
    startUpdates();
}

void MysteryBoxPopup::onExit()
{
    ZTEventListener::removeAllListenerForTarget(this);
    stopUpdates();
    PopupLayer::onExit();
}

void MysteryBoxPopup::update(float /*seconds*/)
{
    updateTimer();
}

// Each pose is a frozen frame: boxReady is played and paused at once, and the empty pose is the
// rewound timeline. The caller decides whether a box is held.
void MysteryBoxPopup::restAt(bool boxHeld)
{
    if (!timeline) {
        return;
    }
    if (boxHeld) {
        timeline->play("boxReady");
    } else {
        timeline->rewind();
    }
    timeline->pause();
}

/// The entrance stops every action of the popup, the timeline too.
void MysteryBoxPopup::restartTimeline()
{
    if (timeline) {
        stopActions(kTimelineTag);
        run(timeline, kTimelineTag);
    }
}

void MysteryBoxPopup::show()
{
    stopAllActions();
    restartTimeline();
    setVisible(true);
    setPosition({0, 0});
    setScale(0);
    setOpacity(255);
    // The popup grows from nothing in 0.4 seconds, a little past full size and back. The box drops
    // in from showComplete, after the growth has ended.
    run(sequence({scaleTo(kEntranceSeconds, 1, Ease::BackOut), call([this] { showComplete(); })}));
    if (const User* user = player(); user != nullptr && timeline) {
        if (user->getTotalMysteryBox() == 0) {
            restAt(false);
        } else {
            // The first pose of the entrance: the box has yet to drop in.
            timeline->play("entry");
            timeline->pause();
            SoundController::sharedController()->playSound("mystery.mp3");
        }
    }
}

void MysteryBoxPopup::showComplete()
{
    const User* user = player();
    // A box opened while the popup came in is already on its way, and its count may be 0 by now.
    if (user == nullptr || !timeline || opening) {
        return;
    }
    if (user->getTotalMysteryBox() == 0) {
        restAt(false);
    } else {
        restartTimeline();
        timeline->play("entry");
    }
}

void MysteryBoxPopup::hide()
{
    // Stopped first, so that an entrance cut short cannot call showComplete on a closed popup. The
    // timeline stops too, which is why show has to run it again.
    stopAllActions();
    hideComplete();
    ZTEventPublisher::getInstance()->publishEvent(Events::EVENT_CHEST_BTN_TOGGLE, false);
}

void MysteryBoxPopup::updateTimer()
{
    const User* user = player();
    if (user == nullptr || user->getNextChestTime() <= 0) {
        return;
    }
    // Rounded up, so that 0.2 seconds left reads as 1 and the label does not show zero before the
    // time is over.
    const auto seconds = static_cast<std::int64_t>(std::ceil(user->getNextChestTime()));
    nextBoxTime->setLiteral(
        ViewUtils::setLocalizedString("NEXT_MAGIC_CHEST_TIME", {{"%LEFT%", Globals::formatTimeEasy(seconds)}}));
}

void MysteryBoxPopup::updateBoxCount()
{
    const User* user = player();
    if (user == nullptr) {
        return;
    }
    const int boxes = user->getTotalMysteryBox();
    countContainer->setVisible(boxes != 0);
    ViewUtils::findAndSetText(countContainer, "value", std::to_string(boxes));
}

void MysteryBoxPopup::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    const std::string& name = button->name();
    AnalyticsController::sharedController()->count("activity", 1, "magicbox", name, "", "", "");
    if (name == "chestOpenBtn" || name == "openNextBtn") {
        openBox();
    } else if (name == "buyBtn") {
        // Locked while the purchase is under way, so that a second tap cannot start another. The
        // paid box event, activateBuyButton and initialize unlock it.
        buyBtn->setEnabled(false);
        buyBtn->setColor(kDisabledTint);
        buyBtnSpinner->setVisible(true);
        ViewUtils::spinMe(buyBtnSpinner);
        PaymentInterface::getInstance()->purchase(paidBoxProduct());
    } else if (name == "backBtn" || name == "collectBtn") {
        close();
    }
}

void MysteryBoxPopup::openBox()
{
    NetworkController::sharedController()->send(ROUTE_HEADER::USER, PKT_ID::GET_BOX_OPEN_PACKET, {});
    openNextBtn->setVisible(false);
    collectBtn->setVisible(false);
    const User* user = player();
    if (user == nullptr || !timeline) {
        return;
    }
    if (user->getTotalMysteryBox() == 0) {
        restAt(false);
        return;
    }
    // Set before the clip plays and cleared in onSecondRewardShown, so it covers the wait for a
    // late answer as well.
    opening = true;
    restartTimeline();
    timeline->play("collect_1");
    ZTEventPublisher::getInstance()->publishEvent(Events::EVENT_QUEUE_NOTIF, "all");
}

void MysteryBoxPopup::onServerResponse(const DynamicValueMap& result)
{
    Reward received;
    received.initialize(result);
    // The stored copy feeds the reveal alone. A hidden popup keeps none, and the crediting below
    // does not depend on it.
    if (isVisible()) {
        storedReward.initialize(received.getPotion(), received.getCoin(), 0, 0);
        GameServiceController::sharedController()->updateMagicChestAchievement();
        // The animation has ended and rests in waitForResult, so the answer must resume it. When
        // the answer comes first, nothing is called here and the end of collect_1 picks the reward
        // up.
        if (waiting) {
            waiting = false;
            beforeBoxRewardOpen();
        }
    }
    if (User* user = player()) {
        // A countdown that has run out means the free box was opened, so it starts again;
        // otherwise a bought box is used up. With one free box and two bought ones, the first
        // answer leaves both bought ones.
        if (user->getNextChestTime() <= 0) {
            user->resetNextChestTime();
        } else {
            user->updatePaidMysteryBoxes(-1);
        }
        user->updateCoinCount(received.getCoin(), true);
        user->updatePotionCount(received.getPotion());
    }
}

void MysteryBoxPopup::beforeBoxRewardOpen()
{
    if (!storedReward.hasSomething()) {
        waitForResult();
        return;
    }
    unschedule(kLateResultTimer);
    bottomMenu->setVisible(false);
    const std::int64_t coins = storedReward.getCoin();
    const int gems = storedReward.getPotion();
    // Coins take the first icon and gems the second: 500 coins and 2 gems give "x 500" and "x 2".
    // Gems alone move to the first icon, because collect_2_ext plays only for a double reward.
    if (coins > 0) {
        setReward(reward1Icon, "big_coin.png", coins);
        if (gems >= 1) {
            setReward(reward2Icon, "big_gem.png", gems);
        }
    } else if (gems >= 1) {
        setReward(reward1Icon, "big_gem.png", gems);
    }
    spinner->stopAllActions();
    spinner->setVisible(false);
    SoundController::sharedController()->playSound("open_box.mp3");
    timeline->play("collect_2");
}

/// The box is open and the server has not answered: the player may leave, and the reveal goes on if it answers.
void MysteryBoxPopup::waitForResult()
{
    AnalyticsController::sharedController()->count("debug", 1, "magicbox", "delay_res", "", "", "");
    waiting = true;
    spinner->setVisible(true);
    ViewUtils::spinMe(spinner);
    // The menu waits three seconds, so that an answer which is just a little late does not make it
    // flash up. beforeBoxRewardOpen cancels the timer.
    schedule(kLateResultTimer, kLateResultSeconds, [this](float) { bottomMenu->setVisible(true); });
}

void MysteryBoxPopup::onFirstRewardShown()
{
    // Copied before the reset: the choice below needs the amounts, while the next opening must
    // find storedReward empty or it would reveal this box again.
    const Reward shown = storedReward;
    storedReward.reset();
    if (shown.getCoin() > 0 && shown.getPotion() > 0) {
        SoundController::sharedController()->playSound("second_box_reward.mp3");
        timeline->play("collect_2_ext");
    } else {
        onSecondRewardShown();
    }
}

void MysteryBoxPopup::onSecondRewardShown()
{
    opening = false;
    // The count was left alone during the reveal. By now onServerResponse has taken the opened box
    // off, so the label and the buttons agree.
    updateBoxCount();
    checkShowOpenNextBtn();
}

/// The next box is offered while one is held; after the last, the player collects what it paid and leaves.
void MysteryBoxPopup::checkShowOpenNextBtn()
{
    const User* user = player();
    const bool another = user != nullptr && user->getTotalMysteryBox() >= 1;
    openNextBtn->setVisible(another);
    collectBtn->setVisible(!another);
}

void MysteryBoxPopup::onChestTimeOver()
{
    // In mid-opening restAt would pause the timeline, and the end handlers that carry the reveal
    // on would not be reached.
    if (!opening) {
        updateBoxCount();
        restAt(true);
    }
}

void MysteryBoxPopup::onUpdatePaidMysteryBox()
{
    // The button follows the purchase and not the reveal, so it is freed even while a box opens.
    enableBuyButton();
    if (!opening) {
        updateBoxCount();
        restAt(true);
    }
}

void MysteryBoxPopup::enableBuyButton()
{
    buyBtn->setEnabled(true);
    buyBtn->setColor(engine::kWhite);
    buyBtnSpinner->stopAllActions();
    buyBtnSpinner->setVisible(false);
}

void MysteryBoxPopup::activateBuyButton(std::string_view productId)
{
    if (productId == kDollarBox || productId == kRupeeBox) {
        enableBuyButton();
    }
}

} // namespace tavrun
