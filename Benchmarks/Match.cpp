// Four computer players, from the first roll to the result, on the stepped clock and with nothing drawn: the rules, the
// bots, the action queue and the room controllers, with a stand-in for the board page that ends every animation on the
// next frame.

#include "Benchmarks/Figure.h"
#include "Benchmarks/FullBoard.h"
#include "Controllers/Bots/LudoBot.h"
#include "Controllers/Bots/ParcheesiBot.h"
#include "Controllers/Match/GameController.h"
#include "Controllers/UserController.h"
#include "Core/Config/Deployment.h"
#include "Core/Events/TypedEvent.h"
#include "Core/Language/LocalizedString.h"
#include "Core/Singleton.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/SettingsStore.h"
#include "Models/Match/BoardEvents.h"
#include "Models/Match/Game.h"
#include "Models/Match/Piece.h"
#include "Models/Match/PlayerInfo.h"
#include "Models/Player/User.h"
#include "Models/Rules/BoardHelper.h"
#include "Models/Rules/RoomRules.h"
#include "Network/Packets/UserPackets.h"

#include <unistd.h>

#include <ctime>
#include <filesystem>

namespace bench {
namespace {

using namespace tavrun;

constexpr float kFrameSeconds = 1.0f / 30;
/// A match that has not ended after this long is stuck.
constexpr double kLongestMatch = 6 * 3600;
constexpr int kMatches = 8;
constexpr auto kAnswerTimer = "answer";

/// What a match cost, and what it was.
struct Played {
    double processorSeconds = 0;
    double simulatedSeconds = 0;
    std::size_t allocations = 0;
    int moves = 0;
};

/// The board page's part, for computer players only: it asks them to roll and reports each roll and move as shown.
class StandInBoard {
public:
    StandInBoard()
    {
        subscribe<board::GameInit>(this, [this](const auto&) { openTurn(); });
        subscribe<board::GameStart>(this, [this](const auto&) { openTurn(); });
        subscribe<board::GameStartImplement>(this, [this](const auto&) { openTurn(); });
        subscribe<board::SwitchTurn>(this, [this](const auto&) { openTurn(); });
        subscribe<board::ExtraDiceRoll>(this, [this](const auto&) { openTurn(); });
        subscribe<board::DiceRoll>(this, [this](const board::DiceRoll& roll) {
            answerLater([seat = roll.seat] { publish(board::DiceRollComplete{.seat = seat, .undoOffered = false}); });
        });
        subscribe<board::MoveToken>(this, [this](const board::MoveToken& move) {
            const board::TokenMoved arrival{
                .seat = move.seat, .owner = move.owner, .token = move.token, .square = move.path.back().asInt()};
            answerLater([this, arrival] {
                ++moves;
                publish(arrival);
            });
        });
    }
    ~StandInBoard()
    {
        ZTEventListener::removeAllListenerForTarget(this);
        engine::scheduler().cancelAll(this);
    }
    StandInBoard(const StandInBoard&) = delete;
    StandInBoard& operator=(const StandInBoard&) = delete;

    int moves = 0;

private:
    static Game& game() { return *GameController::sharedController()->getCurrentGame(); }

    void openTurn()
    {
        const int seat = game().getCurrentIndex();
        if (game().getState() != GameState::PLAYING || !game().isPlaying(seat) || !game().getPlayer(seat)->isBot()) {
            return;
        }
        answerLater([seat] {
            if (GameController::sharedController()->getCurrentGame()->isGameType(GameType::LUDO)) {
                LudoBot::getInstance()->rollDice(seat);
            } else {
                ParcheesiBot::getInstance()->rollDice(seat);
            }
        });
    }

