/*
 * Exercises the event bus with listeners that disturb it: they alter the published value, remove
 * themselves during delivery, or outlive a cleared dispatcher. Listeners are tied to a target, the
 * object under which they can later be removed together. The two Subscribers record what they
 * hear, and the tests compare their records.
 */
#include "Core/Events/ZTEventListener.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Tests/Support/Game/GameTest.h"

namespace tavrun {
namespace {

struct Subscriber {
    void onValue(DynamicValue value)
    {
        heard.push_back(value);
        // The parameter is overwritten after it was recorded, so a value shared between listeners
        // would reach the next one spoilt.
        value = "spoilt";
    }
    void onSignal() { heard.emplace_back("signal"); }

    DynamicValueList heard;
};

class EventBus : public support::GameTest {
protected:
    Subscriber first;
    Subscriber second;
};

TEST_F(EventBus, EveryListenerHearsTheValueAsItWasPublished)
{
    DynamicValue source = 5;
    // This listener changes the publisher's own variable during delivery. The others still hear 5
    // only if the value was copied before the first call.
    subscribe(this, Events::SHOW_HINT, [&source] { source = "changed"; });
    subscribe(&first, Events::SHOW_HINT, &Subscriber::onValue);
    subscribe(&second, Events::SHOW_HINT, &Subscriber::onValue);
    subscribe(this, Events::SHOW_HINT, ZTEventListener::Callback{});

    // Publishing by the plain text reaches the listeners of Events::SHOW_HINT, so the two name the
    // same event.
    publish("eventShowHint", source);

    EXPECT_EQ(first.heard, DynamicValueList{5});
    EXPECT_EQ(second.heard, DynamicValueList{5});
}

TEST_F(EventBus, TheStopFlagKeepsTheEventFromLaterPriorities)
{
    const auto heardBy = [](Subscriber& who) { return [&who](const DynamicValue& value) { who.onValue(value); }; };
    // The listener with priority 2 is added first, so the result can only come from the priority:
    // the lower number is served first, and its stop flag, the last argument, ends the delivery.
    engine::events().add(ZTEventListener::create(Events::SHOW_HINT, heardBy(second), &second, false), 2);
    engine::events().add(ZTEventListener::create(Events::SHOW_HINT, heardBy(first), &first, true), 1);

    publish(Events::SHOW_HINT);

    EXPECT_EQ(first.heard.size(), 1U);
    EXPECT_TRUE(second.heard.empty());
}

TEST_F(EventBus, ATargetDropsItsEventsAndKeysAndNobodyElses)
{
    subscribe(&first, Events::SHOW_HINT, [this] {
        // Removal happens while the event is being delivered, and the second call finds nothing
        // left to remove; neither may disturb the delivery to the other target.
        ZTEventListener::removeAllListenerForTarget(&first);
        ZTEventListener::removeAllListenerForTarget(&first);
    });
    for (Subscriber* target : {&first, &second}) {
        subscribe(target, Events::SHOW_HINT, &Subscriber::onSignal);
        subscribeBackKey(target, [target] { target->onSignal(); });
    }

    publish(Events::SHOW_HINT);
    engine::stage().releaseKey(engine::Key::Back);
    engine::stage().releaseKey(engine::Key{7});

    EXPECT_TRUE(first.heard.empty());
    // One signal comes from the event and one from the Back key; the release of key 7 adds none.
    EXPECT_EQ(second.heard.size(), 2U);
}

TEST_F(EventBus, SurvivesAReloadThatEmptiesTheDispatcherFirst)
{
    subscribe(&first, Events::SHOW_HINT, &Subscriber::onSignal);
    subscribeBackKey(&first, [] {});
    runFrames();

    // The dispatcher lets go of the listeners before ZTEventListener clears its own records, so
    // that clearing must cope with listeners already gone.
    engine::events().removeAll();
    ZTEventListener::removeAllListener();
    ZTEventPublisher::reset();

    subscribe(&second, Events::SHOW_HINT, &Subscriber::onSignal);
    publish(Events::SHOW_HINT);
    EXPECT_TRUE(first.heard.empty());
    EXPECT_EQ(second.heard.size(), 1U);
}

} // namespace
} // namespace tavrun
