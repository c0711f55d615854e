/*
 * Checks how reminders are queued and withdrawn when an event asks for them. A case first replaces
 * the configuration, which also brings up the builder, then publishes requests and reads the calls
 * made to the host.
 */
#include "Controllers/NotificationBuilder.h"

#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Engine/Events/EventDispatcher.h"
#include "Tests/Platform/PlatformTest.h"

namespace tavrun {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;

class Reminders : public PlatformTest {
protected:
    void configure(const std::string& messages)
    {
        overrideResource("baseConfig.json",
                         R"({"NOTIFICATION": {"1": {"intervals": [60, 0, 90], "messages": )" + messages + "}}}");
        // Called for its effect: the builder must exist, with the replaced configuration in place,
        // before a request is published.
        NotificationBuilder::getInstance();
    }

    std::vector<Arguments> queuedBy(DynamicValue request)
    {
        // Earlier calls are dropped, so the result and later looks at the record cover this
        // request only.
        host.calls.clear();
        publish(Events::EVENT_QUEUE_NOTIF, std::move(request));
        return host.callsOf("NotificationInterface.queueLocalNotif");
    }
};

TEST_F(Reminders, AreQueuedForEachIntervalAndWithdrawnByTheSwitch)
{
    configure(R"(["%GAME_NAME% or %GAME_NAME%"])");
    const auto reminder = [](int delay) {
        // The interval serves both as the notification's id and as its delay. The interval of 0 is
        // never queued.
        return Arguments{delay, 1, delay, "Word Tavrun!"s, "Word Tavrun! or Word Tavrun!"s, "0"s, ""s};
    };
    EXPECT_THAT(queuedBy("all"), ElementsAre(reminder(60), reminder(90)));

    UserController::sharedController()->toggleNotification(false);
    EXPECT_THAT(queuedBy("all"), IsEmpty());
    // Withdrawal covers all three intervals, including the 0 that was never queued.
    EXPECT_THAT(host.callsOf("NotificationInterface.removeLocalNotif"),
                ElementsAre(Arguments{60}, Arguments{0}, Arguments{90}));
}

TEST_F(Reminders, AnswerOnlyTheRequestsThatNameThem)
{
    configure(R"(["Ahoy"])");
    EXPECT_EQ(queuedBy(DynamicValueMap{{"notification", "lapserLocal"}}).size(), 2U);
    // "all" counts only as a bare text and "lapserLocal" only inside a map, so swapping the two
    // forms yields nothing.
    for (const DynamicValue& request : DynamicValueList{"lapserLocal", 1, DynamicValueMap{{"notification", "all"}},
                                                        DynamicValueMap{{"notification", "hourlyChest"}}}) {
        EXPECT_THAT(queuedBy(request), IsEmpty());
    }
}

TEST_F(Reminders, NeedAMessage)
{
    configure("[]");
    EXPECT_THAT(queuedBy("all"), IsEmpty());
}

TEST_F(Reminders, AreHeardExactlyOnceAfterEveryListenerWasRemoved)
{
    configure(R"(["Ahoy"])");
    engine::events().removeAll();
    NotificationBuilder::getInstance()->initListeners();
    NotificationBuilder::getInstance()->initListeners();
    // Two reminders, for 60 and 90. A listener registered twice would queue four.
    EXPECT_EQ(queuedBy("all").size(), 2U);
}

} // namespace
} // namespace tavrun
