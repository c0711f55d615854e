#pragma once

#include "Controllers/PopupController.h"
#include "Core/Config/Deployment.h"
#include "Core/Names/Events.h"
#include "Core/Names/Protocol.h"
#include "Core/Values/JsonController.h"
#include "Network/NetworkController.h"
#include "Server/Startup/LocalServer.h"
#include "Tests/Support/Match/MatchTest.h"

namespace tavrun {

/// A connection to the real server, which knows nothing of matches: the test speaks for it on the game route, and
/// plays the seat of the player. Payloads are written as JSON.
class OnlineMatchTest : public support::MatchTest {
protected:
    /// With the real board on screen, or the driver in its place.
    explicit OnlineMatchTest(bool showsBoard = false);
    void SetUp() override;

    [[nodiscard]] static DynamicValueMap json(std::string_view text);
    /// Ludo for a stake of 100, by matchmaking.
    [[nodiscard]] static GameConfig onlineMatch(int players = 2, RoomMode roomMode = RoomMode::NORMAL);
    /// The room "r7" with every seat taken and the player in seat 0, and then `changes`.
    [[nodiscard]] static DynamicValueMap room(const GameConfig& config, std::string_view changes = "{}");
    /// Starts, is let into that room and waits for the countdown. What was sent on the way is forgotten.
    void join(const GameConfig& config, std::string_view changes = "{}");

    /// Sends the server's next message, and runs for as long as it takes to show it.
    void say(std::string_view type, const DynamicValueMap& payload);
    void say(std::string_view type, std::string_view payload = "{}") { say(type, json(payload)); }
    /// The same, after the server has started counting anew.
    void answerReconnection(const DynamicValueMap& payload);
    /// What the server has heard since the last time, with the numbers: "RJ PR#3".
    std::string takeHeard();

    [[nodiscard]] static PopupController& popups() { return *PopupController::sharedController(); }
    [[nodiscard]] static bool isSpinnerShown();

    int serverSequence = 0;
    std::vector<server::Message> heard;
    /// Of the last message that `takeHeard` named.
    DynamicValueMap lastPayload;
    /// Last, as it still hears the final messages while it is destroyed.
    server::LocalServer server{{.servesMatches = false}};
};

} // namespace tavrun
