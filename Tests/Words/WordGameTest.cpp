#include "Models/Words/WordGame.h"

#include "Core/Names/Events.h"
#include "Tests/Support/Game/GameTest.h"

namespace tavrun {
namespace {

class WordGameTest : public support::GameTest {
protected:
    WordGameTest()
    {
        overrideResource("puzzle1Config.json", R"({
            "25": {"unlocks": "26", "letters": ["T", "A", "C"], "solutions": ["CAT", "ACT"], "extra_words": ["TAC"]}})");
        overrideResource("puzzle2Config.json", R"({"26": {"unlocks": "27", "solutions": ["AT", "CAT", "ACT"]}})");
        game.start("25");
    }

    /// Buys hints until there is none left, and answers their letters.
    std::string remainingHints()
    {
        std::string letters;
        do {
            letters += game.getLetterNWordForHint().first;
        } while (game.updateHint());
        return letters;
    }

    WordGame game;
};

TEST_F(WordGameTest, HintsSpellTheAnswersInOrderWithoutSolvingThem)
{
    EXPECT_EQ(game.getLetterNWordForHint().second, "CAT");
    EXPECT_EQ(remainingHints(), "CATACT");
    EXPECT_EQ(game.getLetterNWordForHint(), (std::pair<std::string, std::string>{}));
    EXPECT_FALSE(game.isLevelOver());
}

TEST_F(WordGameTest, TheHintLeavesItsWordOnlyWhenThatWordIsFound)
{
    game.startNextPuzzle();
    game.updateHint();
    game.pushToFormedWords("CAT");
    EXPECT_EQ(game.getLetterNWordForHint().first, "T");

    game.pushToFormedWords("AT");
    EXPECT_EQ(remainingHints(), "ACT");
}

TEST_F(WordGameTest, ANewLevelForgetsTheLastOnesWords)
{
    for (const auto* letter : {"C", "A", "T"}) {
        game.letterSelected(letter);
    }
    game.pushToFormedWords("CAT");
    game.incrementSolved();
    game.incrementSolved();
    EXPECT_FALSE(game.isFormedFirstTime());
    EXPECT_TRUE(game.isLevelOver());

    const DynamicValueList& loads = record(Events::LOAD_NEW_PUZZLE);
    game.startNextPuzzle();
    EXPECT_EQ(loads.size(), 1U);
    EXPECT_EQ(game.getCurrentPuzzle()->getPuzzleId(), "26");
    EXPECT_TRUE(game.isFormedFirstTime());
    EXPECT_FALSE(game.isLevelOver());
}

TEST_F(WordGameTest, ALevelThatUnlocksAMissingOneIsPlayedAgain)
{
    game.startNextPuzzle();
    EXPECT_EQ(remainingHints(), "ATCATACT");

    game.startNextPuzzle();
    EXPECT_EQ(game.getCurrentPuzzle()->getPuzzleId(), "26");
    EXPECT_EQ(remainingHints(), "ATCATACT");
}

} // namespace
} // namespace tavrun
