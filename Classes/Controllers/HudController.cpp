/*
 * Carries changes in the player's record over to the lobby's top bar. The constructor subscribes
 * the handlers, and those that change the bar get it through barWithPlayer, then set one part of
 * it from the player's current values. getHudLayer builds the bar on demand, so events may arrive
 * long before there is one.
 */
#include "Controllers/HudController.h"

#include "Controllers/PopupController.h"
#include "Controllers/UserController.h"
#include "Core/Events/ZTEventListener.h"
#include "Core/Names/Events.h"
#include "Models/Player/User.h"
#include "Platform/GameServiceInterface.h"
#include "Views/Lobby/HudLayer.h"

namespace tavrun {
namespace {

User* player()
{
    return UserController::sharedController()->getCurrentUser();
}

} // namespace

HudController::HudController()
{
    initListeners();
    // Never on stage, so it enters by hand for its updates to run.
    onEnter();
    startUpdates();
}

HudController::~HudController()
{
    stopUpdates();
    hudLayer.reset();
    // The subscribed lambdas capture this, so they must be gone before the object is.
    ZTEventListener::removeAllListenerForTarget(this);
    // Matches the onEnter that the constructor called by hand.
    onExit();
}

void HudController::initListeners()
{
    // These lambdas drop the event's value, since the handlers read the player afresh. The
    // level-up and gift-count handlers take the value itself.
    subscribe(this, Events::EVENT_USER_COIN_UPDATE, [this] { onUserCoinUpdate(); });
    subscribe(this, Events::EVENT_USER_XP_UPDATE, [this] { onUserXpUpdate(); });
    subscribe(this, Events::EVENT_USER_POTION_UPDATE, [this] { onUserPotionUpdate(); });
    subscribe(this, Events::EVENT_USER_LEVEL_UP, &HudController::onUserLevelUp);
    subscribe(this, Events::EVENT_USER_ALIAS_UPDATE, [this] { onUserAliasUpdate(); });
    subscribe(this, Events::EVENT_USER_LUCKY_DICE_UPDATE, [this] { onUserLuckyDiceUpdate(); });
    subscribe(this, Events::EVENT_AVATAR_UPDATED, [this] { onUserAvatarUpdate(); });
    subscribe(this, Events::EVENT_GAME_SERVICE_GIFT_COUNT_UPDATED, &HudController::onGiftCountUpdated);
}

HudLayer* HudController::getHudLayer()
{
    if (!hudLayer) {
        HudLayer* bar = HudLayer::createFromCSB();
        if (bar == nullptr) {
            return nullptr;
        }
        bar->initChildren();
        // Stored only once its children are ready. A failed load leaves the member empty, so the
        // next call tries again.
        hudLayer = bar;
        // Has to follow the assignment, because barWithPlayer gives null until then. The null
        // value makes the handler ask the game service for the count.
        onGiftCountUpdated(DynamicValue::Null);
    }
    return hudLayer.get();
}

void HudController::updateFreeCounter()
{
    if (hudLayer) {
        hudLayer->updateAdCounter();
    }
}

void HudController::update(float /*seconds*/)
{
    // How a pending change would show on the bar is not settled; the queue is only asked.
    if (hudLayer && hudLayer->isVisible() && hudLayer->canShowPendingHudChange()) {
        [[maybe_unused]] const bool pending = UserController::sharedController()->isPendingHudChange();
    }
}

HudLayer* HudController::barWithPlayer() const
{
    // The handlers call player() again without a check and rely on this one.
    return hudLayer && player() != nullptr ? hudLayer.get() : nullptr;
}

void HudController::onUserCoinUpdate()
{
    if (HudLayer* bar = barWithPlayer()) {
        bar->setCoinCount(player()->getCoins());
    }
}

void HudController::onUserXpUpdate()
{
    if (HudLayer* bar = barWithPlayer()) {
        bar->setCrown();
        bar->setLevel(player()->getLevel());
    }
}

void HudController::onUserPotionUpdate()
{
    if (HudLayer* bar = barWithPlayer()) {
        bar->setGemCount(player()->getPotions());
    }
}

void HudController::onUserLevelUp(const DynamicValue& level)
{
    // The new level comes from the event, and neither the bar nor the player is consulted.
    PopupController::sharedController()->openLevelupPopup(level.asInt(), 0, 0, {});
}

void HudController::onUserAliasUpdate()
{
    if (HudLayer* bar = barWithPlayer()) {
        bar->setPlayerName(player()->getAlias());
    }
}

void HudController::onUserLuckyDiceUpdate()
{
    if (HudLayer* bar = barWithPlayer()) {
        bar->setLuckyDiceCount(player()->getLuckyDiceInfo()->getCountAvailableDice());
    }
}

void HudController::onUserAvatarUpdate()
{
    if (HudLayer* bar = barWithPlayer()) {
        bar->updateProfilePic();
    }
}

void HudController::onGiftCountUpdated(const DynamicValue& count)
{
    if (HudLayer* bar = barWithPlayer()) {
        // An event brings its own count; a null value means that the inbox has to be asked.
        bar->setGiftCount(count.isNull() ? GameServiceInterface::getInstance()->getGiftInboxCount() : count.asInt());
    }
}

} // namespace tavrun