    /// As the board does, one thing at a time: a newer answer replaces one that is pending.
    void answerLater(std::function<void()> answer)
    {
        engine::scheduler().cancel(this, kAnswerTimer);
        engine::scheduler().scheduleOnce(this, kAnswerTimer, 0, [answer = std::move(answer)] {
            if (GameController::sharedController()->isPlaying()) {
                answer();
            }
        });
    }
};

/// The game's classes on the bare engine, as for a new player at 600x900, with a data folder of its own.
class MatchWorld {
public:
    MatchWorld()
    {
        folder = mkdtemp(folder.data()) != nullptr ? folder : "";
        // There is no board page to move to, and the log would say so at every match.
        engine::log::redirect([](engine::log::Level, std::string_view) {});
        engine::clock().startStepping(engine::Clock::WallTime{std::chrono::seconds{1'748'779'200}});
        engine::files().setSearchPaths({"config", "resources-sd", "resources-ld"});
        engine::files().setWritablePath(folder + "/");
        engine::settings().open(engine::files().writablePath() + std::string(engine::SettingsStore::kFileName));
        engine::stage().setFrameSize({600, 900});
        engine::stage().setDesignSize({300, 450});
        engine::stage().setContentScale(2);
        engine::stage().replaceScene(engine::makeRef<engine::Scene>());
        engine::stage().settleScene();
        LocalizedString::serveTextWidgets();
        UserController::sharedController()->onUserGet(UserGetResponsePkt::createPacket({{"id", "42"}, {"coins", 500}}));
    }
    ~MatchWorld()
    {
        engine::stage().clear();
        destroyAllSingletons();
        engine::settings().close();
        engine::clock().stopStepping();
        engine::log::redirect({});
        std::filesystem::remove_all(folder);
    }
    MatchWorld(const MatchWorld&) = delete;
    MatchWorld& operator=(const MatchWorld&) = delete;

    /// The player's own seat is handed to a computer player as well, so that nobody waits for a person.
    static Played play(GameType type, unsigned seed)
    {
        srand48(seed);
        GameConfig config;
        config.players = kSeatCount;
        config.gameType = type;
        config.gameMode = GameMode::COMPUTER;
        config.roomType = RoomType::CLASSIC;
        config.extra = {
            {"PL", DynamicValueIntKeyMap{{0, UserController::sharedController()->getCurrentUser()->getValueMapInfo()}}},
            {"SI", 0}};
        deployment().appGameType = static_cast<int>(type);

        StandInBoard board;
        GameController& controller = *GameController::sharedController();
        const std::size_t allocationsBefore = allocationCount();
        const std::clock_t start = std::clock();
        controller.startGame(config);
        Game& game = *controller.getCurrentGame();
        game.getPlayer(game.getSelfIndex())->setPlayerType(PlayerType::COMPUTER);
        game.markInitialized(true);
        publish(board::GameInit{});

        Played played;
        while (game.getState() != GameState::OVER && played.simulatedSeconds < kLongestMatch) {
            engine::stage().advance(kFrameSeconds);
            played.simulatedSeconds += kFrameSeconds;
        }
        played.processorSeconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        played.allocations = allocationCount() - allocationsBefore;
        played.moves = board.moves;
        if (game.getState() != GameState::OVER) {
            std::abort();
        }
        controller.quitGame(false);
        engine::stage().advance(kFrameSeconds);
        return played;
    }

private:
    std::string folder = std::filesystem::temp_directory_path() / "tavrun-bench-match-XXXXXX";
};

const std::vector<Played>& matches(GameType type)
{
    static std::map<GameType, std::vector<Played>> played;
    std::vector<Played>& rounds = played[type];
    if (rounds.empty()) {
        const MatchWorld world;
        for (unsigned seed = 1; seed <= kMatches; ++seed) {
            rounds.push_back(MatchWorld::play(type, seed));
        }
    }
    return rounds;
}

/// Of the median match, in percent.
Reading shareOfSimulatedTime(GameType type)
{
    std::vector<double> shares;
    for (const Played& one : matches(type)) {
        shares.push_back(100 * one.processorSeconds / one.simulatedSeconds);
    }
    return {median(shares)};
}

/// What the rules do for one move of a full board: what may move, where to, whether it captures, and the move itself.
Reading rulesAllocationsPerMove(GameType type)
{
    GameConfig config;
    config.gameType = type;
    config.roomType = RoomType::CLASSIC;
    const auto rules = makeBoardHelper(config);
    std::array<PlayerInfo, kSeatCount> seats;
    fillBoard(seats, *rules);
    constexpr int kMoves = 1000;
    const auto moveOnce = [&](int move) {
        PlayerInfo& seat = seats[move % kSeatCount];
        seat.setRoll({1 + move % 5});
        Piece* token = seat.getPieces()[move % kTokenCount];
        if (rules->canMove(token, 1 + move % 5, true)) {
            const int square = rules->getPath(token, 1 + move % 5, true).back();
            if (rules->canKill(token, square) == nullptr) {
                rules->updatePiece(token, square);
            }
        }
        if (seat.movablePieces().empty()) {
            std::abort();
        }
    };
    moveOnce(0);
    const std::size_t before = allocationCount();
    for (int move = 1; move <= kMoves; ++move) {
        moveOnce(move);
    }
    return {static_cast<double>(allocationCount() - before) / kMoves};
}

const Figure figures[] = {
    {"Ludo: four computer players, a whole match (% of its simulated time)", 1,
     [] { return shareOfSimulatedTime(GameType::LUDO); }},
    {"Parcheesi: four computer players, a whole match (% of its simulated time)", 1,
     [] { return shareOfSimulatedTime(GameType::PARCHEESI); }},
    {"Ludo: a move in the rules (allocations)", 0, [] { return rulesAllocationsPerMove(GameType::LUDO); }},
    {"Parcheesi: a move in the rules (allocations)", 0, [] { return rulesAllocationsPerMove(GameType::PARCHEESI); }},
};

} // namespace
} // namespace bench
