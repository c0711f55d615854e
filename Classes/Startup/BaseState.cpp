/*
 * Runs the end of a start-up stage: waitFor subscribes clean to an event, and clean leaves the
 * stage before asking the machine for the next one.
 */
#include "Startup/BaseState.h"

#include "Core/Events/ZTEventListener.h"
#include "Startup/StateMachineController.h"

namespace tavrun {

BaseState::BaseState(std::string_view stateName, State nextState, State fallbackState)
    : next(nextState), fallback(fallbackState)
{
    setName(stateName);
}

BaseState::~BaseState()
{
    // A state destroyed before its event came must leave no listener pointing at it.
    ZTEventListener::removeAllListenerForTarget(this);
}

void BaseState::waitFor(std::string_view eventName)
{
    subscribe(this, eventName, &BaseState::clean);
}

void BaseState::tidyUp()
{
    onExit();
    ZTEventListener::removeAllListenerForTarget(this);
}

void BaseState::moveOn()
{
    StateMachineController::sharedController()->next(this);
}

void BaseState::clean(const DynamicValue& /*value*/)
{
    // Listening stops first, so a repeated event cannot advance the machine twice.
    tidyUp();
    moveOn();
}

} // namespace tavrun
