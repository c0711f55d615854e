/*
 * Defines what happens on entering and ending the start-up states. The usual shape is onEnter,
 * then waitFor with the event that ends the state, then the work to be done meanwhile. States with
 * nothing to wait for call clean themselves, so initialize can return with the machine already
 * further on. An override of clean can add work before the base class ends the state.
 */
#include "Startup/States.h"

#include "Controllers/AnalyticsController.h"
#include "Controllers/UserController.h"
#include "Core/Config/ConfigController.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Core/Names/StatCounter.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Runtime/Stage.h"
#include "Network/NetworkController.h"
#include "Platform/PaymentInterface.h"
#include "Startup/PreLoader.h"
#include "Startup/SplashScene.h"
#include "Startup/StateMachineController.h"

namespace tavrun {
namespace {

void countFunnel(std::string_view step)
{
    AnalyticsController::sharedController()->count(StatCounter::Funnel, 1, step);
}

} // namespace

void StateStart::initialize()
{
    onEnter();
    countFunnel("state_start");
    // Listening begins before the preload, so an event published while init runs would still be
    // heard.
    waitFor(Events::EVENT_PRELOAD_DONE);
    PreLoader::getInstance()->init();
    publish(Events::UPDATE_LOADING_MESSAGE, "Yo-ho-ho, The adventure begins...");
}

void StateLogin::initialize()
{
    onEnter();
    countFunnel("state_login");
    waitFor(Events::EVENT_LOGIN_DONE);
}

void StateLogin::clean(const DynamicValue& value)
{
    // Called for its effect alone: first use creates the controller, before the base class ends
    // the state.
    NetworkController::sharedController();
    BaseState::clean(value);
}

void StateDeltaSync::initialize()
{
    onEnter();
    waitFor(Events::EVENT_DELTA_SYNC_DONE);
    publish(Events::UPDATE_LOADING_MESSAGE, "All hands ahoy!");
    clean({});
}

void StatePlayerLoad::initialize()
{
    onEnter();
    waitFor(Events::EVENT_PLAYER_LOADED);
    publish(Events::UPDATE_LOADING_MESSAGE, "Ahoy Matey!");
    if (NetworkController::sharedController()->isOffline()) {
        UserController::sharedController()->loadPlayerOffline();
    }
}

void StateConfigLoad::initialize()
{
    onEnter();
    waitFor(Events::EVENT_CONFIG_LOADED);
    ConfigController* config = ConfigController::sharedController();
    config->initObjectFactory();
    // True means there is nothing to wait for, so the state ends here; otherwise it stays until
    // EVENT_CONFIG_LOADED.
    if (config->startConfigCheck()) {
        clean({});
    }
}

void StateConfigLoad::clean(const DynamicValue& value)
{
    ConfigController::sharedController()->readVersionedConfig();
    BaseState::clean(value);
}

void StateRoomCheck::initialize()
{
    onEnter();
    UserLocalStorage* storage = UserLocalStorage::getInstance();
    if (!storage->getLastRoomId().empty() && storage->getInviteRoomId().empty()) {
        countFunnel("state_roomcheck");
        StateMachineController::sharedController()->reconnectRoom();
        // Cleared after the request, so an unfinished match is rejoined once. With an invitation
        // waiting, the id is left as it is.
        storage->setLastRoomId("");
    }
    clean({});
}

void StateSteady::initialize()
{
    onEnter();
    PaymentInterface::getInstance()->iterateThroughPendingPurchaseQueue();
}

void StateSteady::clean(const DynamicValue& /*value*/)
{
    // Does not call BaseState::clean, through which the other states move on, so the app stays in
    // this state.
    tidyUp();
}

void StateReloadStart::initialize()
{
    engine::stage().replaceScene(SplashScene::createScene());
    clean({});
}

} // namespace tavrun
