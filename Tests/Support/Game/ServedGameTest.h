#pragma once

#include "Controllers/UserController.h"
#include "Core/Config/Deployment.h"
#include "Network/NetworkController.h"
#include "Server/Startup/LocalServer.h"
#include "Tests/Support/Game/GameTest.h"

namespace support {

/// A `GameTest` with the real server listening on a loopback port, and the game's addresses pointing at it. Nothing is
/// connected yet. A suite that uses it links `server`.
class ServedGameTest : public GameTest {
protected:
    static constexpr auto kDeviceId = "test-device";

    ServedGameTest()
    {
        host.answer("DeviceInfoInterface.getUniqueDeviceId", std::string(kDeviceId));
        host.answer("DeviceInfoInterface.isConnected", true);
        server.setObserver([this](const tavrun::server::Message& message) { heard.push_back(message); });
        EXPECT_EQ(server.start(), std::nullopt);
        tavrun::deployment().serverUrl = server.socketUrl();
        tavrun::deployment().objectStoreUrl = server.objectStoreUrl();
    }

    [[nodiscard]] static tavrun::NetworkController& network() { return *tavrun::NetworkController::sharedController(); }
    [[nodiscard]] static tavrun::User* user() { return tavrun::UserController::sharedController()->getCurrentUser(); }

    /// Connects, and runs until the player's record has arrived.
    [[nodiscard]] static bool signIn()
    {
        return runUntil([] { return network().isConnected() && user() != nullptr; });
    }

    /// Has the server send a message, and lets it arrive.
    void serverSays(const tavrun::server::Message& message)
    {
        server.broadcast(message.toFrame());
        runFrames(2);
    }

    /// The payloads that the server has received under that type or, where there is none, that router.
    [[nodiscard]] std::vector<tavrun::DynamicValueMap> serverHeard(std::string_view code) const
    {
        std::vector<tavrun::DynamicValueMap> payloads;
        for (const tavrun::server::Message& message : heard) {
            if ((message.type.empty() ? message.route : message.type) == code) {
                payloads.push_back(message.payload);
            }
        }
        return payloads;
    }

    TempFolder serverFolder;
    std::vector<tavrun::server::Message> heard;
    tavrun::server::LocalServer server{{.dataFolder = serverFolder.path().string()}};
};

} // namespace support
