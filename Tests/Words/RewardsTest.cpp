/*
 * Checks what the word game pays and when: the jar of extra words, the end of a level and its
 * chest. Most tests run the whole game on the level that WordScreenTest loads, then compare the
 * coins on screen with the reports recorded from the server's side. Two parameterised suites share
 * one list of line failures, and check that a reward or a finished level still counts once when
 * the line comes back. The last test needs no game on screen and draws chest coins directly.
 */
#include "Controllers/PopupController.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Tests/Support/Engine/Screenshot.h"
#include "Tests/Words/WordScreenTest.h"
#include "Views/Word/LevelEndPopup.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace tavrun {
namespace {

class RewardsTest : public WordScreenTest {
protected:
    static void openLevelEnd(int nextLevel) { PopupController::sharedController()->openLevelEndPop(nextLevel); }

    // The steps are all children of the container from the start, and a step counts as lit when it
    // is visible.
    static int litSteps()
    {
        return static_cast<int>(std::ranges::count_if(node("stepsContainer")->children(), &engine::Node::isVisible));
    }

    /// The second tap comes while the popup is closing.
    void tapTwice(const std::string& button)
    {
        // The first tap goes through the script, the second straight to the button's centre,
        // without a script step in between that might wait until the popup has gone. The button
        // must still be seen then, or the second touch would prove nothing.
        ASSERT_TRUE(play("until " + button + "\n wait 0.5\n tap " + button));
        ASSERT_TRUE(sees(button));
        const engine::Node& target = *node(button);
        ASSERT_EQ(player().touch(target.toWorld(target.size().center())), std::nullopt);
        ASSERT_TRUE(play("wait 1"));
    }
};

TEST_F(RewardsTest, TheJarShowsHowFullItIs)
{
    ASSERT_TRUE(play("swipe EYE\n wait 2\n tap extraWrdBtn\n expect fillNode/extraWordCount 1 / 2"));
    // One extra word of the two that the first jar needs is 1 / 2, so the bar stands at 50 percent
    // and there is nothing to collect yet.
    EXPECT_EQ(node<engine::LoadingBar>("extraWordLoadingBar")->percent(), 50);
    EXPECT_FALSE(sees("rewardCollectBtn"));
}

TEST_F(RewardsTest, TheJarPaysOnceForTwoTaps)
{
    ASSERT_TRUE(play("swipe EYE\n swipe SEE\n wait 2\n tap extraWrdBtn"));
    tapTwice("rewardCollectBtn");

    // Two extra words fill the jar, which pays 20 on top of the guest's 200 coins. A second
    // payment would show as 240 coins and a second report. The next jar starts empty and needs
    // five words.
    EXPECT_EQ(reports["EWR"].size(), 1U);
    EXPECT_TRUE(play("expect coinCount 220\n expect extraWordCount 0 / 5\n server jars 1"));
}

using Network = server::LocalServer::Network;

/// The line fails, unnoticed by the game, between the jar's collection and the server's answer, for that many seconds;
/// and the game may be restarted before it is whole again. After the silences the server reads the collection on the
/// old line as well as on the new one.
struct LostLine {
    // Becomes part of the test's name, so it may hold letters and digits but no blanks or dashes.
    std::string_view name;
    Network network;
    int seconds;
    bool restarts;
};

// Both suites below run through this list, so a case added here tests the jar and the level's end
// alike.
constexpr LostLine kLostLines[] = {
    {"SilenceThatTheOldLineOutlives", Network::Silent, 17, false},
    {"SilenceThatOutlastsTwoLines", Network::Silent, 40, false},
    {"Cut", Network::Cut, 5, false},
    {"SilenceThenRestart", Network::Silent, 5, true},
};

// The fixture is a gtest Test already, so the parameter comes in through WithParamInterface:
// TestWithParam would bring in a second Test base.
class JarOnAFailingLine : public RewardsTest, public testing::WithParamInterface<LostLine> {};

TEST_P(JarOnAFailingLine, IsPaidAndCountedOnce)
{
    const LostLine& line = GetParam();
    ASSERT_TRUE(play("swipe EYE\n swipe SEE\n wait 2\n tap extraWrdBtn\n until rewardCollectBtn\n wait 0.5"));
    // The line fails only now, with the jar full and its popup open, so that the collection is
    // what gets lost and not the words before it.
    server().setNetwork(line.network);
    ASSERT_TRUE(play("tap rewardCollectBtn"));
    ASSERT_TRUE(play(fmt::format("wait {}", line.seconds)));
    if (line.restarts) {
        // Restarted while the line is still failing, so the collection has to outlive the game
        // that sent it.
        ASSERT_TRUE(play("restart\n login"));
    }
    server().setNetwork(Network::Whole);

    // 200 coins and one jar of 20 make 220 on both sides. A collection counted twice would give
    // the server 2 jars or 240 coins.
    EXPECT_TRUE(play("wait 10\n synced\n expect coinCount 220\n server jars 1\n server coins 220"));
    // The game's count of the bottles paid is the server's, or the jar would stay shut.
    EXPECT_EQ(user().getExtraWordRewardsCollected(), 1);
    EXPECT_FALSE(user().canCollectExtraWordReward());
    // Once the server has answered, the collection must leave the local store, or the game would
    // still hold it as unanswered.
    EXPECT_TRUE(UserLocalStorage::getInstance()->getUnansweredJars().empty());
}

INSTANTIATE_TEST_SUITE_P(Outages, JarOnAFailingLine, testing::ValuesIn(kLostLines),
                         [](const testing::TestParamInfo<LostLine>& info) { return std::string(info.param.name); });

class LevelOnAFailingLine : public RewardsTest, public testing::WithParamInterface<LostLine> {};

TEST_P(LevelOnAFailingLine, IsCountedOnceWithItsCoinsAndExtraWords)
{
    const LostLine& line = GetParam();
    // This one extra word is what the server's count of extras is checked against below.
    ASSERT_TRUE(play("swipe EYE\n wait 2"));
    // As a special word of the level would pay.
    user().updateCoinCount(30, false);
    server().setNetwork(line.network);
    // The line has failed before the level is solved, so the report of its end meets the failure.
    ASSERT_TRUE(play("solve\n until nextLevelBtn"));
    const std::int64_t coins = user().getCoins();
    // 200 coins and the 30 added above: solving the level by itself pays nothing here.
    EXPECT_EQ(coins, 230);
    ASSERT_TRUE(play(fmt::format("wait {}", line.seconds)));
    if (line.restarts) {
        ASSERT_TRUE(play("restart\n login"));
    }
    server().setNetwork(Network::Whole);

    // The coins noted during the outage must be the server's afterwards, and the game must keep
    // them as well when the two are brought together.
    EXPECT_TRUE(play(fmt::format("wait 10\n synced\n server level 2\n server extras 1\n server coins {}", coins)));
    EXPECT_EQ(user().getLevel(), 2);
    EXPECT_EQ(user().getCoins(), coins);
    EXPECT_TRUE(UserLocalStorage::getInstance()->getUnansweredLevels().empty());
}

INSTANTIATE_TEST_SUITE_P(Outages, LevelOnAFailingLine, testing::ValuesIn(kLostLines),
                         [](const testing::TestParamInfo<LostLine>& info) { return std::string(info.param.name); });

TEST_F(RewardsTest, TwoTapsOnNextLevelSkipNone)
{
    ASSERT_TRUE(play("solve"));
    tapTwice("nextLevelBtn");

    // The test's level unlocks level 2. If the second tap counted too, the game would have moved
    // on past it.
    EXPECT_EQ(game().getCurrentPuzzle()->getPuzzleId(), "2");
}

TEST_F(RewardsTest, TheChestPaysAndReportsOnceForTwoTaps)
{
    // Reaching level 6 lights the fifth step of the path, which is the one with the chest.
    openLevelEnd(6);
    ASSERT_TRUE(play("until tapToOpen\n tap chestTapBtn"));
    tapTwice("rewardCollectBtn");

    ASSERT_EQ(reports["MC"].size(), 1U);
    // The amount is drawn at random, and at this low level the draw gives 20 or 30.
    EXPECT_THAT(reports["MC"].front()["coins"].asInt(), testing::AnyOf(20, 30));
    EXPECT_EQ(game().getCurrentPuzzle()->getPuzzleId(), "2");
    EXPECT_TRUE(play("synced"));
}

TEST_F(RewardsTest, ThePathLightsOneMoreStepAndStartsOverAfterTheChest)
{
    // Five steps make one round of the path. Level 2 lights the first, level 6 the fifth with the
    // chest, and level 7 starts again at one: (7 - 2) % 5 + 1 = 1.
    for (const auto& [level, steps] : {std::pair{2, 1}, {5, 4}, {6, 5}, {7, 1}}) {
        SCOPED_TRACE(level);
        openLevelEnd(level);
        ASSERT_TRUE(play("wait 2.4"));
        // At 2.4 seconds the steps of the earlier levels are lit and the new one is not. 0.8
        // seconds later it has come, together with the button or the chest.
        EXPECT_EQ(litSteps(), steps - 1);
        EXPECT_FALSE(sees("nextLevelBtn"));

        ASSERT_TRUE(play("wait 0.8\n expect newLevel " + std::to_string(level)));
        EXPECT_EQ(litSteps(), steps);
        // On the fifth step the chest takes the place of the next level's button and of the text
        // that counts the levels still to go.
        EXPECT_EQ(sees("tapToOpen"), steps == 5);
        EXPECT_EQ(sees("levelaway"), steps < 5);
        EXPECT_EQ(sees("nextLevelBtn"), steps < 5);
        // The popup must be gone before the next round opens its own, or the lookups by name could
        // find nodes of the old one.
        PopupController::sharedController()->closePopup(true);
        ASSERT_TRUE(play("gone levelChangeNode\n wait 0.1"));
    }
}

/// The rays turn in front of nearly the whole screen; drawn as their rays and glow alone they look as the whole picture
/// does, but for the rounding of a channel here and there.
TEST_F(RewardsTest, TheLevelEndsRaysLookAsTheirWholePictureDoes)
{
    openLevelEnd(2);
    ASSERT_TRUE(play("wait 2"));
    auto* rays = dynamic_cast<engine::Sprite*>(node("rays"));
    ASSERT_NE(rays, nullptr);
    const engine::Bitmap pieces = support::screenshot();
    // Without pieces the sprite draws its whole picture. No play step lies between the three
    // screenshots, since the rays would turn in it and differ for that reason alone.
    rays->setPieces({});
    const engine::Bitmap whole = support::screenshot();
    rays->setVisible(false);
    const engine::Bitmap none = support::screenshot();

    const auto differences = [](const engine::Bitmap& one, const engine::Bitmap& other, int beyond) {
        int count = 0;
        for (std::size_t pixel = 0; pixel < one.pixels.size(); ++pixel) {
            const engine::Color x = one.pixels[pixel];
            const engine::Color y = other.pixels[pixel];
            // A pixel is compared by its worst channel: with a limit of 2, red 10 against 12
            // passes, and 10 against 13 counts as one difference.
            count += std::max({std::abs(x.r - y.r), std::abs(x.g - y.g), std::abs(x.b - y.b)}) > beyond ? 1 : 0;
        }
        return count;
    };
    // Pixels are paired by their index, so the two pictures must have the same size.
    ASSERT_EQ(pieces.pixels.size(), whole.pixels.size());
    EXPECT_EQ(differences(pieces, whole, 2), 0);
    // Guards the check above, which would also hold if the rays were in neither picture: hiding
    // them has to change more than a fifth of the screen.
    EXPECT_GT(differences(whole, none, 2), static_cast<int>(whole.pixels.size()) / 5) << "the rays are to be seen";
}

TEST_F(RewardsTest, EveryTwentyFourthLevelAsksForARatingUntilThereIsOne)
{
    // Level 23 is no multiple of 24, and 48 is one but the player has rated already. The case that
    // asks comes last, because it leaves its popup open.
    for (const auto& [level, rated, asks] : {std::tuple{23, false, false}, {48, true, false}, {24, false, true}}) {
        UserLocalStorage::getInstance()->setRated(rated);
        openLevelEnd(level);
        ASSERT_TRUE(play("tap nextLevelBtn\n wait 0.5"));
        EXPECT_EQ(PopupController::sharedController()->isPopupOpen(), asks) << level;
    }
}

TEST(ChestCoins, GrowWithTheLevelInTensUpToALimit)
{
    for (const auto& [level, least, most] :
         {std::tuple{29, 20, 30}, {30, 40, 70}, {359, 240, 470}, {360, 250, 510}, {1000, 250, 790}}) {
        std::set<int> drawn;
        for (int round = 0; round < 5000; ++round) {
            // The set keeps each amount once and in order, so its ends are the least and the most
            // drawn.
            drawn.insert(LevelEndPopup::drawChestCoins(level));
        }
        EXPECT_EQ(*drawn.begin(), least) << level;
        EXPECT_EQ(*drawn.rbegin(), most) << level;
        // One amount for each ten from least to most: at level 1000 that is (790 - 250) / 10 + 1 =
        // 55. The 5000 draws leave about 90 for each, enough for none to be missed by chance.
        EXPECT_EQ(static_cast<int>(drawn.size()), (most - least) / 10 + 1) << level;
    }
}

} // namespace
} // namespace tavrun
