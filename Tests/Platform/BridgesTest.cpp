/*
 * Checks the traffic between the game and its platform host in both directions. Interfaces call
 * out to a test host that records the calls and gives preset answers, while host entries call into
 * the game. Several cases turn on what an interface remembers between calls, so the order of their
 * steps matters.
 */
#include "Controllers/AnalyticsController.h"
#include "Core/UserLocalStorage.h"
#include "Network/NetworkController.h"
#include "Platform/AlertViewInterface.h"
#include "Platform/DeviceInfoInterface.h"
#include "Platform/FacebookInterface.h"
#include "Platform/HostEntries.h"
#include "Platform/NotificationInterface.h"
#include "Tests/Platform/PlatformTest.h"

namespace tavrun {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using Bridges = PlatformTest;

TEST_F(Bridges, ShowTheNetworkErrorOnceUntilItIsHidden)
{
    AlertViewInterface* alerts = AlertViewInterface::getInstance();
    alerts->showNetworkError();
    alerts->showNetworkError();
    EXPECT_EQ(host.callsOf("AlertViewInterface.showNetworkError").size(), 1U);

    alerts->hideNetworkError();
    // With no host the request reaches nobody and must not count as shown, or the next one would
    // be swallowed. The host has to be back before that next request, which makes two recorded
    // calls in all.
    engine::setHost(nullptr);
    alerts->showNetworkError();
    engine::setHost(&host);
    alerts->showNetworkError();
    EXPECT_EQ(host.callsOf("AlertViewInterface.showNetworkError").size(), 2U)
        << "a request that nobody heard is made again";
}

TEST_F(Bridges, KeepTheFirstDeviceIdAndBuildVersionThatTheHostNames)
{
    DeviceInfoInterface* device = DeviceInfoInterface::getInstance();
    // The host has no answer yet. The empty id and version 0 must not be kept, or the real values
    // below would never be taken over.
    EXPECT_EQ(device->getUniqueDeviceId(), "");
    EXPECT_EQ(device->getBuildVersion(), 0);

    // The first round sets the values; the second must change nothing although the host now
    // answers differently.
    for (const auto& [id, version] : {std::pair{"first"s, 23}, {"second"s, 30}}) {
        host.answer("DeviceInfoInterface.getUniqueDeviceId", id);
        host.answer("DeviceInfoInterface.getBuildVersion", version);
        EXPECT_EQ(device->getUniqueDeviceId(), "first");
        EXPECT_EQ(device->getBuildVersion(), 23);
    }
    EXPECT_EQ(UserLocalStorage::getInstance()->getDeviceIdentifier(), "first");
}

TEST_F(Bridges, ForgetThePlayerAtLogoutEvenIfTheHostLacksAMethod)
{
    UserLocalStorage* storage = UserLocalStorage::getInstance();
    storage->setSnid(1);
    storage->setSnuid("social");
    storage->setName("Ann");
    storage->setEmail("ann@example.com");
    storage->setPid("42");
    storage->setAccessToken("secret");
    storage->markConnected(true);
    // A missing host method must not cut the logout short: the stored player is still cleared and
    // the other service is still told.
    host.lack("FacebookInterface.logOut");

    FacebookInterface::getInstance()->logout();

    // The joined text is empty only if each of the five fields is.
    EXPECT_EQ(storage->getSnuid() + storage->getName() + storage->getEmail() + storage->getPid()
                  + storage->getAccessToken(),
              "");
    EXPECT_EQ(storage->getSnid(), 0);
    EXPECT_FALSE(storage->isGameCentreEnabled());
    EXPECT_EQ(host.callsOf("FirebaseService.logOut").size(), 1U);
}

TEST_F(Bridges, DropANotificationThatIsAlreadyDue)
{
    // Delays of -5 and 0 are dropped and 1 is the smallest that goes through, so a single call is
    // expected.
    for (const int delay : {-5, 0, 1}) {
        NotificationInterface::getInstance()->queueLocalNotification(9, NotificationType::Lapser, delay, "", "", "",
                                                                     "");
    }
    EXPECT_THAT(host.callsOf("NotificationInterface.queueLocalNotif"),
                ElementsAre(Arguments{9, 1, 1, ""s, ""s, ""s, ""s}));
}

TEST_F(Bridges, OpenNoConnectionForAReceiptOrATokenThatComesBeforeLogin)
{
    entries::verifyPurchase("coins_500", "order", "", "", "");
    entries::pushTokenRefresh("push");
    // Looks for a controller without creating one, so null shows that neither entry brought one to
    // life.
    EXPECT_EQ(NetworkController::existing(), nullptr);
}

TEST_F(Bridges, AddThePlayerToAnAppEventOnceThereIsOne)
{
    AnalyticsController::sharedController()->logFbEventWithUserData("open", {{"coins", 1}});
    signIn();
    // The same event now carries the player's id, and the player's 500 coins replace the event's
    // own value of 1.
    AnalyticsController::sharedController()->logFbEventWithUserData("open", {{"coins", 1}});

    EXPECT_THAT(host.callsOf("FacebookInterface.logFbEvent"),
                ElementsAre(Arguments{"open"s, R"({"coins":1})"s}, Arguments{"open"s, R"({"coins":500,"id":"42"})"s}));
}

} // namespace
} // namespace tavrun
