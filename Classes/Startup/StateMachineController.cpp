/*
 * Runs start-up as a table of states, each with a successor and a fallback, and tears the running
 * game down for a restart. Moves made by next, jumpToState and fallback end in enter, which sets
 * the current state and then initialises it. That may itself ask for the next move, so calls can
 * nest. reloadGame clears controllers, timers and listeners but keeps the table, and enters Reload
 * to begin again.
 */
#include "Startup/StateMachineController.h"

#include "Controllers/AnalyticsController.h"
#include "Controllers/HudController.h"
#include "Controllers/LobbyController.h"
#include "Controllers/Match/GameController.h"
#include "Controllers/Match/LudoController.h"
#include "Controllers/Match/ParcheesiController.h"
#include "Controllers/PopupController.h"
#include "Controllers/SceneController.h"
#include "Controllers/Social/FriendController.h"
#include "Controllers/Social/StatusController.h"
#include "Controllers/SoundController.h"
#include "Controllers/UserController.h"
#include "Controllers/ViralController.h"
#include "Controllers/WordGameController.h"
#include "Core/Events/PendingEventManager.h"
#include "Core/Events/ZTEventListener.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Globals.h"
#include "Core/Language/LocalizedString.h"
#include "Engine/Animation/ActionRunner.h"
#include "Engine/Core/Scheduler.h"
#include "Network/NetworkController.h"
#include "Platform/AlertViewInterface.h"
#include "Startup/DownloadController.h"
#include "Startup/States.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Lists/DynamicScrollCardPool.h"

#include <array>

namespace tavrun {
namespace {

/// What a full reload destroys, in order. Every other singleton stays, but loses its timers and its listeners.
constexpr std::array kDestroyedByReload{
    &LocalizedString::reset,       &PendingEventManager::reset, &GameController::reset,
    &ParcheesiController::reset,   &LudoController::reset,      &StatusController::reset,
    &NetworkController::reset,     &WordGameController::reset,  &UserController::reset,
    &SceneController::reset,       &SoundController::reset,     &ViralController::reset,
    &FriendController::reset,      &LobbyController::reset,     &ViewUtils::reset,
    &AnalyticsController::reset,   &PopupController::reset,     &HudController::reset,
    &DynamicScrollCardPool::reset, &DownloadController::reset,
};

} // namespace

void StateMachineController::initializeStateMachines()
{
    // The splash calls this each time it is entered. Replacing the table then would destroy states
    // in use, so after a full reload the old ones go on.
    if (isInitialized()) {
        return;
    }
    using engine::makeRef;
    using enum State;
    // Each with its name, its successor and its fallback.
    states = {
        {Start, makeRef<StateStart>("StateStart", Login, None)},
        {Login, makeRef<StateLogin>("StateLogin", DeltaSync, Start)},
        {DeltaSync, makeRef<StateDeltaSync>("StateDeltaSync", PlayerLoad, Login)},
        {PlayerLoad, makeRef<StatePlayerLoad>("StatePlayerLoad", ConfigLoad, Login)},
        {ConfigLoad, makeRef<StateConfigLoad>("StateConfigLoad", RoomCheck, Login)},
        {RoomCheck, makeRef<StateRoomCheck>("StateRoomCheck", Steady, Login)},
        {Steady, makeRef<StateSteady>("StateSteady", Steady, Login)},
        {NoNetwork, makeRef<StateNoNetwork>("StateNoNetwork", Start, None)},
        {Reload, makeRef<StateReloadStart>("StateReload", Start, None)},
    };
    enter(Start);
}

BaseState* StateMachineController::getCurrentStateObject() const
{
    return verifyStateValidity(currentState) ? states.at(currentState).get() : nullptr;
}

void StateMachineController::endStartState()
{
    BaseState* state = getCurrentStateObject();
    // Recognises the state by the name given in the table above, so the two strings must stay
    // equal.
    if (state != nullptr && state->name() == "StateStart") {
        state->clean({});
    }
}

bool StateMachineController::validateCurrentState(State state) const
{
    return state == currentState && state != State::NoNetwork && state != State::None;
}

bool StateMachineController::next(const BaseState* from)
{
    return from == nullptr || jumpToState(from, from->getNext());
}

bool StateMachineController::jumpToState(const BaseState* from, State target)
{
    // Suppose Login asks to move on twice: the first request leaves Login, so the second no longer
    // comes from the current state and skips nothing.
    if (from == getCurrentStateObject()) {
        enter(target);
    }
    return true;
}

bool StateMachineController::fallback()
{
    if (const BaseState* current = getCurrentStateObject()) {
        // Takes no sender, so it acts on whichever state is current. PlayerLoad goes back to
        // Login; Start has None, which is not in the table, so enter ignores it and Start stays.
        enter(current->getFallback());
    }
    return true;
}

void StateMachineController::enter(State state)
{
    if (!verifyStateValidity(state)) {
        return;
    }
    // Set before initialize, because that may move on at once, and jumpToState compares the sender
    // with the current state.
    currentState = state;
    BaseState* entered = getCurrentStateObject();
    entered->initialize();
    // The local pointer matters: after a nested move another state is current, and the time must
    // go to the one entered here.
    entered->setEnteredAt(Globals::secondNow());
}

void StateMachineController::reconnectRoom()
{
    GameController::sharedController()->reconnect();
}

void StateMachineController::addPendingConnectRoomPkt(Packet* packet)
{
    // The Ref keeps the packet alive and lets go of an earlier one.
    pendingRoomPacket = packet;
    if (currentState == State::RoomCheck) {
        reconnectRoom();
    }
}

void StateMachineController::reloadGame()
{
    // Without a table, entering Reload would be ignored, and the controllers would be gone with no
    // splash to follow.
    if (!isInitialized()) {
        return;
    }
    AlertViewInterface::getInstance()->hideNetworkError();
    for (const auto destroy : kDestroyedByReload) {
        destroy();
    }

    engine::scheduler().cancelEverything();
    // Cancelling everything stops the action runner too. Unless it is registered again, the new
    // splash's logo would not grow and its action would not open the first page.
    engine::actionRunner().registerWithScheduler();
    engine::events().removeAll();
    ZTEventListener::removeAllListener();
    ZTEventPublisher::reset();

    // Must come last: it builds the splash and can run on into later states, whose new timers and
    // listeners the steps above would wipe out.
    enter(State::Reload);
}

} // namespace tavrun
