#include "Benchmarks/Programs/Board.h"

#include "Benchmarks/Programs/Sitting.h"
#include "Controllers/Match/GameController.h"
#include "Controllers/SceneController.h"
#include "Core/Events/TypedEvent.h"
#include "Core/Names/Protocol.h"
#include "Engine/Core/Clock.h"
#include "Engine/Net/WebSocket.h"
#include "Engine/Widgets/Widget.h"
#include "Models/Match/BoardEvents.h"
#include "Models/Match/Game.h"
#include "Server/LocalServer.h"
#include "Server/Message.h"
#include "Tools/Drive/Scenario.h"
#include "Views/Lobby/LobbyPage.h"
#include "Views/Match/GameBoard.h"
#include "Views/Match/PieceComponent.h"
#include "Views/Match/Seat/PlayerComponent.h"
#include "Views/Match/Tooltip.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <utility>

namespace bench {
namespace {

using namespace tavrun;
using Display = desktop::GameRun::Display;

/// A roll of six, which the frames of a round follow box by box.
constexpr std::size_t kWalkBoxes = 6;
constexpr int kWalksPerRound = 2;
/// The lobby's entry, and the top bar's, last this long.
constexpr float kLobbyEntrySeconds = 1;
/// A rival's turn lasts 20 seconds. Its panel drops the dice of the turn before after two, and three rounds of five
/// fit into the rest.
constexpr float kTurnSettleSeconds = 2.5f;
constexpr float kWatchSeconds = 5;
constexpr int kRoundsInATurn = 3;
constexpr int kMatchesPerRound = 10;

Game* match()
{
    GameController* controller = GameController::existing();
    return controller != nullptr && controller->isPlaying() ? controller->getCurrentGame() : nullptr;
}

GameBoard* board()
{
    SceneController* scenes = SceneController::existing();
    return scenes != nullptr ? dynamic_cast<GameBoard*>(scenes->getCurrentPage()) : nullptr;
}

bool isOver()
{
    return match() != nullptr && match()->getState() == GameState::OVER;
}

bool isSeatOnTurn(bool own)
{
    const Game* game = match();
    const bool started = game != nullptr && game->getPlayerCount() == game->getGameConfig()->players
        && game->getState() != GameState::WAITING && game->getState() != GameState::STARTING
        && game->getState() != GameState::OVER;
    return started && (game->getCurrentIndex() == game->getSelfIndex()) == own;
}

/// Whether the board offers this device's seat its dice, a token or the chooser.
bool asksThisDevice()
{
    if (!isSeatOnTurn(true) || board() == nullptr) {
        return false;
    }
    const int seat = match()->getSelfIndex();
    if (board()->getTooltip() != nullptr && board()->getTooltip()->isShown()) {
        return true;
    }
    const auto* panel = dynamic_cast<const PlayerComponent*>(board()->seatPanel(seat));
    const engine::Widget* dice = panel != nullptr ? panel->getDiceButton() : nullptr;
    if (dice != nullptr && dice->isShown() && dice->isEnabled()) {
        return true;
    }
    for (int token = 0; token < kTokenCount; ++token) {
        const PieceComponent* view = board()->getPieceComponent(seat, token);
        if (view != nullptr && view->isSelectable() && view->getButton() != nullptr && view->getButton()->isEnabled()) {
            return true;
        }
    }
    return false;
}

/// A second person at the built-in server, on a websocket of its own, who sits down at a table of the settings that
/// it is given and never acts: each of its turns lasts the whole turn time.
class SilentRival final : engine::WebSocket::Delegate {
public:
    SilentRival(const std::string& url, DynamicValueMap settings) : settings(std::move(settings))
    {
        socket.open(*this, url);
    }

private:
    void onOpen(engine::WebSocket& line) override
    {
        const DynamicValueMap join{{"DD", "bench-rival"}, {"snuid", ""}, {"UI", ""}};
        line.send(server::Message{ROUTE_HEADER::JOIN, "", join}.toFrame());
        line.send(
            server::Message{ROUTE_HEADER::GAME, GAME_URI::ROOM_JOIN, {{"PI", DynamicValueMap{}}, {"CF", settings}}}
                .toFrame());
    }
    /// The server hangs up on a line that it does not hear from.
    void onMessage(engine::WebSocket& line, std::string_view data) override
    {
        if (const std::optional<server::Message> message = server::Message::fromFrame(data);
            message && message->route == ROUTE_HEADER::HEARTBEAT) {
            line.send(server::Message{ROUTE_HEADER::HEARTBEAT_ACK}.toFrame());
        }
    }
    void onClose(engine::WebSocket& /*line*/) override {}
    void onError(engine::WebSocket& /*line*/, engine::WebSocket::Error /*error*/) override
    {
        require("the rival's line to the server failed");
    }

