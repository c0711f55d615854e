#include "Benchmarks/Programs/Board.h"

#include "Benchmarks/Programs/Sitting.h"
#include "Controllers/Match/GameController.h"
#include "Controllers/PopupController.h"
#include "Controllers/SceneController.h"
#include "Core/Events/TypedEvent.h"
#include "Core/Names/Protocol.h"
#include "Core/Values/JsonController.h"
#include "Engine/Core/Clock.h"
#include "Engine/Events/TouchDispatcher.h"
#include "Engine/Net/WebSocket.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Storage/Files.h"
#include "Engine/Widgets/Widget.h"
#include "Models/Match/BoardEvents.h"
#include "Models/Match/Game.h"
#include "Models/Social/FriendsFile.h"
#include "Server/Network/Message.h"
#include "Server/Startup/LocalServer.h"
#include "Tools/Drive/Scenario.h"
#include "Tools/Drive/Screen.h"
#include "Views/Lists/DynamicScrollCardPool.h"
#include "Views/Lists/DynamicScrollView.h"
#include "Views/Lists/FriendScrollCard.h"
#include "Views/Lobby/LobbyPage.h"
#include "Views/Match/GameBoard.h"
#include "Views/Match/PieceComponent.h"
#include "Views/Match/Seat/PlayerComponent.h"
#include "Views/Match/Tooltip.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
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
constexpr int kFriends = 500;
/// A round drags the friend list three times, each time 200 units at 10 a frame, and rests the finger a frame before
/// it lifts, so that the list moves with the finger alone.
constexpr int kDragsPerRound = 3;
constexpr int kDragFrames = 20;
constexpr float kDragUnitsPerFrame = 10;
constexpr float kIdleSeconds = 5;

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

/// What the host writes after a social login, for that many friends who play.
void announceFriends(int count)
{
    DynamicValueMap byId;
    for (int n = 0; n < count; ++n) {
        const std::string id = fmt::format("friend{:03}", n);
        const std::string first = fmt::format("Sailor{}", n);
        byId[id] = DynamicValueMap{
            {"firstname", first}, {"lastname", "Tavrun"}, {"name", first + " Tavrun"}, {"username", id}};
    }
    require(engine::files().write(kPlayingFriendsFile.path(), JsonController::getJsonStringFromValueMap(byId))
                ? drive::Failure{}
                : "the friends file cannot be written");
    publish(kPlayingFriendsFile.updatedEvent);
}

DynamicScrollView* friendList()
{
    engine::Node* panel = drive::screen::find("inAppFriendList");
    if (panel == nullptr) {
        return nullptr;
    }
    for (const engine::Ref<engine::Node>& child : panel->children()) {
        if (auto* list = dynamic_cast<DynamicScrollView*>(child.get())) {
            return list;
        }
    }
    return nullptr;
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
    /// A guest, or with `profile` a player of the built-in server's who goes in by themselves.
    BoardTable(Display display, const std::string& dataFolder, std::string_view game, std::string_view profile)
        : Sitting(display,
                  {.frameSize = {600, 900},
                   .dataFolder = dataFolder,
                   .game = std::string(game),
                   .profile = std::string(profile),
                   .seed = 1}),
          game(game)
    {
        if (profile.empty()) {
            require(player.tap("playGuestBtn"));
        }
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

    /// The lobby after its entry, with no popup and with the free box opened, which would otherwise wave for attention:
    /// nothing moves, so nothing may be drawn. Only the box's ring runs down, over hours.
    Round restInLobby()
    {
        if (!boxOpened) {
            require(player.tap("dailyBonusBtn"));
            require(player.tap("chestOpenBtn"));
            require(player.until("reward1Icon"));
            require(player.tap("backBtn"));
            require(player.gone("reward1Icon"));
            require(player.wait(2));
            boxOpened = true;
        }
        require(player.wait(1));
        require(!PopupController::sharedController()->isPopupOpen() ? drive::Failure{}
                                                                    : "a popup is open over the lobby");
        return measure([this] { require(player.wait(kIdleSeconds)); });
    }

    /// The friend list of a player with 500 friends who play, dragged at a steady pace towards one end until it is
    /// reached and then back: the frames that are drawn, and the cards made for the list.
    Round scrollFriends()
    {
        if (friendList() == nullptr) {
            openFriends();
        }
        DynamicScrollView& list = *friendList();
        Round round = measure(
            [&] {
                for (int drag = 0; drag < kDragsPerRound; ++drag) {
                    dragList(list);
                }
            },
            Frames::Drawn);
        round.cardsMade =
            static_cast<double>(DynamicScrollCardPool::getInstance()->cardsMade(FriendScrollCard::kCardType));
        const auto* card = dynamic_cast<const DynamicScrollCard*>(list.container().children().front().get());
        require(card != nullptr ? drive::Failure{} : "the friend list shows no card");
        round.cardsThatFit = std::ceil(list.size().height / static_cast<float>(card->getHeight()));
        return round;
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
    void openFriends()
    {
        announceFriends(kFriends);
        require(player.tap("friendListBtn"));
        require(player.until("inAppFriendList"));
        require(player.wait(1));
        require(friendList() != nullptr && friendList()->container().children().size() > 0
                    ? drive::Failure{}
                    : "the friend list is not on screen");
    }

    /// A drag up moves the friends up, towards the last; within a drag of either end the list turns back.
    void dragList(const DynamicScrollView& list)
    {
        constexpr float kDragUnits = kDragFrames * kDragUnitsPerFrame;
        const float y = list.container().position().y;
        const float lowest = list.size().height - list.container().size().height;
        if (y >= -kDragUnits) {
            towardsLast = false;
        } else if (y <= lowest + kDragUnits) {
            towardsLast = true;
        }
        const engine::Vec2 from = drive::screen::centreOf(list);
        const engine::Vec2 step{0, towardsLast ? kDragUnitsPerFrame : -kDragUnitsPerFrame};
        engine::TouchDispatcher& finger = engine::touches();
        finger.press(from);
        for (int frame = 1; frame <= kDragFrames; ++frame) {
            finger.moveTo(from + step * static_cast<float>(frame));
            require(player.wait(engine::stage().frameInterval()));
        }
        require(player.wait(engine::stage().frameInterval()));
        require(player.release());
    }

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
    bool towardsLast = true;
    bool boxOpened = false;
};

struct Exercise {
    std::string_view name;
    std::string_view game;
    Round (BoardTable::*playRound)();
    Display display = Display::Offscreen;
    bool onRealClock = false;
    std::string_view profile;
};

constexpr std::array kExercises{
    Exercise{"ludo-walk", "ludo", &BoardTable::walk},
    Exercise{"parcheesi-walk", "parcheesi", &BoardTable::walk},
    Exercise{"lobby", "ludo", &BoardTable::enterLobby},
    Exercise{"rival", "ludo", &BoardTable::watchRival, Display::Window, true},
    Exercise{"matches", "ludo", &BoardTable::playMatches},
    Exercise{"lobby-idle", "ludo", &BoardTable::restInLobby, Display::Window, true},
    Exercise{.name = "friends", .game = "ludo", .playRound = &BoardTable::scrollFriends, .profile = "seasoned"},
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
    BoardTable table{exercise.display, dataFolder, exercise.game, exercise.profile};
    serveRounds([&] { return (table.*exercise.playRound)(); });
}

} // namespace bench
