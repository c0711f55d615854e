// What holds back the queue of pending announcements, as the services that know of it tell the queue.

#include "Controllers/Match/GameController.h"
#include "Controllers/PopupController.h"
#include "Controllers/SceneController.h"
#include "Core/Events/PendingEventManager.h"
#include "Startup/StateMachineController.h"

namespace tavrun {
namespace {

bool whileJoining(const PendingEventData& /*entry*/)
{
    const GameController* match = GameController::sharedController();
    return match->isJoining() || match->isReconnecting();
}

/// Only an entry without a delay waits for the popups.
bool whilePopupOpen(const PendingEventData& entry)
{
    return entry.delay <= 0 && entry.waitForNoPopup && PopupController::sharedController()->isPopupOpen();
}

bool awayFromItsPage(const PendingEventData& entry)
{
    return !entry.page.empty() && !SceneController::sharedController()->checkCurrentPage(entry.page);
}

bool outOfItsState(const PendingEventData& entry)
{
    return entry.requiredState && entry.requiredState != StateMachineController::sharedController()->getCurrentState();
}

/// The library registers them as it is loaded, before anything can be queued.
[[maybe_unused]] const bool kRegistered = [] {
    for (const PendingEventManager::Hold hold : {whileJoining, whilePopupOpen, awayFromItsPage, outOfItsState}) {
        PendingEventManager::addHold(hold);
    }
    return true;
}();

} // namespace
} // namespace tavrun
