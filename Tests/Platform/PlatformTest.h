/*
 * Gives the platform tests a short name for recorded host arguments and a way to sign in by
 * handing a user answer straight to the user controller.
 */
#pragma once

#include "Controllers/UserController.h"
#include "Network/Packets/UserPackets.h"
#include "Tests/Support/Game/GameTest.h"

#include <gmock/gmock.h>

namespace tavrun {

class PlatformTest : public support::GameTest {
protected:
    using Arguments = std::vector<engine::HostValue>;

    /// The player "42", with 500 coins and no server.
    static User& signIn()
    {
        UserController* users = UserController::sharedController();
        users->onUserGet(UserGetResponsePkt::createPacket({{"id", "42"}, {"coins", 500}}));
        return *users->getCurrentUser();
    }
};

} // namespace tavrun
