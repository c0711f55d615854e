// Ludo and Parcheesi played by a player without a plan, through real touches on the board: on one device, against
// the computer players, in the tutorial and online against the local server. Whatever is touched, the match must go
// on by itself whenever it does not wait for this device, and every token must stand where the match has it.

#include "Controllers/Match/FtueController.h"
#include "Controllers/Match/GameController.h"
#include "Controllers/PopupController.h"
#include "Controllers/SceneController.h"
#include "Controllers/UserController.h"
#include "Core/Config/ConfigController.h"
#include "Core/Config/GameConstant.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Events/TouchDispatcher.h"
#include "Engine/Runtime/Stage.h"
#include "Models/Match/Game.h"
#include "Models/Match/GameConfig.h"
#include "Models/Match/PlayerInfo.h"
#include "Models/Player/User.h"
#include "Platform/HostEntries.h"
#include "Tests/Faults/RandomFinger.h"
#include "Tests/Support/Engine/FullLength.h"
#include "Tests/Support/Engine/LogCapture.h"
#include "Tests/Support/Match/BoardAgreement.h"
#include "Tests/Support/WholeGame/PlayOn.h"
#include "Tests/Support/WholeGame/WholeGameTest.h"
#include "Tools/Drive/Screen.h"
#include "Views/Match/GameBoard.h"
#include "Views/Match/PieceComponent.h"
#include "Views/Match/Seat/PlayerComponent.h"
#include "Views/Match/Tooltip.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <numeric>
#include <random>

namespace tavrun::faults {
namespace {

namespace screen = drive::screen;
using engine::touches;
using engine::Vec2;

constexpr int kSeeds = 8;
constexpr int kFramesInAll = 1'000'000;
constexpr int kFramesOfSlice = 4'000;
constexpr int kLongestStretch = 2'000;
/// At 30 frames a second: a match that waits for nobody at this device must have moved by then.
constexpr int kMostStillFrames = 10 * 30;

constexpr std::array kModes{GameMode::LOCAL, GameMode::COMPUTER, GameMode::TUTORIAL, GameMode::ONLINE};

std::string_view gameOf(int seed)
{
    return seed % 2 == 0 ? "ludo" : "parcheesi";
}

Game* match()
{
    const GameController* controller = GameController::existing();
    return controller != nullptr ? controller->getCurrentGame() : nullptr;
}

GameBoard* board()
{
    const SceneController* scenes = SceneController::existing();
    return scenes != nullptr ? dynamic_cast<GameBoard*>(scenes->getCurrentPage()) : nullptr;
}

int openPopups()
{
    const PopupController* popups = PopupController::existing();
    return popups != nullptr ? popups->countOpenPopups() : 0;
}

/// The dice of the seat on turn, shown or not; null where the seat has no panel.
engine::Widget* diceOfTurn()
{
    const Game* game = match();
    const auto* panel = board() != nullptr && game != nullptr
        ? dynamic_cast<PlayerComponent*>(board()->seatPanel(game->getCurrentIndex()))
        : nullptr;
    return panel != nullptr ? panel->getDiceButton() : nullptr;
}

/// Those dice, where the panel offers them to a touch.
engine::Widget* diceOnOffer()
{
    engine::Widget* dice = diceOfTurn();
    return dice != nullptr && dice->isShown() && dice->isEnabled() ? dice : nullptr;
}

/// An answer to the question whether to roll the own dice again, while the seat on turn's panel asks it.
engine::Widget* undoAnswer(std::string_view name)
{
    const Game* game = match();
    const SeatPanel* panel =
        board() != nullptr && game != nullptr ? board()->seatPanel(game->getCurrentIndex()) : nullptr;
    auto* answer = panel != nullptr ? panel->find<engine::Widget>(name) : nullptr;
    return answer != nullptr && answer->isShown() && answer->isEnabled() ? answer : nullptr;
}

std::string_view diceState()
{
    const engine::Widget* dice = diceOfTurn();
    return dice == nullptr ? "none" : !dice->isShown() ? "hidden" : dice->isEnabled() ? "offered" : "disabled";
}

bool chooserIsShown()
{
    return board() != nullptr && board()->getTooltip() != nullptr && board()->getTooltip()->isShown();
}

/// The token views on screen that a tap would choose.
std::vector<PieceComponent*> tokensOnOffer()
{
    std::vector<PieceComponent*> offered;
    for (int seat = 0; seat < kSeatCount && board() != nullptr; ++seat) {
        for (int token = 0; token < kTokenCount; ++token) {
            PieceComponent* view = board()->getPieceComponent(seat, token);
            if (view != nullptr && view->isShown() && view->isSelectable() && view->getButton()->isEnabled()) {
                offered.push_back(view);
            }
        }
    }
    return offered;
}

void collectButtons(engine::Node& node, std::vector<engine::Widget*>& buttons)
{
    auto* widget = dynamic_cast<engine::Widget*>(&node);
    if (widget != nullptr && widget->isTouchable() && widget->isEnabled()) {
        buttons.push_back(widget);
    }
    for (const engine::Ref<engine::Node>& child : node.children()) {
        if (child->isVisible()) {
            collectButtons(*child, buttons);
        }
    }
}

class BoardRandomPlay : public RandomFinger {
protected:
    BoardRandomPlay() : RandomFinger(desktop::RunOptions{.game = std::string(gameOf(GetParam()))}) {}

