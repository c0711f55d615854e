/*
 * Checks the puzzle model by itself: which words count, how one record is laid over the last, how
 * praise is chosen and how letters are shuffled. The object lives through several resets within a
 * test, since what a later record leaves unchanged is part of the behaviour under test. Praise and
 * shuffles are random, so those tests repeat many rounds and look at the results as a set.
 */
#include "Models/Words/Puzzle.h"

#include "Tests/Support/Game/GameTest.h"

#include <gmock/gmock.h>

#include <set>

namespace tavrun {
namespace {

using List = DynamicValueList;
using Map = DynamicValueMap;

class PuzzleTest : public support::GameTest {
protected:
    Puzzle puzzle;
};

TEST_F(PuzzleTest, TellsAnswersFromItsOwnAndTheSharedExtraWords)
{
    overrideResource("2letter.json", R"({"words": ["AT"]})");
    // The shared list is read here, so the resource has to be replaced beforehand.
    puzzle.updateGlobalExtraWordList();
    puzzle.reset({{"solutions", List{"CAT"}}, {"extra_words", List{"ACT"}}});

    EXPECT_TRUE(puzzle.isSolutions("CAT"));
    EXPECT_TRUE(puzzle.isExtraWord("ACT"));
    EXPECT_TRUE(puzzle.isExtraWord("AT"));
    // Another case, a shorter word, a longer one and an empty one: only whole, exact matches
    // count.
    for (const auto* word : {"cat", "CA", "CATS", ""}) {
        EXPECT_FALSE(puzzle.isSolutions(word) || puzzle.isExtraWord(word)) << word;
    }
}

TEST_F(PuzzleTest, KeepsWhatARecordLacksExceptTheSpecialWord)
{
    puzzle.reset({{"unlocks", 8},
                  {"letters", List{"A", "T"}},
                  {"solutions", List{"AT"}},
                  {"special_word", Map{{"word", "AT"}, {"reward", 6}}}});

    // This record names a new special word without a reward, so the 6 from before stays.
    puzzle.reset({{"special_word", Map{{"word", "TA"}}}});
    EXPECT_EQ(puzzle.getSpecialWord(), "TA");
    EXPECT_EQ(puzzle.getSpecialWordReward(), 6);

    // A value that is not a list empties the answers, while the absent unlocks and letters keep
    // theirs. With no special_word in the record, both word and reward are cleared.
    puzzle.reset({{"solutions", "no list"}});
    EXPECT_EQ(puzzle.getUnlockedPuzzleId(), "8");
    EXPECT_EQ(Puzzle::getWord(puzzle.getLetters()), "AT");
    EXPECT_TRUE(puzzle.getSolutions().empty());
    EXPECT_EQ(puzzle.getSpecialWord(), "");
    EXPECT_EQ(puzzle.getSpecialWordReward(), 0);
}

TEST_F(PuzzleTest, PraisesLongerWordsMoreLoudly)
{
    std::map<std::string, std::set<LoudSay>> heard;
    // Enough rounds that missing one of the possible answers is very unlikely.
    for (int round = 0; round < 200; ++round) {
        puzzle.reset({{"solutions", List{"A", "AT", "CAT", "CATS", "CASTE"}}});
        for (const auto* word : {"A", "AT", "CAT", "CATS", "CASTE", "OTHER"}) {
            heard[word].insert(puzzle.whatToSay(word));
        }
    }
    using enum LoudSay;
    using testing::ElementsAre;
    // The set is sorted by enum value, so the expected entries stand in that order and not by
    // loudness.
    EXPECT_THAT(heard["A"], ElementsAre(None));
    EXPECT_THAT(heard["AT"], ElementsAre(None, Good));
    EXPECT_THAT(heard["CAT"], ElementsAre(None, Great, Good));
    EXPECT_THAT(heard["CATS"], ElementsAre(None, Great, Good));
    EXPECT_THAT(heard["CASTE"], ElementsAre(None, Great, Good, Excellent, Amazing, Awesome));
    // As long as CASTE, but not an answer, so it gets no praise.
    EXPECT_THAT(heard["OTHER"], ElementsAre(None));
}

TEST_F(PuzzleTest, AShuffleAlwaysChangesWhatTheWheelReads)
{
    // The two equal letters leave three readings. Swapping the A's alone would change nothing on
    // the wheel, so it does not count as a shuffle.
    puzzle.reset({{"letters", List{"A", "A", "B"}}});
    std::set<std::string> orders;
    for (int round = 0; round < 50; ++round) {
        const std::string before = Puzzle::getWord(puzzle.getLetters());
        puzzle.shuffleLetters();
        EXPECT_NE(Puzzle::getWord(puzzle.getLetters()), before);
        orders.insert(before);
    }
    EXPECT_THAT(orders, testing::ElementsAre("AAB", "ABA", "BAA"));
}

TEST_F(PuzzleTest, LettersWithoutAnotherOrderStayAsTheyAre)
{
    // The last list has three different entries, yet joined in any order they read AAA, so it has
    // no other order either.
    for (const List& letters : {List{}, List{"A"}, List{"A", "A", "A"}, List{"A", "AA", ""}}) {
        puzzle.reset({{"letters", letters}});
        puzzle.shuffleLetters();
        // Compares the lists entry by entry, so even an exchange that cannot be read on the wheel
        // would fail.
        EXPECT_EQ(puzzle.getLetters(), letters);
    }
}

} // namespace
} // namespace tavrun
