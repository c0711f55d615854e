#include "Tests/Support/Hostile/ScriptedServer.h"

#include "Controllers/Match/GameController.h"
#include "Controllers/PopupController.h"
#include "Controllers/Social/FriendController.h"
#include "Core/Config/Deployment.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Values/JsonController.h"
#include "Engine/Events/TouchDispatcher.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Storage/Files.h"
#include "Models/Match/Game.h"
#include "Models/Social/FriendsFile.h"
#include "Server/Startup/LocalServer.h"
#include "Tests/Support/Match/BoardDriver.h"
#include "Tools/Drive/Screen.h"

#include <gtest/gtest.h>

namespace support {

using namespace tavrun;

namespace {

/// Long frames, each of which holds a tick of the match.
constexpr float kFrameTime = 0.16f;
constexpr int kFramesPerStep = 3;
constexpr int kFramesPerWait = 16;

GameController& matches()
{
    return *GameController::sharedController();
}

/// The player's own choices are never hostile, so anything but a choice on offer is taken for the plainest.
void askForMatch(const DynamicValueMap& choices)
{
    GameConfig config;
    config.gameMode = GameMode::ONLINE;
    config.stake = 100;
    config.gameType = choices["GT"] == GameType::PARCHEESI ? GameType::PARCHEESI : GameType::LUDO;
    config.players = choices["PP"] == 2 ? 2 : kSeatCount;
    config.roomType = RoomType::CLASSIC;
    config.roomMode = RoomMode::NORMAL;
    matches().startGame(config);
}

void announceFriends()
{
    // The game reads the file again at every announcement; writing it anew each time only cost.
    constexpr std::string_view kFriends = R"({"a":{"name":"Ann"},"b":{"name":"Ben"}})";
    if (const std::string path = kPlayingFriendsFile.path(); engine::files().read(path) != kFriends) {
        engine::files().write(path, kFriends);
    }
    static_cast<void>(FriendController::sharedController());
    publish(kPlayingFriendsFile.updatedEvent);
}

void tap(std::string_view path)
{
    if (const engine::Node* node = drive::screen::find(path)) {
        engine::touches().press(drive::screen::centreOf(*node));
        engine::touches().release();
    }
}

} // namespace

ScriptedServer::ScriptedServer(server::LocalServer& server, BoardDriver& board) : server(&server), board(board)
{
    // A message may name a person, whose picture must not be looked for out in the world.
    deployment().pictureUrl = server.objectStoreUrl();
}

ScriptedServer::ScriptedServer(std::function<void(std::string_view envelope)> deliver, BoardDriver& board)
    : server(nullptr), deliver(std::move(deliver)), board(board)
{
    // Nothing answers there, and nothing leaves the machine.
    deployment().pictureUrl = "http://127.0.0.1:9/";
}

void ScriptedServer::play(const script::Step& step)
{
    if (deliver && step.word.empty()) {
        deliver(step.argument);
    } else if (const std::string frame = step.frame(); !frame.empty()) {
        if (server != nullptr) {
            server->broadcast(frame);
        }
    } else if (step.word == "tap") {
        tap(step.argument);
    } else if (step.word == "friends") {
        announceFriends();
    } else if (matches().isPlaying()) {
        actInMatch(step.word);
    } else if (step.word == "match") {
        askForMatch(JsonController::getValueMapFromJson(step.argument));
    }
    for (int frame = 0; frame < (step.word == "wait" ? kFramesPerWait : kFramesPerStep); ++frame) {
        engine::stage().advance(kFrameTime);
    }
}

void ScriptedServer::actInMatch(std::string_view word)
{
    const Game& game = *matches().getCurrentGame();
    if (word == "board" && game.getState() != GameState::NEW) {
        board.enter();
    } else if (word == "timeup" && game.isInitialized()) {
        board.runOutOfTime();
    } else if (word == "quit") {
        matches().quitGame(true);
    }
}

void ScriptedServer::leaveMatch()
{
    if (matches().isPlaying()) {
        matches().quitGame(true);
        PopupController::sharedController()->closePopup(true);
        matches().endGame();
    }
    EXPECT_FALSE(matches().isPlaying());
}

} // namespace support
