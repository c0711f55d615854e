/*
 * Drives the word game by script through restarts and a new login in the middle of a level, and
 * checks that hints, found words and coins come back as they were. SetUp first brings the player
 * to a known level and coin count, then notes the special word, the first answer and the reward,
 * from which both tests build their scripts. The level has to be loaded before these are read,
 * because they come from the current puzzle.
 */
#include "Controllers/UserController.h"
#include "Controllers/WordGameController.h"
#include "Engine/Runtime/Stage.h"
#include "Models/Player/User.h"
#include "Models/Words/WordGame.h"
#include "Tests/Support/WholeGame/WholeGameTest.h"
#include "Views/Word/LetterBox.h"

#include <fmt/core.h>

namespace tavrun {
namespace {

/// A player on level 21, whose last answer pays coins, quits in the middle of it.
class ResumeTest : public support::PuzzleScreenTest {
protected:
    void SetUp() override
    {
        PuzzleScreenTest::SetUp();
        ASSERT_TRUE(play("record level 21\n record coins 220\n restart\n login"));
        special = puzzle().getSpecialWord();
        firstAnswer = puzzle().getSolutions().front().asString();
        reward = puzzle().getSpecialWordReward();
        ASSERT_FALSE(special.empty());
        // The first test opens letters of the first answer by hints and swipes the special word,
        // so the two must be different words.
        ASSERT_NE(special, firstAnswer);
    }

    // Looked up through the controller at each call, so that no test holds a reference to a puzzle
    // over a restart.
    static Puzzle& puzzle() { return *WordGameController::sharedController()->getCurrentGame()->getCurrentPuzzle(); }
    static User& user() { return *UserController::sharedController()->getCurrentUser(); }

    static bool isHinted(const std::string& word, int box)
    {
        // A box is found by its word and index, such as CAT/0. One that is not in the scene counts
        // as not hinted.
        const auto* found = engine::stage().runningScene()->find<LetterBox>(fmt::format("{}/{}", word, box));
        return found != nullptr && found->isHintShown();
    }

    std::string special;
    std::string firstAnswer;
    int reward = 0;
};

TEST_F(ResumeTest, HintsFoundWordsAndTheirCoinsOutlastARestart)
{
    // Two hints take 180 of the 220 coins, which leaves 40, and open boxes 0 and 1 of the first
    // answer.
    ASSERT_TRUE(play("tap hintBtn\n wait 0.5\n tap hintBtn\n expect coinCount 40"));
    ASSERT_TRUE(play(
        fmt::format("swipe {}\n expect coinCount {}\n extra 1\n expect extraWordCount 1 / 2", special, 40 + reward)));

    ASSERT_TRUE(play(fmt::format("restart\n login\n expect coinCount {}\n expect extraWordCount 1 / 2", 40 + reward)));
    EXPECT_TRUE(isHinted(firstAnswer, 0));
    EXPECT_TRUE(isHinted(firstAnswer, 1));
    EXPECT_FALSE(isHinted(firstAnswer, 2));
    EXPECT_TRUE(drive::Player::sees(special + "/0/letter"));
    // Pending are the coins earned in this level alone: the 40 that were left over are not among
    // them.
    EXPECT_EQ(user().getPendingLevelCoins(), reward);

    // Found is found: the special word pays no second time, and the next hint goes on where the last one stopped.
    ASSERT_TRUE(play(fmt::format("swipe {}\n wait 2\n expect coinCount {}", special, 40 + reward)));
    ASSERT_TRUE(play("record coins 130\n restart\n login\n tap hintBtn\n wait 0.5"));
    EXPECT_TRUE(isHinted(firstAnswer, 2));

    // The level's end reports the coins and forgets the level, so a restart pays nothing twice.
    ASSERT_TRUE(play(fmt::format("solve\n server coins {}\n synced\n restart\n login\n expect coinCount {}",
                                 40 + reward, 40 + reward)));
    // After the solved level the current puzzle is another one, whose first answer must not
    // inherit any hints.
    EXPECT_FALSE(isHinted(puzzle().getSolutions().front().asString(), 0));
    EXPECT_EQ(user().getPendingLevelCoins(), 0);
}

TEST_F(ResumeTest, ALoginFromTheSettingsReloadsTheLevelWithItsWords)
{
    ASSERT_TRUE(play(fmt::format("swipe {}\n expect coinCount {}", special, 220 + reward)));
    ASSERT_TRUE(play(fmt::format("tap settingsBtn\n tap fbButton\n gone soundCheckbox\n login\n expect coinCount {}",
                                 220 + reward)));
    EXPECT_TRUE(drive::Player::sees(special + "/0/letter"));
}

} // namespace
} // namespace tavrun
