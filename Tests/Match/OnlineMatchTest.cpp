/*
 * Lets a test play the server's part in an online match. The constructor prepares the device's
 * answers and collects what the client sends on the game route, `SetUp` connects, and `room`,
 * `say` and `takeHeard` build, send and read the messages. `serverSequence` numbers what is sent,
 * and `heard` fills up until `takeHeard` empties it.
 */
#include "Tests/Match/OnlineMatchTest.h"

#include "Controllers/UserController.h"
#include "Engine/Scene/ColorLayer.h"

namespace tavrun {

OnlineMatchTest::OnlineMatchTest(bool showsBoard) : MatchTest(showsBoard)
{
    host.answer("DeviceInfoInterface.getUniqueDeviceId", std::string("test-device"));
    host.answer("DeviceInfoInterface.isConnected", true);
    server.setObserver([this](const server::Message& message) {
        if (message.route == ROUTE_HEADER::GAME) {
            heard.push_back(message);
        }
    });
    board.playsForPeople = false;
}

void OnlineMatchTest::SetUp()
{
    ASSERT_EQ(server.start(), std::nullopt);
    // The address is asked for after the start, and the client needs it before the wait below.
    deployment().serverUrl = server.socketUrl();
    ASSERT_TRUE(
        runUntil([] { return NetworkController::sharedController()->isConnected() && user().getPid() != "42"; }));
    user().setCoins(500);
}

// An empty map counts as unreadable text unless exactly "{}" was passed.
DynamicValueMap OnlineMatchTest::json(std::string_view text)
{
    DynamicValueMap map = JsonController::getValueMapFromJson(text);
    EXPECT_TRUE(!map.empty() || text == "{}") << text;
    return map;
}

GameConfig OnlineMatchTest::onlineMatch(int players, RoomMode roomMode)
{
    GameConfig config;
    config.players = players;
    config.stake = 100;
    config.gameType = GameType::LUDO;
    config.gameMode = GameMode::ONLINE;
    config.roomType = RoomType::CLASSIC;
    config.roomMode = roomMode;
    return config;
}

DynamicValueMap OnlineMatchTest::room(const GameConfig& config, std::string_view changes)
{
    constexpr int kRemotePlayer = 2;
    DynamicValueMap settings = config.toMap();
    settings["MO"] = config.gameMode;
    DynamicValueMap seats{{"0", DynamicValueMap{{"UI", user().getPid()}, {"NM", "Robin"}}}};
    for (int other = 1; other < config.players; ++other) {
        // Two players sit opposite each other, in seats 0 and 2.
        const std::string index = std::to_string(config.players == 2 ? 2 : other);
        seats[index] = DynamicValueMap{{"UI", "far" + index}, {"NM", "Far " + index}, {"PT", kRemotePlayer}};
    }

    DynamicValueMap data = json(changes);
    for (const auto& [index, seatChanges] : data["PL"].asValueMap()) {
        // `insert` keeps keys that are there, so `changes` can add to a seat but not replace its
        // "UI", "NM" or "PT". At the top level `merge` likewise keeps what `changes` brought.
        seats[index].asValueMap().insert(seatChanges.asValueMap().begin(), seatChanges.asValueMap().end());
    }
    data["PL"] = std::move(seats);
    data.merge(DynamicValueMap{{"RI", "r7"}, {"SI", 0}, {"MT", 15}, {"CF", std::move(settings)}});
    return data;
}

void OnlineMatchTest::join(const GameConfig& config, std::string_view changes)
{
    serverSequence = 0;
    controller().startGame(config);
    say("RJA", room(config, changes));
    board.enter();
    runFor(1.5f);
    takeHeard();
}

void OnlineMatchTest::say(std::string_view type, const DynamicValueMap& payload)
{
    // Counts up before sending, so the first message after a reset is number 1. A test that raises
    // the counter itself leaves a gap, as if a message were lost.
    server.broadcast(server::Message{ROUTE_HEADER::GAME, std::string(type), payload, ++serverSequence}.toFrame());
    runFor(0.4f);
}

void OnlineMatchTest::answerReconnection(const DynamicValueMap& payload)
{
    serverSequence = 0;
    say("REA", payload);
}

std::string OnlineMatchTest::takeHeard()
{
    // Gives messages under way time to arrive. An unnumbered "RJ" and an "RJA" with number 2 read
    // "RJ RJA#2". If nothing came, `lastPayload` stays as it was.
    runFrames(5);
    std::string text;
    for (const server::Message& message : std::exchange(heard, {})) {
        text += (text.empty() ? "" : " ") + message.type
            + (message.sequence != 0 ? "#" + std::to_string(message.sequence) : "");
        lastPayload = message.payload;
    }
    return text;
}

bool OnlineMatchTest::isSpinnerShown()
{
    return popups().getSpinnerLayer()->parent() != nullptr;
}

} // namespace tavrun