    void playStretch(int lastFrame)
    {
        for (const int end = std::min(frames + below(kLongestStretch), lastFrame); frames < end && !HasFailure();) {
            makeMove();
        }
    }

    /// A sensible player takes over, and plays on until the match has moved a few times or ended.
    void playSensibly()
    {
        constexpr int kMoves = 12;
        constexpr int kMostFrames = 3000;
        const int start = frames;
        const int movesBefore = movesSeen;
        while (!HasFailure() && frames - start < kMostFrames && movesSeen - movesBefore < kMoves) {
            if (match() == nullptr) {
                startMatch();
            } else if (waitsForFriends(*match())) {
                leaveTable();
            } else if (!answerMatch()) {
                tapWayOn();
            }
            runFrames(3);
        }
        EXPECT_TRUE(HasFailure() || movesSeen - movesBefore >= kMoves || match() == nullptr)
            << "a sensible player could not move the match on: " << describe();
    }

    void startMatch()
    {
        if (UserController::existing() == nullptr || UserController::sharedController()->getCurrentUser() == nullptr) {
            return;
        }
        const std::string saved = UserLocalStorage::getInstance()->getOfflineGame();
        if (!saved.empty() && below(4) != 0) {
            note("resumed matches");
            GameController::sharedController()->startSavedGame(saved);
            return;
        }
        const GameMode mode = kModes.at(below(kModes.size()));
        const int players = 2 + below(3);
        switch (mode) {
        case GameMode::TUTORIAL:
            note("tutorials");
            FtueController::sharedController()->startControlTutorial(players, RoomMode::NORMAL, GameMode::ONLINE, "");
            return;
        case GameMode::ONLINE: {
            note("online matches");
            GameConfig config;
            config.players = players;
            config.gameType = GameConstant::isAppLudo() ? GameType::LUDO : GameType::PARCHEESI;
            config.gameMode = GameMode::ONLINE;
            config.roomType = RoomType::CLASSIC;
            config.stake = ConfigController::sharedController()->getRoomCost(static_cast<int>(config.roomType));
            GameController::sharedController()->startGame(config);
            return;
        }
        default:
            note(mode == GameMode::LOCAL ? "local matches" : "matches against the computer");
            ASSERT_TRUE(play(fmt::format("match {} {} {} {}", gameOf(GetParam()),
                                         mode == GameMode::LOCAL ? "local" : "computer", 1 + below(5), players)));
        }
    }

    /// The checks hear the match through the game's events, which do not outlive a reload.
    void endMoveChecks()
    {
        if (moveChecks) {
            reached["moves checked"] += moveChecks->checked;
        }
        moveChecks.reset();
    }

    int movesSeen = 0;
    support::LogCapture log;

private:
    void makeMove()
    {
        struct Move {
            int weight;
            std::string_view name;
            void (BoardRandomPlay::*make)();
        };
        static constexpr auto kMoves = std::to_array<Move>({
            {300, "button taps", &BoardRandomPlay::tapButton},
            {60, "double taps", &BoardRandomPlay::tapButtonTwice},
            {60, "stray taps", &BoardRandomPlay::tapAnywhere},
            {40, "drags", &BoardRandomPlay::drag},
            {200, "answers", &BoardRandomPlay::answer},
            {60, "ways on", &BoardRandomPlay::goOn},
            {20, "back keys", &BoardRandomPlay::pressBack},
            {100, "pauses", &BoardRandomPlay::pause},
            {2, "reloads", &BoardRandomPlay::reload},
            {2, "restarts", &BoardRandomPlay::restart},
        });
        int lot =
            below(std::transform_reduce(kMoves.begin(), kMoves.end(), 0, std::plus{}, std::mem_fn(&Move::weight)));
        const Move* move = std::ranges::find_if(kMoves, [&](const Move& each) { return (lot -= each.weight) < 0; });
        note(move->name);
        (this->*move->make)();
        runFrames(below(8));
    }

