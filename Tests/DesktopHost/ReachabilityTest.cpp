#include "Platform/DeviceInfoInterface.h"
#include "Server/Startup/LocalServer.h"
#include "Tests/Support/WholeGame/WholeGameTest.h"

namespace tavrun::desktop {
namespace {

/// A server that has just left a port of its own, and may come back to it.
struct AwayServer {
    AwayServer()
    {
        EXPECT_EQ(away.start(), std::nullopt);
        away.stop();
    }

    server::LocalServer away{{}};
};

/// The game on the desktop with its server elsewhere, away when the game starts.
class DesktopReachability : private AwayServer, public support::WholeGameTest {
protected:
    DesktopReachability() : WholeGameTest({.serverUrl = away.socketUrl()}) {}

    static bool deviceConnected() { return DeviceInfoInterface::getInstance()->isConnected(); }
    server::LocalServer& elsewhere() { return away; }
};

TEST_F(DesktopReachability, TheNetworkDialogStaysWhileTheServerIsAwayAndGoesWhenItAnswers)
{
    ASSERT_TRUE(play("until networkDialog\n wait 5\n until networkDialog"));
    EXPECT_FALSE(deviceConnected());

    ASSERT_EQ(elsewhere().start(), std::nullopt);
    ASSERT_TRUE(play("gone networkDialog\n login"));
    EXPECT_TRUE(deviceConnected());

    elsewhere().stop();
    ASSERT_TRUE(play("wait 6"));
    EXPECT_FALSE(deviceConnected());
    ASSERT_TRUE(play("tap hintBtn\n expect headerText No connection"));
}

} // namespace
} // namespace tavrun::desktop
