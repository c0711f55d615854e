/*
 * Tests the model of the word game without any screen, on two small levels that replace the built
 * ones. The tests call the model as the views would, and look at the next hint, the words formed
 * and whether the level is over. The later ones start further games on the same local store, where
 * a level in progress is kept, to see when it is resumed and when it is dropped.
 */
#include "Models/Words/WordGame.h"

#include "Core/Names/Events.h"
#include "Core/UserLocalStorage.h"
#include "Tests/Support/Game/GameTest.h"

namespace tavrun {
namespace {

class WordGameTest : public support::GameTest {
protected:
    WordGameTest()
    {
        // Both levels must be in place before the game starts on 25, which leads to 26.
        overrideResource("puzzle1Config.json", R"({
            "25": {"unlocks": "26", "letters": ["T", "A", "C"], "solutions": ["CAT", "ACT"], "extra_words": ["TAC"]}})");
        // Level 26 unlocks 27, which neither resource has: the test of the missing level depends
        // on that.
        overrideResource("puzzle2Config.json", R"({"26": {"unlocks": "27", "solutions": ["AT", "CAT", "ACT"]}})");
        game.start("25");
    }

    /// Buys hints until there is none left, and answers their letters.
    std::string remainingHints()
    {
        std::string letters;
        do {
            // The letter is read before the hint is bought, because buying moves on to the next
            // one. After the last letter updateHint returns false, and the letter has been added
            // by then.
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
    // The answers come in the order AT, CAT, ACT, and the hint bought was the A of AT. Finding CAT
    // leaves the hint in AT, whose next letter is T.
    EXPECT_EQ(game.getLetterNWordForHint().first, "T");

    game.pushToFormedWords("AT");
    // With AT found the hint moves on, and passes over CAT, which was found before.
    EXPECT_EQ(remainingHints(), "ACT");
}

TEST_F(WordGameTest, ANewLevelForgetsTheLastOnesWords)
{
    // The selected letters spell CAT, an answer of both levels, so the question whether it is
    // formed for the first time must change its answer with the level.
    for (const auto* letter : {"C", "A", "T"}) {
        game.letterSelected(letter);
    }
    game.pushToFormedWords("CAT");
    game.incrementSolved();
    // The level has two answers, so the second count ends it.
    game.incrementSolved();
    EXPECT_FALSE(game.isFormedFirstTime());
    EXPECT_TRUE(game.isLevelOver());

    // The recording must start before the event is published. It is held by reference, so it grows
    // as events come in.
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

    // Level 27 does not exist, so 26 stays and its hints start over from the first letter.
    game.startNextPuzzle();
    EXPECT_EQ(game.getCurrentPuzzle()->getPuzzleId(), "26");
    EXPECT_EQ(remainingHints(), "ATCATACT");
}

TEST_F(WordGameTest, AGameStartedOnTheSameLevelResumesWhereTheLastOneWas)
{
    game.takeHint();
    game.takeHint();
    game.pushToFormedWords("TAC");
    // The player's record is saved in between, and must not drop the level.
    UserLocalStorage::getInstance()->setUserWordGameState({{"coins", 5}});

    WordGame resumed;
    resumed.start("25");
    EXPECT_EQ(resumed.getHintsBought(), 2);
    // Two hints opened the C and the A of CAT, so its T is next and ACT has none.
    EXPECT_EQ(resumed.getHintedLetterCount("CAT"), 2U);
    EXPECT_EQ(resumed.getHintedLetterCount("ACT"), 0U);
    EXPECT_EQ(resumed.getLetterNWordForHint(), (std::pair<std::string, std::string>{"T", "CAT"}));
    EXPECT_EQ(resumed.getFormedWords(), DynamicValueList{"TAC"});

    resumed.pushToFormedWords("CAT");
    // A found word gives up its hinted letters, as all of it is shown now.
    EXPECT_EQ(resumed.getHintedLetterCount("CAT"), 0U);
    resumed.incrementSolved();
    WordGame again;
    again.start("25");
    EXPECT_EQ(again.getFormedWords(), (DynamicValueList{"TAC", "CAT"}));
    // One of two answers is solved. The new game has to take that from the kept record, since its
    // own incrementSolved was never called.
    EXPECT_FALSE(again.isLevelOver());

    WordGame elsewhere;
    // The kept record belongs to level 25 and must not reach a game on another level.
    elsewhere.start("26");
    EXPECT_TRUE(elsewhere.getFormedWords().empty());
    EXPECT_EQ(elsewhere.getHintsBought(), 0);
}

TEST_F(WordGameTest, AKeptLevelThatDoesNotFitWhollyIsStartedAfresh)
{
    using Map = DynamicValueMap;
    using List = DynamicValueList;
    const Map fitting{{"puzzleId", "25"},  {"words", List{"TAC"}}, {"hintedWords", List{}}, {"hintWord", "CAT"},
                      {"hintProgress", 2}, {"hintsBought", 1},     {"jarWords", 1}};
    // Each entry spoils one field of the fitting record. CAT has three letters, so a progress of 4
    // runs past its end; TAC is an extra word and cannot be hinted; and the last entry counts CAT
    // as found while the hint still stands in it.
    const std::vector<std::pair<std::string, DynamicValue>> changes{
        {"words", List{"DOG"}},
        {"words", List{"TAC", "TAC"}},
        {"words", List{"CAT", "ACT"}},
        {"words", "TAC"},
        {"words", List{7}},
        {"hintedWords", List{"TAC"}},
        {"hintWord", "TAC"},
        {"hintWord", ""},
        {"hintProgress", 4},
        {"hintProgress", 0},
        {"hintsBought", -1},
        {"jarWords", "1"},
        {"words", List{"TAC", "CAT"}},
    };
    for (const auto& [key, value] : changes) {
        Map record = fitting;
        record[key] = value;
        UserLocalStorage::getInstance()->setLevelInProgress(record);
        WordGame resumed;
        resumed.start("25");
        // The fitting record holds one word and one hint bought, so an empty list and a zero show
        // that nothing of it was taken over.
        EXPECT_TRUE(resumed.getFormedWords().empty()) << key << " " << testing::PrintToString(value);
        EXPECT_EQ(resumed.getHintsBought(), 0) << key;
    }
    // The unchanged record must be resumed, or the loop above would also pass for a game that
    // refuses every record.
    UserLocalStorage::getInstance()->setLevelInProgress(fitting);
    WordGame resumed;
    resumed.start("25");
    EXPECT_EQ(resumed.getFormedWords(), List{"TAC"});
}

} // namespace
} // namespace tavrun
