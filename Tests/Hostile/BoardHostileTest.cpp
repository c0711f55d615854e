// Ludo and Parcheesi against a server that says the frame fuzzer's match seeds, spoiled, over the game's real socket
// and onto the real board. Nothing may crash, the board shows whatever the match has become, and afterwards the player
// can always leave and play a match on this device to its turns.

#include "Controllers/Match/GameController.h"
#include "Controllers/SceneController.h"
#include "Models/Match/Game.h"
#include "Tests/Support/Engine/FullLength.h"
#include "Tests/Support/Engine/LogCapture.h"
#include "Tests/Support/Hostile/ScriptedServer.h"
#include "Tests/Support/Match/BoardAgreement.h"
#include "Tests/Support/Match/BoardDriver.h"
#include "Tests/Support/WholeGame/WholeGameTest.h"
#include "Views/Match/GameBoard.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace tavrun {
namespace {

namespace script = support::script;
using Spoiler = std::function<std::string(std::string)>;

constexpr std::array kMatchSeeds{"frame/ludo.txt",      "frame/parcheesi.txt", "frame/joining.txt",
                                 "frame/rejoining.txt", "frame/ending.txt",    "frame/turned-away.txt"};

struct Table {
    std::string_view game;
    std::size_t variant;
};

class BoardHostility : public support::WholeGameTest, public testing::WithParamInterface<Table> {
protected:
    BoardHostility() : WholeGameTest(desktop::RunOptions{.game = std::string(GetParam().game)}) {}

    void endure(const Spoiler& spoil)
    {
        ASSERT_TRUE(play("tap playGuestBtn"));
        for (const char* seed : kMatchSeeds) {
            SCOPED_TRACE(seed);
            hear(spoil(script::seed(seed)));
            ASSERT_FALSE(GameController::sharedController()->isPlaying());
        }
        EXPECT_TRUE(play(fmt::format("match {} local 1 2\nroll\nrepeat 6\nturn\nend", GetParam().game)));
    }

    /// After each step, whatever the match has become is what the board shows once its tokens are at rest.
    void hear(const std::string& text)
    {
        support::BoardDriver board;
        support::ScriptedServer hostile(server(), board);
        for (const script::Step& step : script::stepsOf(text)) {
            hostile.play(step);
            auto* page = dynamic_cast<GameBoard*>(SceneController::sharedController()->getCurrentPage());
            const GameController& matches = *GameController::sharedController();
            if (page != nullptr && matches.isPlaying() && matches.getCurrentGame()->isInitialized()
                && support::isAtRest(*page)) {
                ++boardsChecked;
                EXPECT_THAT(support::misplacedTokens(*page, *matches.getCurrentGame()), testing::IsEmpty())
                    << "after " << step.frame().substr(0, 200);
            }
        }
        support::ScriptedServer::leaveMatch();
    }

    support::LogCapture log;
    int boardsChecked = 0;
};

std::string nameOf(const testing::TestParamInfo<Table>& table)
{
    return fmt::format("{}{}", table.param.game == "ludo" ? "Ludo" : "Parcheesi", table.param.variant);
}

std::vector<Table> tablesOf(std::size_t variants)
{
    std::vector<Table> tables;
    for (std::size_t variant = 0; variant < variants; ++variant) {
        tables.push_back({variant % 2 == 0 ? "ludo" : "parcheesi", variant});
    }
    return tables;
}

using HonestOnTheBoard = BoardHostility;

/// The seeds as they are, that the others spoil, come onto the board.
TEST_P(HonestOnTheBoard, ReachTheBoard)
{
    endure([](std::string seed) { return seed; });
    EXPECT_GT(boardsChecked, 10);
}

INSTANTIATE_TEST_SUITE_P(Game, HonestOnTheBoard, testing::ValuesIn(tablesOf(2)), nameOf);

class OddFieldsOnTheBoard : public BoardHostility {};

TEST_P(OddFieldsOnTheBoard, InEveryMessage)
{
    const std::string& oddity = script::oddities().at(GetParam().variant);
    SCOPED_TRACE(oddity);
    endure([&](std::string seed) { return script::withEveryField(std::move(seed), oddity); });
}

INSTANTIATE_TEST_SUITE_P(Oddity, OddFieldsOnTheBoard,
                         testing::ValuesIn(tablesOf(support::isFullLength() ? script::oddities().size() : 4)), nameOf);

class DisorderOnTheBoard : public BoardHostility {};

TEST_P(DisorderOnTheBoard, InEveryConversation)
{
    std::minstd_rand random(GetParam().variant + 1);
    endure([&random](std::string seed) {
        for (int change = 0; change < 12; ++change) {
            seed = script::mutated(std::move(seed), random);
        }
        return seed;
    });
}

INSTANTIATE_TEST_SUITE_P(Seed, DisorderOnTheBoard, testing::ValuesIn(tablesOf(support::isFullLength() ? 40 : 2)),
                         nameOf);

} // namespace
} // namespace tavrun
