/*
 * Checks the queue that holds events back until the game is ready for them. Once a second it looks
 * at its head and delivers at most that one entry, depending on delay, page, popup and state.
 * announce() queues a published event and invite() a callback, and the tests step the clock with
 * runFor() and count what arrived.
 */
#include "Core/Events/PendingEventManager.h"

#include "Controllers/PopupController.h"
#include "Core/Names/Events.h"
#include "Core/Names/PageNames.h"
#include "Startup/StateMachineController.h"
#include "Tests/Support/Game/GameTest.h"
#include "Views/Popups/GenericPopup.h"

namespace tavrun {
namespace {

class DeferredEvents : public support::GameTest {
protected:
    /// Starts the checks half a second out of step with the test's whole seconds.
    DeferredEvents()
    {
        // Asking for the instance starts its clock. With the half second after it, each runFor(1)
        // crosses one check in the middle and does not depend on rounding at its edge.
        PendingEventManager::getInstance();
        runFor(0.5f);
    }

    static PendingEventManager& queue() { return *PendingEventManager::getInstance(); }

    static void announce(int level, std::string_view page = "", bool waitForNoPopup = false)
    {
        queue().addNewEvent(Events::EVENT_USER_LEVEL_UP, level, page, waitForNoPopup, PendingEventType::Plain);
    }

    void invite(int delay, State state = State::None)
    {
        // For a callback the second argument is the delay, whereas announce() passes the value to
        // publish in that place.
        queue().addNewEvent([this] { ++invitations; }, delay, "", true, PendingEventType::GameInvite, state);
    }

    // A reference to the growing record, so it shows later deliveries without being fetched again.
    const DynamicValueList& announced = record(Events::EVENT_USER_LEVEL_UP);
    int invitations = 0;
};

TEST_F(DeferredEvents, OneIsDeliveredEachSecondInOrder)
{
    announce(1);
    invite(0);
    announce(2);
    // Only entries of type GameInvite are counted; the two announcements are not.
    EXPECT_EQ(queue().countGameInviteInQueue(), 1);
    runFor(1);
    EXPECT_EQ(announced, DynamicValueList{1});
    EXPECT_EQ(invitations, 0);
    runFor(2);
    EXPECT_EQ(announced, (DynamicValueList{1, 2}));
    EXPECT_EQ(invitations, 1);
    EXPECT_EQ(queue().countGameInviteInQueue(), 0);
}

TEST_F(DeferredEvents, AHeadThatIsNotReadyHoldsBackTheRest)
{
    announce(1, PageNames::PAGE_LOBBY);
    // The invitation could go out at once but stands behind an event that waits for the lobby
    // page, so neither moves.
    invite(0);
    runFor(5);
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(invitations, 0);

    // Clearing removes the stuck head; otherwise the state check below would never be reached.
    queue().clear();
    invite(0, State::Steady);
    runFor(2);
    EXPECT_EQ(invitations, 0);
    StateMachineController::sharedController()->setCurrentState(State::Steady);
    runFor(1);
    EXPECT_EQ(invitations, 1);
}

TEST_F(DeferredEvents, APopupHoldsBackOnlyWhatHasNoDelay)
{
    GenericPopupReader::registerReader();
    PopupController::sharedController()->openGenericPopup(
        "", "", "", "OK", {}, [] {}, false);
    // Both entries ask to wait until no popup is open. The delay of 3 lets the invitation through
    // all the same, while the announcement behind it stays until the popup closes.
    invite(3);
    announce(1, "", true);
    runFor(3);
    EXPECT_EQ(invitations, 0);
    runFor(4);
    EXPECT_EQ(invitations, 1);
    EXPECT_TRUE(announced.empty());

    PopupController::sharedController()->closePopup(true);
    runFor(1);
    EXPECT_EQ(announced.size(), 1U);
}

TEST_F(DeferredEvents, ACallbackMayClearOrResetTheQueue)
{
    // The callback empties or replaces the queue that is calling it, so the queue must not touch
    // the entry or itself afterwards as if nothing had changed.
    for (const std::function<void()>& callback :
         {std::function<void()>{[] { queue().clear(); }}, std::function<void()>{PendingEventManager::reset}}) {
        queue().addNewEvent(callback, 0, "", false, PendingEventType::GameInvite, State::None);
        invite(0);
        runFor(3);
        EXPECT_EQ(invitations, 0);
        // The callback was queued as an invitation too, so zero means that its own entry is gone
        // as well as the one behind it.
        EXPECT_EQ(queue().countGameInviteInQueue(), 0);
    }
}

} // namespace
} // namespace tavrun
