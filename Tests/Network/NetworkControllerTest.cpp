/*
 * Runs a game against a test server that can be stopped, started again or told to fall silent, and
 * checks what the server heard, which events were published and how many popups are open. Most
 * cases sign in first, disturb the line, then let game time run for a fixed span or until the next
 * reconnection is planned. The recorded lists of plans and openings keep growing as events arrive,
 * so cases compare their sizes or their last values.
 */
#include "Network/NetworkController.h"

#include "Controllers/PopupController.h"
#include "Core/Events/ZTEventListener.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Core/Clock.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextField.h"
#include "Network/IPacket.h"
#include "Startup/PreLoader.h"
#include "Tests/Support/Game/ServedGameTest.h"
#include "Views/Popups/EditUsernamePopup.h"
#include "Views/Popups/GenericPopup.h"

namespace tavrun {
namespace {

using Line = server::LocalServer::Network;

class NetworkControllerTest : public support::ServedGameTest {
protected:
    NetworkControllerTest() { PreLoader::getInstance()->init(); }

    /// The seconds until the next reconnection is planned.
    double timeToNextPlan()
    {
        const auto start = engine::clock().now();
        // Only plans published after this point count, so a plan already in the list does not end
        // the wait. If none comes, the expectation fails but the elapsed time is still returned.
        const std::size_t before = plans.size();
        EXPECT_TRUE(runUntil([&] { return plans.size() > before; }));
        return (engine::clock().now() - start).count();
    }

    static int openPopups() { return PopupController::sharedController()->countOpenPopups(); }

