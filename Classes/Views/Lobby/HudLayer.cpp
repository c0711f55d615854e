/*
 * Fills the lobby's top bar from the current player's record and answers its buttons.
 * `initChildren` writes the first values, hooks up the timeline and adds the booster's badge. Each
 * entry on screen runs `playShowAnim`, which decides which parts show, refreshes the dice and
 * free-coins badges and starts the entrance; when that ends, `entryDone` starts the shine on the
 * dice. The setters write straight to the labels, so a changed value shows only when its setter is
 * called again. All of this counts on the layout's nodes being bound already.
 */
#include "Views/Lobby/HudLayer.h"

#include "Controllers/AnalyticsController.h"
#include "Controllers/PopupController.h"
#include "Controllers/UserController.h"
#include "Core/DeviceController.h"
#include "Core/Names/StatCounter.h"
#include "Engine/Animation/Timeline.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/Text.h"
#include "Models/Player/User.h"
#include "Platform/AdsInterface.h"
#include "Platform/GameServiceInterface.h"
#include "Views/Kit/NamedChild.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Lobby/XpBooster.h"

#include <string>

namespace tavrun {
namespace {

constexpr float kPictureRadius = 22;
/// Between the end of the XP text and the booster's badge.
constexpr float kBoosterGap = 14;

const NamedChild kXpFill{HudLayer::kView, "levelInfoBtn", "xpFill"};

// The record is fetched anew for each use, so the bar keeps no pointer to it that could go stale.
// It can be null, and callers test for that first.
User* player()
{
    return UserController::sharedController()->getCurrentUser();
}

std::string shortAmount(std::int64_t amount)
{
    return DeviceController::sharedController()->formatNumber(amount, false);
}

// A label that was not bound is skipped. The value goes in as a literal, so that a player's name
// is never looked up as a text of the game.
void setTextOf(engine::Text* text, std::string_view value)
{
    if (text != nullptr) {
        text->setLiteral(value);
    }
}

} // namespace

HudLayer* HudLayer::createFromCSB()
{
    return loadView<HudLayer>();
}

bool HudLayer::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    const MemberBinding offered{kView, name, node};
    // The chain stops at the first `bind` that returns true; false means that no member took the
    // node.
    return offered.bind("gemCount", gemCount) || offered.bind("level", level) || offered.bind("crownCount", crownCount)
        || offered.bind("coinCount", coinCount) || offered.bind("playerName", playerName)
        || offered.bind("gemIcon", gemIcon) || offered.bind("coinIcon", coinIcon) || offered.bind("dpHolder", dpHolder)
        || offered.bind("luckyDiceCounter", luckyDiceCounter) || offered.bind("gemContainer", gemContainer)
        || offered.bind("coinContainer", coinContainer) || offered.bind("luckyDiceBtn", luckyDiceBtn)
        || offered.bind("contestBtn", contestBtn) || offered.bind("giftCounter", giftCounter)
        || offered.bind("boosterNodeHolder", boosterNodeHolder);
}

void HudLayer::initChildren()
{
    if (const User* user = player()) {
        setCrown();
        setCoinCount(user->getCoins());
        setGemCount(user->getPotions());
        setLevel(user->getLevel());
        setPlayerName(user->getAlias());
        updateProfilePic();
    }
    timeline = runTimeline<HudLayer>(this);
    if (timeline) {
        timeline->onEnd("entry", [this] { entryDone(); });
    }
    if (player() != nullptr && player()->isXpBoosterEnabled()) {
        if (XpBooster* booster = XpBooster::createFromCSB()) {
            booster->initChildren();
            booster->setPosition({0, 0});
            boosterNodeHolder->addChild(booster);
            // The badge is placed by the width of the crown text, so `setCrown` above has to have
            // run first.
            adjustBoosterPos();
        }
    }
}

void HudLayer::onEnter()
{
    BaseLayer::onEnter();
    playShowAnim();
}

void HudLayer::playShowAnim()
{
    const User* user = player();
    if (user == nullptr) {
        return;
    }
    const bool mayUndo = user->isUndoEnabled();
    // The undo setting also decides whether the dice button, the contest button and the gems
    // appear.
    luckyDiceBtn->setVisible(mayUndo);
    contestBtn->setVisible(mayUndo);
    gemContainer->setVisible(mayUndo);
    setLuckyDiceCount(player()->getLuckyDiceInfo()->getCountAvailableDice());
    // A layout without an `entry` animation shows the bar as it stands, and the shine, which
    // starts from the end of `entry`, is then not played.
    if (timeline && timeline->has("entry")) {
        timeline->play("entry");
    }
    updateAdCounter();
}

// Registered only where `timeline` is set, so it needs no check of its own.
void HudLayer::entryDone()
{
    timeline->play("luckyDiceShine");
}

