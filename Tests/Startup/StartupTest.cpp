/*
 * Drives the whole start-up, from the native launch through preloading, login, player and
 * configuration to the steady state, and then disturbs it with reloads, failed downloads, a second
 * device and late events. launch() and playAsGuest() walk the normal path. In between, tests
 * publish events or call the state machine directly to hold it in a certain state. Since a reload
 * starts the same walk again, a test can call playAsGuest() once more after it without launching.
 */
#include "Controllers/PopupController.h"
#include "Core/Config/ConfigController.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/ConfigNames.h"
#include "Core/Names/Events.h"
#include "Core/UserLocalStorage.h"
#include "Core/Values/JsonController.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Scheduler.h"
#include "Network/Packets/UserPackets.h"
#include "Network/WebSocketProtocol.h"
#include "Startup/AppDelegate.h"
#include "Startup/StateMachineController.h"
#include "Tests/Support/Engine/LogCapture.h"
#include "Tests/Support/Game/ServedGameTest.h"

namespace tavrun {
namespace {

/// The real launch, pages and server; only the host is a stand-in.
class StartupTest : public support::ServedGameTest {
protected:
    static StateMachineController& machine() { return *StateMachineController::sharedController(); }
    static State state() { return machine().getCurrentState(); }
    static UserLocalStorage& storage() { return *UserLocalStorage::getInstance(); }
    static const DynamicValueMap& appConfig()
    {
        return ConfigController::sharedController()->getConfig(ConfigNames::AppConfig);
    }

    static void launch()
    {
        ASSERT_TRUE(onNativeStart().onLaunch());
        runFrames();
    }

    // Also works after a reload, as it first waits for the login state. The extra second passes
    // before the button is looked up, because tap() fails on a missing node.
    static void playAsGuest()
    {
        ASSERT_TRUE(runUntil([] { return state() == State::Login; }));
        runFor(1);
        tap(scene().find("playGuestBtn"));
        ASSERT_TRUE(runUntil([] { return state() == State::Steady; }));
    }