    // These references follow the live recordings. As member initialisers they are bound before
    // the constructor body runs, so events published during the preloading are recorded too.
    const DynamicValueList& plans = record(Events::EVENT_ROUTER_RECONNECT);
    const DynamicValueList& openings = record(Events::EVENT_ROUTER_OPEN);
};

TEST_F(NetworkControllerTest, JoinsAndStaysJoinedOnHeartbeats)
{
    UserLocalStorage::getInstance()->setSnuid("1001");
    UserLocalStorage::getInstance()->setAccessToken("token-1001");
    ASSERT_TRUE(signIn());
    // The twelfth heartbeat, due after a minute, may wait half an interval for something else to go with it.
    runFor(63);

    // The access token comes with the social id, which the server opens a record for only with the token that first
    // brought it.
    const DynamicValueMap join{{"os", "gplay"}, {"cv", 6},         {"DD", kDeviceId},
                               {"UI", ""},      {"snuid", "1001"}, {"AT", "token-1001"}};
    EXPECT_EQ(serverHeard("jo"), std::vector{join});
    // Heartbeats are five seconds apart, so the twelfth is due at 60 and the thirteenth at 65.
    // Running for 63 covers the longest wait of the twelfth, 2.5 seconds, without reaching the
    // next.
    EXPECT_EQ(serverHeard("ha"), std::vector<DynamicValueMap>(12));
    EXPECT_EQ(openings.size(), 1);
    EXPECT_TRUE(plans.empty());
}

TEST_F(NetworkControllerTest, AnAddressWithoutAPortMeans443)
{
    // The port goes between host and path, even for the plain "ws" scheme. The colons inside
    // "[::1]" must not be taken for a port, and a port that is given, such as 1, stays.
    const std::pair<const char*, const char*> cases[]{
        {"ws://127.0.0.1/ws", "ws://127.0.0.1:443/ws"},
        {"ws://[::1]/ws?v=6", "ws://[::1]:443/ws?v=6"},
        {"ws://127.0.0.1:1/ws", "ws://127.0.0.1:1/ws"},
    };
    for (const auto& [setting, dialled] : cases) {
        // Without the reset, a controller left from the previous case could answer with the
        // address it already holds.
        NetworkController::reset();
        deployment().serverUrl = setting;
        EXPECT_EQ(network().getServerUrl(), dialled);
    }
}

TEST_F(NetworkControllerTest, ASavedNameReachesThePlayersRecord)
{
    ASSERT_TRUE(signIn());
    PopupController::sharedController()->openEditUsernamePopup();
    auto* popup = PopupController::sharedController()->cached<EditUsernamePopup>();
    popup->find<engine::TextField>("usernameTextField")->setText("Zoë Dock");
    popup->onButtonClicked(popup->find<engine::Widget>("saveChangesBtn"), CustomButtonEvent::Click);
    runFrames(2);

    // The name is checked both in the message and in the server's stored record, so the non-ASCII
    // letter has to survive the whole way.
    EXPECT_EQ(serverHeard("EU"), (std::vector{DynamicValueMap{{"UN", "Zoë Dock"}}}));
    EXPECT_EQ(server.players().identify(kDeviceId).value().name, "Zoë Dock");
}

TEST_F(NetworkControllerTest, ReconnectsToARestartedServerOnGrowingDelays)
{
    ASSERT_TRUE(signIn());
    // Kept to show below that reconnecting leaves the same user object in place, so pointers held
    // elsewhere stay valid.
    const User* player = user();
    server.stop();
    EXPECT_LT(timeToNextPlan(), 0.1);
    // The first plan follows the loss at once. After that the gaps grow by half a second and stop
    // growing at three.
    for (const double delay : {1.0, 1.5, 2.0, 2.5, 3.0, 3.0}) {
        EXPECT_NEAR(timeToNextPlan(), delay, 0.1);
    }
    // Each plan carries the number of attempts made since the line was last good: 0 for the
    // immediate one, then 1 to 6 for the six measured gaps.
    EXPECT_EQ(plans, (DynamicValueList{0, 1, 2, 3, 4, 5, 6}));
    // Sent while there is no line, so it is dropped and not queued; the server must not hear it
    // after the reconnection.
    network().send("us", "WH", {{"coins", -90}});

    ASSERT_EQ(server.start(), std::nullopt);
    // Four seconds are enough because the longest gap between attempts is three.
    ASSERT_TRUE(runUntil([] { return network().isConnected(); }, 4));
    runFor(1);
    EXPECT_EQ(serverHeard("ug").size(), 1);
    EXPECT_EQ(user(), player);
    EXPECT_TRUE(serverHeard("WH").empty());

    server.stop();
    // Uses up the immediate plan, so that the next measurement covers the first real delay. A
    // successful connection has set the count back to 0 and the delay back to one second.
    timeToNextPlan();
    EXPECT_EQ(plans.back(), 0);
    EXPECT_NEAR(timeToNextPlan(), 1.0, 0.1);
}

TEST_F(NetworkControllerTest, GivesUpASilentLineAndEachSilentSuccessor)
{
    ASSERT_TRUE(signIn());
    server.setNetwork(Line::Silent);
    // A stopped server is noticed at once, but a silent one only by the lack of traffic, which
    // takes 16 seconds here.
    EXPECT_NEAR(timeToNextPlan(), 16, 0.2);
    EXPECT_FALSE(network().isConnected());
    // The server is still silent, so the next line is given up in its turn, after the same time.
    EXPECT_NEAR(timeToNextPlan(), 16, 0.2);

    server.setNetwork(Line::Whole);
    EXPECT_TRUE(runUntil([] { return network().isConnected(); }, 5));
}

TEST_F(NetworkControllerTest, ASilentLineThatSpeaksAgainWinsItsPlaceBack)
{
    ASSERT_TRUE(signIn());
    server.setNetwork(Line::Silent);
    timeToNextPlan();
    // Subscribed only after the sign-in, so the first opening sends nothing and the single "EU"
    // heard below belongs to the line's return.
    subscribe(this, Events::EVENT_ROUTER_OPEN, [] { network().send("us", "EU", {{"UN", "Robin"}}); });

    server.setNetwork(Line::Whole);
    serverSays({"hb", "", {}});
    EXPECT_TRUE(network().isConnected());
    // Long enough for the planned reconnection to have happened. A single "jo" afterwards shows
    // that the returning line called it off.
    runFor(30);

    EXPECT_EQ(serverHeard("jo").size(), 1);
    // One opening for the sign-in and one for the return of the old line, which is announced like
    // a new one.
    EXPECT_EQ(openings.size(), 2);
    EXPECT_EQ(serverHeard("EU").size(), 1) << "what a listener sends goes down the line that came back";
}

TEST_F(NetworkControllerTest, AChangeOfNetworkReplacesAWorkingLine)
{
    ASSERT_TRUE(signIn());
    publish("eventConnectionTypeChange");
    // A second change while a reconnection is already planned adds no second plan.
    publish("eventConnectionTypeChange");
    runFor(1.2f);

    EXPECT_EQ(plans.size(), 1);
    EXPECT_EQ(serverHeard("jo").size(), 2);
    EXPECT_TRUE(network().isConnected());
}

TEST_F(NetworkControllerTest, ARefusalAlsoCallsOffAPlannedReconnection)
{
    ASSERT_TRUE(signIn());
    publish("eventConnectionTypeChange");
    serverSays({"cr", "", {}});
    // The change of network has planned a reconnection before the refusal arrives. A minute
    // without a second "jo" shows that the plan was dropped.
    runFor(60);

    EXPECT_EQ(serverHeard("jo").size(), 1);
    EXPECT_EQ(openPopups(), 1);
}

TEST_F(NetworkControllerTest, AfterARefusalNoOtherQuestionTakesTheBoxFromTheOfferToReload)
{
    PopupController& popups = *PopupController::sharedController();
    // Looks the popup up at each call, so it reads whichever question holds the shared box at that
    // moment.
    const auto header = [&popups] { return popups.cached<GenericPopup>()->find<engine::Text>("headerText")->text(); };
    ASSERT_TRUE(signIn());
    popups.openGenericPopup(
        "EXIT_QUES", "GAME_END_WARN_NORMAL", "YES", "NO", [] {}, [] {}, false);
    serverSays({"cr", "", {}});
    runFor(1);
    ASSERT_EQ(header(), "Playing elsewhere");

    popups.openGenericPopup(
        "CANT_JOIN", "GAME_ALREADY_STARTED", "", "OK", nullptr, [] {}, true);
    // Checked at once and again after a second, since a question could also take the box over in a
    // later frame.
    EXPECT_EQ(header(), "Playing elsewhere");
    runFor(1);
    EXPECT_EQ(header(), "Playing elsewhere");
    EXPECT_TRUE(popups.isGenericPopupAsking("MULTIPLE_CONN"));
    EXPECT_EQ(openPopups(), 1);
    EXPECT_TRUE(network().isRefused());
}

TEST_F(NetworkControllerTest, TellsThePlayerWhenTheServerIsOutOfReach)
{
    EXPECT_TRUE(network().showDisconnected());
    EXPECT_EQ(openPopups(), 1);

    ASSERT_TRUE(signIn());
    EXPECT_FALSE(network().showDisconnected());
    // The line to the server is still up here; the host's word that the device is offline is
    // enough.
    host.answer("DeviceInfoInterface.isConnected", false);
    EXPECT_TRUE(network().showDisconnected());
}

TEST_F(NetworkControllerTest, PublishesTheAnswersThatScreensWaitForAndIgnoresTheUnknown)
{
    const auto& codes = record(Events::EVENT_REDEEM_CODE_RESULT);
    const auto& rolls = record(Events::EVENT_LUCKY_DICE_RESULT);
    const auto& corrections = record(Events::EVENT_USER_LUCKY_DICE_UPDATE);
    ASSERT_TRUE(signIn());
    // The first four messages must pass without effect: one that cannot be decoded, an unknown
    // router, an unknown type, and a "GR" under the "us" router. The connection has to survive
    // them.
    server.broadcast("not base64!");
    serverSays({"zz", "RC", {}});
    serverSays({"us", "zz", {}});
    serverSays({"us", "GR", {}});
    serverSays({"us", "RC", {{"rw", 5}}});
    serverSays({"us", "CLLD", {}});
    serverSays({"us", "CLLD", {{"ER", 1}}});

    // The list must hold exactly one map, the payload with the packet type added under "PTY".
    EXPECT_EQ(codes, DynamicValueList(1, DynamicValueMap{{"PTY", "RC"}, {"rw", 5}}));
    // Both "CLLD" answers are published as results, but only one of the two also brings a
    // correction.
    EXPECT_EQ(rolls.size(), 2);
    EXPECT_EQ(corrections.size(), 1);
    EXPECT_TRUE(network().isConnected());
}

TEST_F(NetworkControllerTest, DropsWhatNeedsThePlayerUntilTheRecordHasArrived)
{
    const auto& rolls = record(Events::EVENT_LUCKY_DICE_RESULT);
    // One payload serves all four types. No one has signed in, so there is no player for the
    // packets to act on.
    const DynamicValueMap payload{{"SU", true}, {"CO", 5}, {"pkgId", "coins"}, {"NM", 3}};
    for (const char* type : {"CLLD", "RGG", "MR", "PSA"}) {
        network().processUserPacket(IPacket::createSendPacket("us", type, 0, payload).get());
    }

    EXPECT_TRUE(rolls.empty());
    EXPECT_EQ(openPopups(), 0);
    EXPECT_TRUE(host.callsOf("PaymentInterface.finishPurchase").empty());
}

} // namespace
} // namespace tavrun