    Vec2 anyButton() override
    {
        std::vector<engine::Widget*> buttons;
        collectButtons(engine::stage().overlay(), buttons);
        if (buttons.empty()) {
            collectButtons(*engine::stage().runningScene(), buttons);
        }
        const std::optional<Vec2> point = pointOnOneOf(std::move(buttons));
        return point ? *point : anywhere();
    }

    /// Every frame: the match moves on by itself whenever it waits for nobody here, and its tokens stand where it
    /// has them once they are at rest.
    void watchMatch()
    {
        const Game* game = match();
        if (!moveChecks) {
            moveChecks.emplace();
        }
        const std::string now = game != nullptr ? stateOf(*game) : "";
        if (now != lastState) {
            lastState = now;
            stillFrames = 0;
            ++movesSeen;
            placesChecked = false;
            return;
        }
        if (game == nullptr) {
            return;
        }
        if (!waitsForThisDevice(*game) && ++stillFrames > kMostStillFrames) {
            ADD_FAILURE() << "the match has not moved for 10 seconds: " << describe();
            stillFrames = 0;
        }
        if (!placesChecked && board() != nullptr && support::isAtRest(*board())) {
            checkPlaces(*game);
        }
    }

    std::string describe() const
    {
        const Game* game = match();
        if (game == nullptr) {
            return "no match";
        }
        return fmt::format(
            "{}, mode {}, {} popups, initialized {}, dice {}, chooser {}, {} tokens on offer; the screen "
            "shows \"{}\"",
            stateOf(*game), static_cast<int>(game->getGameConfig()->gameMode), openPopups(), game->isInitialized(),
            diceState(), chooserIsShown(), tokensOnOffer().size(),
            fmt::join(screen::textsOf(*engine::stage().runningScene()), "\", \""));
    }

    /// What a move changes: the seat on turn, its dice, and where the tokens are.
    static std::string stateOf(const Game& game)
    {
        std::string state = fmt::format("state {} turn {}:", static_cast<int>(game.getState()), game.getCurrentIndex());
        for (int seat = 0; seat < kSeatCount; ++seat) {
            const PlayerInfo* player = game.getPlayer(seat);
            if (player == nullptr) {
                continue;
            }
            state += fmt::format(" {}/{}[{}]", static_cast<int>(player->getState()), player->getRolls().size(),
                                 fmt::join(player->getRolls(), ","));
            for (int token = 0; token < kTokenCount; ++token) {
                state += fmt::format(" {}", player->getPiece(token)->getGlobalBoxIndex());
            }
        }
        return state;
    }

    bool waitsForThisDevice(const Game& game) const
    {
        return board() == nullptr || openPopups() > 0 || !game.isInitialized() || game.getState() == GameState::OVER
            || waitsForFriends(game) || diceOnOffer() != nullptr || undoAnswer("noUndoBtn") != nullptr
            || chooserIsShown() || !tokensOnOffer().empty();
    }

    /// A table opened by a code waits for the friends whom the player invites, and for the player to start; a team's
    /// room waits two minutes for the partner to come with its code.
    static bool waitsForFriends(const Game& game)
    {
        const GameConfig& config = *game.getGameConfig();
        return (config.gameMode == GameMode::PRIVATE_TABLE || config.roomMode == RoomMode::TEAM)
            && game.getState() <= GameState::WAITING;
    }

    /// By the back key and the "Yes" of the question that it asks. A popup over the table may keep the key, or cover
    /// the question; it is closed by its own buttons as well.
    void leaveTable()
    {
        for (engine::Node* yes : screen::findAll("leftBtn")) {
            touches().press(screen::centreOf(*yes));
            if (touches().reaches(*yes)) {
                touches().release();
                return;
            }
            touches().cancel();
        }
        if (openPopups() > 0 && below(2) == 0) {
            tapWayOn();
        } else {
            pressBack();
        }
    }