void HudLayer::setCoinCount(std::int64_t coins)
{
    setTextOf(coinCount, shortAmount(coins));
}

void HudLayer::setGemCount(int gems)
{
    setTextOf(gemCount, shortAmount(gems));
}

void HudLayer::setLevel(int value)
{
    setTextOf(level, std::to_string(value));
}

void HudLayer::setCrown()
{
    if (const User* user = player()) {
        setTextOf(crownCount, user->getXPvsMax());
        // The bar under the name shows the same progress.
        if (auto* fill = kXpFill.in<engine::LoadingBar>(this->find("levelInfoBtn"))) {
            fill->setPercent(user->getPercentXP());
        }
    }
}

void HudLayer::setPlayerName(std::string_view name)
{
    setTextOf(playerName, name);
}

void HudLayer::updateProfilePic()
{
    const User* user = player();
    if (user == nullptr) {
        return;
    }
    const std::string& avatar = user->getAvatarId();
    // A player with an empty avatar id gets the picture that belongs to `User::getSNUID()`.
    ViewUtils::setImageInsideCircle(dpHolder, avatar.empty() ? User::getSNUID() : avatar, kPictureRadius, false);
}

void HudLayer::setLuckyDiceCount(int count)
{
    if (luckyDiceCounter == nullptr) {
        return;
    }
    ViewUtils::findAndSetText(luckyDiceCounter, "value", std::to_string(count));
    // At 0 the badge is hidden, though its text has been written too.
    luckyDiceCounter->setVisible(count != 0);
}

// Shares one badge with `updateAdCounter`. Without the early return, a count of 3 gifts would
// replace the 1 that announces a video, and a count of 0 would hide it.
void HudLayer::setGiftCount(int count)
{
    // While videos pay free coins, the badge counts those.
    if (player() == nullptr || player()->isAdEnabled()) {
        return;
    }
    giftCounter->setVisible(count >= 1);
    if (count >= 1) {
        ViewUtils::findAndSetText(giftCounter, "value", std::to_string(count));
    }
}

void HudLayer::updateAdCounter()
{
    const User* user = player();
    if (user == nullptr || !user->isAdEnabled()) {
        // With ads off the badge belongs to the gifts. It is hidden here all the same, and stays
        // so until `setGiftCount` is next called with 1 or more.
        giftCounter->setVisible(false);
        return;
    }
    // Both must hold: a video is ready to play, and the player may be rewarded for one with coins.
    const bool canWatch = AdsInterface::getInstance()->isAdAvailable() && User::canShowRewardAds("coin");
    if (canWatch) {
        ViewUtils::findAndSetText(giftCounter, "value", "1");
    }
    giftCounter->setVisible(canWatch);
}

void HudLayer::adjustBoosterPos()
{
    // A text at x 100 that is 60 wide puts the holder at 100 + 60 + 14 = 174.
    boosterNodeHolder->setX(crownCount->position().x + crownCount->size().width + kBoosterGap);
}

void HudLayer::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    PopupController* popups = PopupController::sharedController();
    // Buttons are told apart by their names in the layout, except the contest button, which is
    // compared with its bound member. Renaming one in the layout therefore needs the same change
    // here, as an unknown name does nothing.
    const std::string_view name = button->name();
    if (name == "gemShopButton") {
        popups->openShopPopup(ShopType::Gems, ViewUtils::getLocalizedString("GEM_STORE"));
    } else if (name == "coinShopButton") {
        popups->openShopPopup(ShopType::Coins, ViewUtils::getLocalizedString("COIN_STORE"));
    } else if (name == "levelInfoBtn") {
        if (const User* user = player()) {
            popups->openGenericPopup(
                "HOW_LEVEL_UP", user->nextLevelMessage(), "", "THANKS", nullptr,
                [] { PopupController::sharedController()->closeGenericPopup(); }, false);
        }
    } else if (name == "settingsBtn") {
        AnalyticsController::sharedController()->count(StatCounter::Activity, 1, "settingsBtn", "hud");
        popups->openSettingsPopup(true);
    } else if (name == "gameServiceBtn") {
        const GameServiceInterface* service = GameServiceInterface::getInstance();
        // Achievements are shown only to a player who is logged in to the game service; for anyone
        // else the same button starts the login.
        if (service->isLoggedIn()) {
            service->showAchievements();
        } else {
            service->login(true);
        }
    } else if (name == "profileBtn") {
        if (const User* user = player()) {
            popups->openPlayerInfoPopup(user->getPid());
        }
    } else if (name == "openLuckyDiceBtn") {
        popups->openLuckyDicePopup();
    } else if (button == contestBtn) {
        popups->openContestPopup();
    }
}

} // namespace tavrun
