/*
 * Checks when timers and posted functions run, and what may be done from inside a callback. Timers
 * are known by an owner and a key, and most tests here turn on what happens when a key is used
 * again or cancelled. advance takes one large step, while runFor and runFrames go frame by frame.
 */
#include "Engine/Core/Scheduler.h"

#include "Engine/Animation/ActionRunner.h"
#include "Engine/Animation/Actions.h"
#include "Tests/Support/Engine/EngineTest.h"

#include <gmock/gmock.h>

#include <thread>

namespace {

using namespace engine;
using testing::ElementsAre;
using SchedulerTest = support::EngineTest;

TEST_F(SchedulerTest, ARepeatingTimerIsHandedItsPeriodAndCatchesUp)
{
    std::vector<float> handed;
    const auto note = [&](float seconds) { handed.push_back(seconds); };
    // The 3 counts repeats after the first call, so there are four calls in all. One step of 6.5
    // seconds covers those at 2, 4 and 6, each handed 2 and not 6.5; the step of 60 leaves only
    // the fourth.
    scheduler().schedule(this, "tick", 2, note, 3);
    stage().advance(6.5f);
    EXPECT_THAT(handed, ElementsAre(2, 2, 2));
    stage().advance(60);
    EXPECT_EQ(handed.size(), 4U);
    EXPECT_FALSE(scheduler().isScheduled(this, "tick"));
}

TEST_F(SchedulerTest, APendingKeyKeepsItsOldCallback)
{
    std::string calls;
    scheduler().scheduleOnce(this, "key", 1, [&] { calls += "old"; });
    runFor(0.5f);
    // The key is still waiting, so neither the callback nor the waiting time changes. Had the wait
    // begun again, nothing would have been called after one second.
    scheduler().scheduleOnce(this, "key", 1, [&] { calls += "new"; });
    runFor(0.5f);
    EXPECT_EQ(calls, "old");
    runFor(5);
    EXPECT_EQ(calls, "old");
}

TEST_F(SchedulerTest, ARepeatingTimerScheduledAgainStaysOneTimer)
{
    int ticks = 0;
    const auto tick = [&](float) { ++ticks; };
    scheduler().schedule(this, "tick", 0.1f, tick);
    runFor(0.35f);
    scheduler().schedule(this, "tick", 0.1f, tick);
    scheduler().schedule(this, "tick", 0.1f, tick);
    runFor(0.65f);
    // One second at 0.1 gives about 10 ticks. Three timers side by side would give more than 20.
    EXPECT_NEAR(ticks, 10, 1);
}

TEST_F(SchedulerTest, AFunctionPostedOnTheMainThreadWaitsForALaterPass)
{
    std::string order;
    scheduler().scheduleOnce(this, "enter", 0, [&] {
        // Posting from the main thread does not run the function at once. Timers due in the same
        // pass go first, so "subscribe" is done before the posted function runs.
        scheduler().post([&] { order += "posted "; });
        order += "enter ";
    });
    scheduler().scheduleOnce(this, "subscribe", 0, [&] { order += "subscribe "; });
    runFrames();
    EXPECT_EQ(order, "enter subscribe ");
    runFrames();
    EXPECT_EQ(order, "enter subscribe posted ");
}

TEST_F(SchedulerTest, AOneShotThatSchedulesItselfRunsAgainOnALaterFrame)
{
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        // The key must be free again before the callback runs, or this call would be ignored as a
        // repeat of a waiting key. Even with no delay it waits for the next frame, which gives one
        // run a frame.
        scheduler().scheduleOnce(this, "again", 0, again);
    };
    scheduler().scheduleOnce(this, "again", 0, again);
    runFrames(3);
    EXPECT_EQ(runs, 3);
}

TEST_F(SchedulerTest, ACallbackMayCancelItselfAndItsSiblings)
{
    std::string witness = "a text long enough to live on the heap";
    scheduler().schedule(this, "first", 1, [this, held = witness, &witness](float) {
        // This cancels the timer whose callback is running. The captured text is read afterwards,
        // so the callback must stay alive until it returns.
        scheduler().cancelAll(this);
        scheduler().cancel(this, "unknown");
        witness = held.substr(0, 6);
    });
    scheduler().schedule(this, "second", 1, [](float) { FAIL(); });
    stage().advance(3);
    EXPECT_EQ(witness, "a text");
}

TEST_F(SchedulerTest, CancellingEverythingSparesPostedFunctionsAndActionsCanGoOn)
{
    Node* node = add();
    bool posted = false;
    node->run(actions::moveTo(1, {10, 0}));
    node->schedule("tick", 0.1f, [](float) { FAIL(); });
    // Joining first makes sure the function is already posted when everything is cancelled.
    std::thread([&] { scheduler().post([&] { posted = true; }); }).join();

    scheduler().cancelEverything();
    runFor(1);
    EXPECT_TRUE(posted);
    // The action itself is not lost. Its runner is a client of the scheduler too and gets no more
    // time until it registers again.
    EXPECT_EQ(node->position().x, 0);

    actionRunner().registerWithScheduler();
    runFor(1);
    EXPECT_EQ(node->position().x, 10);
}

} // namespace