    // Starts from the section in use, so that everything but the version and the motto stays valid
    // for the game. Call it before the launch that should find it.
    void publishAppConfig(int version)
    {
        DynamicValueMap section = appConfig();
        section["version"] = version;
        section["motto"] = "Land ho";
        serverFolder.write("appConfig.json", JsonController::getJsonStringFromValueMap(section));
    }
};

TEST_F(StartupTest, WalksFromLaunchToTheSteadyState)
{
    const support::LogCapture log;
    const auto& messages = record(Events::UPDATE_LOADING_MESSAGE);
    const auto& downloads = record(Events::EVENT_CONFIG_LOADED);
    EXPECT_EQ(state(), State::None);
    launch();
    EXPECT_EQ(state(), State::Start);
    // Early enough to catch the logo, and to show that no network controller is made before it is
    // needed.
    runFor(0.4f);
    EXPECT_NE(scene().find("companyLogo"), nullptr);
    EXPECT_EQ(NetworkController::existing(), nullptr);

    playAsGuest();
    runFor(2);
    EXPECT_EQ(scene().find("companyLogo"), nullptr);
    EXPECT_EQ(messages, (DynamicValueList{"Yo-ho-ho, The adventure begins...", "All hands ahoy!", "Ahoy Matey!"}));
    EXPECT_EQ(user()->getCoins(), 200);
    // The server's own contest ends a few days after today, in a section of the day that replaces the one that ships.
    EXPECT_EQ(downloads.size(), 1);
    // The expected end is midnight UTC three days on. For any time on 1 June 2025 that is the
    // start of 4 June, 1748995200.
    const auto today = std::chrono::floor<std::chrono::days>(engine::clock().wallTime());
    EXPECT_EQ(
        appConfig()["contest"]["ends"].asLong(),
        std::chrono::duration_cast<std::chrono::seconds>((today + std::chrono::days(3)).time_since_epoch()).count());
    EXPECT_EQ(host.callsOf("PaymentInterface.checkQueue").size(), 1);
    EXPECT_EQ(log.problems, std::vector<std::string>{});
}

TEST_F(StartupTest, DownloadsANewerConfigurationOnceAndUsesIt)
{
    publishAppConfig(7);
    const auto& downloads = record(Events::EVENT_CONFIG_LOADED);
    launch();
    playAsGuest();
    // The motto alone would not show a second, needless download.
    EXPECT_EQ(downloads.size(), 1);
    EXPECT_EQ(appConfig()["motto"], "Land ho");

    // From here on the store cannot deliver, and the reset drops the configuration held in memory.
    // The motto can then only come from what the first walk saved on the device.
    deployment().objectStoreUrl = "http://127.0.0.1:1/";
    machine().reloadGame();
    ConfigController::reset();
    // Recorded afresh because a reload drops the listeners that were there before it.
    const auto& laterDownloads = record(Events::EVENT_CONFIG_LOADED);
    playAsGuest();
    EXPECT_TRUE(laterDownloads.empty());
    EXPECT_EQ(appConfig()["motto"], "Land ho");
}

TEST_F(StartupTest, GoesOnWithItsOwnConfigurationWhenTheDownloadFails)
{
    publishAppConfig(7);
    // Only the store's address is wrong. The server still announces version 7, so a download is
    // tried and fails, and version 1, the one that ships, stays in use.
    deployment().objectStoreUrl += "nowhere/";
    launch();
    playAsGuest();
    EXPECT_EQ(appConfig()["version"], 1);
}

TEST_F(StartupTest, ALoginOnAnotherDeviceEndsInAReload)
{
    // Both connections log in with this id and token, which is what makes the server give up the
    // first one.
    storage().setSnuid("1001");
    storage().setAccessToken("token-1001");
    launch();
    playAsGuest();
    runFor(2);

    // Declared before the connection that refers to it, so that it is destroyed after it.
    NetworkProtocol::Delegate deaf;
    WebSocketProtocol otherDevice;
    otherDevice.initialize(deaf, server.socketUrl());
    // Lets the connection open before anything is sent on it.
    runFrames(2);
    otherDevice.send(R"({"RH":"jo","PY":{"DD":"other-device","snuid":"1001","AT":"token-1001"}})");
    runFor(30);
    // One "jo" comes from the game and one from the other device. A third within these 30 seconds
    // would be the game joining again.
    EXPECT_EQ(serverHeard("jo").size(), 2) << "a refused game does not come back by itself";
    EXPECT_FALSE(network().isConnected());
    ASSERT_TRUE(PopupController::sharedController()->isTopPopupStubborn());

    // The timer and the listener below belong to the time before the reload. The next walk takes
    // longer than the timer's second and loads a player, so either would show if it had survived.
    bool oldTimerRan = false;
    engine::scheduler().scheduleOnce(this, "old", 1, [&] { oldTimerRan = true; });
    const auto& oldListener = record(Events::EVENT_PLAYER_LOADED);
    tap(PopupController::sharedController()->getBaseLayer()->find("rightBtn"));
    ASSERT_TRUE(runUntil([] { return state() == State::Start; }, 1));
    EXPECT_EQ(user(), nullptr);
    // A reload counts as a visit of its own.
    EXPECT_EQ(storage().getVisitNumber(), 2);

    playAsGuest();
    EXPECT_TRUE(network().isConnected());
    EXPECT_FALSE(PopupController::sharedController()->isPopupOpen());
    EXPECT_FALSE(oldTimerRan);
    EXPECT_TRUE(oldListener.empty());
}

TEST_F(StartupTest, ReloadsFromEveryStateThatWaits)
{
    // A version newer than the shipped 1 is needed for the ConfigLoad round, which otherwise would
    // have nothing to wait for.
    publishAppConfig(7);
    launch();
    for (const State waiting : {State::Start, State::Login, State::PlayerLoad, State::ConfigLoad}) {
        if (waiting != State::Start) {
            ASSERT_TRUE(runUntil([] { return state() == State::Login; }));
        }
        // Relies on the order of the State values: PlayerLoad and ConfigLoad both lie beyond
        // Login. Publishing the event by hand leaves Login without a real login, so no answer from
        // the server moves the machine on.
        if (waiting >= State::PlayerLoad) {
            publish(Events::EVENT_LOGIN_DONE);
        }
        if (waiting == State::ConfigLoad) {
            // A made-up answer that names version 7, which takes the machine from PlayerLoad to
            // ConfigLoad at once.
            UserController::sharedController()->onUserGet(
                UserGetResponsePkt::createPacket({{"CFV", DynamicValueMap{{"APP", 7}}}}));
        }
        ASSERT_EQ(state(), waiting);
        machine().reloadGame();
        // Comes too late for the state that was left, and must not push the new Start onwards.
        publish(Events::EVENT_LOGIN_DONE);
        EXPECT_EQ(state(), State::Start);
    }
    // After four broken-off walks, a complete one still has to succeed.
    playAsGuest();
}

TEST_F(StartupTest, IgnoresMovesThatAreLateOrLeadNowhere)
{
    UserController* users = UserController::sharedController();
    // Before the launch there is nothing to reload, so the controllers must stay the same objects.
    machine().reloadGame();
    EXPECT_EQ(UserController::existing(), users);
    EXPECT_EQ(machine().getCurrentStateObject(), nullptr);

    launch();
    const BaseState* start = machine().getCurrentStateObject();
    // Start has no state before it to fall back to.
    machine().fallback();
    EXPECT_EQ(state(), State::Start);

    publish(Events::EVENT_PRELOAD_DONE);
    // The first event moves Start to Login. The second finds Start gone and must not move Login.
    publish(Events::EVENT_PRELOAD_DONE);
    // The jump is asked for in the name of Start, which is no longer the current state, so it is
    // ignored. Setting up the machines a second time must not restart the walk either.
    machine().jumpToState(start, State::Steady);
    machine().initializeStateMachines();
    EXPECT_EQ(state(), State::Login);
}

TEST_F(StartupTest, ForgetsTheLastRoomUnlessAnInvitationWaits)
{
    storage().setLastRoomId("room");
    storage().setInviteRoomId("invited");
    launch();
    playAsGuest();
    EXPECT_EQ(storage().getLastRoomId(), "room");

    // Nothing sets the last room again, so its change below comes from the second walk.
    storage().setInviteRoomId("");
    machine().reloadGame();
    playAsGuest();
    EXPECT_EQ(storage().getLastRoomId(), "");
}

} // namespace
} // namespace tavrun