    void checkPlaces(const Game& game)
    {
        placesChecked = true;
        if (game.getState() != GameState::PLAYING) {
            return;
        }
        ++reached["places checked"];
        for (const std::string& problem : support::misplacedTokens(*board(), game)) {
            ADD_FAILURE() << problem;
        }
    }

    void runFrames(int count) override
    {
        for (; count > 0 && !HasFailure(); --count) {
            ++frames;
            if (!run().runFrame()) {
                note("quits");
                restart();
            }
            watchMatch();
        }
    }

    void drag()
    {
        touches().press(below(2) == 0 ? anyButton() : anywhere());
        for (int legs = below(5); legs >= 0; --legs) {
            runFrames(below(4));
            touches().moveTo(below(2) == 0 ? anyButton() : anywhere());
        }
        lift();
    }

    /// What the match asks of this device, answered at random: a number of the chooser, a token on offer, or the
    /// dice.
    bool answerMatch()
    {
        if (chooserIsShown()) {
            std::vector<engine::Node*> numbers;
            for (int box = 1; box <= Tooltip::kMaxNumbers; ++box) {
                engine::Node* holder = board()->getTooltip()->child("box" + std::to_string(box));
                if (holder != nullptr && holder->isVisible() && holder->child("btn") != nullptr) {
                    numbers.push_back(holder->child("btn"));
                }
            }
            if (const std::optional<Vec2> point = pointOnOneOf(std::move(numbers))) {
                tap(*point);
                return true;
            }
        }
        std::vector<engine::Widget*> tokens;
        std::ranges::transform(tokensOnOffer(), std::back_inserter(tokens), &PieceComponent::getButton);
        if (const std::optional<Vec2> point = pointOnOneOf(std::move(tokens))) {
            tap(*point);
            return true;
        }
        // Mostly no, since another roll costs gems.
        if (engine::Widget* no = undoAnswer("noUndoBtn")) {
            engine::Widget* yes = undoAnswer("yesUndoBtn");
            if (const std::optional<Vec2> point = reachablePoint(yes != nullptr && below(4) == 0 ? *yes : *no)) {
                tap(*point);
                return true;
            }
        }
        if (const engine::Widget* dice = diceOnOffer()) {
            if (const std::optional<Vec2> point = reachablePoint(*dice)) {
                tap(*point);
                return true;
            }
        }
        return false;
    }

    void answer()
    {
        if (!answerMatch()) {
            pause();
        }
    }

    void goOn()
    {
        if (match() == nullptr) {
            startMatch();
        } else {
            tapWayOn();
        }
    }

    void reload()
    {
        endMoveChecks();
        entries::stateReload();
    }

    void restart()
    {
        endMoveChecks();
        ASSERT_TRUE(play("restart"));
    }

    std::optional<support::MoveChecks> moveChecks;
    std::string lastState;
    int stillFrames = 0;
    bool placesChecked = true;
};

TEST_P(BoardRandomPlay, KeepsTheBoardTrueAndTheMatchMoving)
{
    std::cout << "seed " << GetParam() << std::endl;
    ASSERT_TRUE(play("tap playGuestBtn"));

    const int length = support::isFullLength() ? kFramesInAll / kSeeds : kFramesOfSlice;
    while (frames < length && !HasFailure()) {
        playStretch(length);
        playSensibly();
    }
    // A saved match that cannot go on is refused, and says so; a match that ends looks for the lobby, which a build may
    // lack.
    std::erase_if(log.problems, [](const std::string& line) {
        return line.find("cannot be resumed") != std::string::npos || line == R"(there is no page "lobbyPage")";
    });
    EXPECT_THAT(log.problems, testing::IsEmpty());

    constexpr std::ptrdiff_t kTrailShown = 40;
    ASSERT_FALSE(HasFailure()) << fmt::format(
        "seed {}, after these frames and moves: {}", GetParam(),
        fmt::join(trail.end() - std::min(kTrailShown, std::ssize(trail)), trail.end(), ", "));
    endMoveChecks();
    std::cout << frames << " frames, " << movesSeen << " changes";
    for (const auto& [what, count] : reached) {
        std::cout << ", " << count << ' ' << what;
    }
    std::cout << '\n';
}

INSTANTIATE_TEST_SUITE_P(Seed, BoardRandomPlay, testing::Range(0, kSeeds));

} // namespace
} // namespace tavrun::faults