    DynamicValueMap settings;
    engine::WebSocket socket;
};

class BoardTable : Sitting {
public:
    BoardTable(Display display, const std::string& dataFolder, std::string_view game)
        : Sitting(display, {.frameSize = {600, 900}, .dataFolder = dataFolder, .game = std::string(game), .seed = 1}),
          game(game)
    {
        require(player.tap("playGuestBtn"));
        require(player.until("button1"));
        require(player.wait(2));
        subscribe<board::MoveToken>(this, [this](const board::MoveToken& move) {
            if (move.path.size() == kWalkBoxes) {
                walker = std::pair{move.owner, move.token};
            }
        });
        subscribe<board::TokenMoved>(this, [this](const board::TokenMoved& arrival) {
            if (walker == std::pair{arrival.owner, arrival.token}) {
                walker.reset();
                ++walks;
            }
        });
    }
    ~BoardTable() { ZTEventListener::removeAllListenerForTarget(this); }
    BoardTable(const BoardTable&) = delete;
    BoardTable& operator=(const BoardTable&) = delete;

    /// Four seats, three of them computer players: the frames in which a token walks six boxes, with every token on
    /// the board, four seat panels and the ring of the seat on turn.
    Round walk()
    {
        return measure(
            [this] {
                for (const int goal = walks + kWalksPerRound; walks < goal;) {
                    playOn("computer 1 4");
                    require(player.playTurn());
                }
            },
            Frames::All, [this] { return walker.has_value(); });
    }

    /// The lobby's entry, with the top bar's, as when the lobby comes on screen.
    Round enterLobby()
    {
        require(player.wait(1));
        auto* lobby = dynamic_cast<LobbyPage*>(SceneController::sharedController()->getCurrentPage());
        require(lobby != nullptr ? drive::Failure{} : "the lobby is not on screen");
        return measure(
            [&] {
                lobby->openGameSelect();
                require(player.wait(kLobbyEntrySeconds));
            },
            Frames::Drawn);
    }

    /// An online match of two against a rival who does not act: what the screen draws while the ring of the rival's
    /// turn runs down. One turn serves three rounds.
    Round watchRival()
    {
        if (!rival) {
            meetRival();
        }
        require(roundsWatched++ < kRoundsInATurn ? drive::Failure{} : "the rival's turn is over");
        return measure([this] { require(player.wait(kWatchSeconds)); }, Frames::Drawn);
    }

    /// Local matches of two, from the dice to the result and back to the lobby.
    Round playMatches()
    {
        return measure([this] {
            for (int played = 0; played < kMatchesPerRound; ++played) {
                playOn("local 1 2");
                require(player.finishMatch());
                require(player.until("rank1"));
                require(player.wait(1));
                require(player.tap("homeBtn"));
                require(player.until("button1"));
            }
        });
    }

private:
    /// Starts a match when none is on, after the result of the one before.
    void playOn(std::string_view setup)
    {
        if (isOver()) {
            require(player.until("rank1"));
            require(player.tap("homeBtn"));
            require(player.until("button1"));
        }
        if (match() == nullptr) {
            require(player.startMatch(game, setup));
        }
    }

    void meetRival()
    {
        GameConfig config;
        config.players = 2;
        config.gameType = game == "ludo" ? GameType::LUDO : GameType::PARCHEESI;
        config.gameMode = GameMode::ONLINE;
        config.roomType = RoomType::CLASSIC;
        GameController::sharedController()->startGame(config);
        rival = std::make_unique<SilentRival>(run.localServer()->socketUrl(), config.toMap());
        while (!isSeatOnTurn(false)) {
            require(player.waitFor("a turn of either seat", [] { return isSeatOnTurn(false) || asksThisDevice(); }));
            if (asksThisDevice()) {
                require(player.playTurn());
            }
        }
        require(player.wait(kTurnSettleSeconds));
    }

    std::string game;
    /// The owner and number of the token that walks six boxes.
    std::optional<std::pair<int, int>> walker;
    int walks = 0;
    std::unique_ptr<SilentRival> rival;
    int roundsWatched = 0;
};

struct Exercise {
    std::string_view name;
    std::string_view game;
    Round (BoardTable::*playRound)();
    Display display = Display::Offscreen;
    bool onRealClock = false;
};

constexpr std::array kExercises{
    Exercise{"ludo-walk", "ludo", &BoardTable::walk},
    Exercise{"parcheesi-walk", "parcheesi", &BoardTable::walk},
    Exercise{"lobby", "ludo", &BoardTable::enterLobby},
    Exercise{"rival", "ludo", &BoardTable::watchRival, Display::Window, true},
    Exercise{"matches", "ludo", &BoardTable::playMatches},
};

const Exercise* exerciseNamed(std::string_view name)
{
    const auto* exercise = std::ranges::find(kExercises, name, &Exercise::name);
    return exercise != kExercises.end() ? exercise : nullptr;
}

} // namespace

bool isBoardExercise(std::string_view name)
{
    return exerciseNamed(name) != nullptr;
}

void serveBoardRounds(std::string_view name, const std::string& dataFolder)
{
    const Exercise& exercise = *exerciseNamed(name);
    if (!exercise.onRealClock) {
        engine::clock().startStepping(drive::Scenario::kStartTime);
    }
    BoardTable table{exercise.display, dataFolder, exercise.game};
    serveRounds([&] { return (table.*exercise.playRound)(); });
}

} // namespace bench
