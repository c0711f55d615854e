#pragma once

#include "Core/Values/DynamicValue.h"
#include "Models/Words/LoudSay.h"

#include <map>
#include <string>
#include <string_view>

namespace tavrun {

/// One level of the word game: the wheel's letters, the answers in grid order, and the other words that count as extra.
/// The running game refills the same object for every level. Letters and words are texts, compared byte for byte.
class Puzzle {
public:
    /// Reads a level's record and draws the praise of each answer. A key that the record lacks keeps the last level's
    /// value, except the special word, which is forgotten.
    void reset(const DynamicValueMap& level);
    /// Reads the extra words that are valid in every level.
    void updateGlobalExtraWordList();

    [[nodiscard]] const std::string& getPuzzleId() const { return puzzleId; }
    void setPuzzleId(std::string_view id) { puzzleId = id; }
    [[nodiscard]] const std::string& getUnlockedPuzzleId() const { return unlockedPuzzleId; }

    /// These three change with the level: copy what you keep.
    [[nodiscard]] const DynamicValueList& getLetters() const { return letters; }
    [[nodiscard]] const DynamicValueList& getSolutions() const { return solutions; }
    [[nodiscard]] const DynamicValueList& getExtraWords() const { return extraWords; }

    /// The word that a list of letters spells.
    [[nodiscard]] static std::string getWord(const DynamicValueList& list);
    /// Always changes what the wheel reads, unless every order reads the same.
    void shuffleLetters();

    [[nodiscard]] bool isSolutions(std::string_view word) const;
    [[nodiscard]] bool isExtraWord(std::string_view word) const;
    [[nodiscard]] LoudSay whatToSay(std::string_view word) const;

    /// The answer that pays coins; "" when the level has none.
    [[nodiscard]] const std::string& getSpecialWord() const { return specialWord; }
    [[nodiscard]] int getSpecialWordReward() const { return specialWordReward; }

    /// Prices and rewards, in coins.
    [[nodiscard]] static constexpr int getHintCost(int /*hintNumber*/) { return 90; }
    [[nodiscard]] const DynamicValueList& getHintCosts() const { return hintCosts; }
    [[nodiscard]] static constexpr int getExtraWordReward() { return 5; }
    [[nodiscard]] int getGameEndCoinReward() const { return gameEndReward; }
    [[nodiscard]] int getEachWordCoinReward() const { return coinsPerWord; }

private:
    void readSpecialWord(const DynamicValue& special);

    DynamicValueList letters;
    DynamicValueList solutions;
    int gameEndReward = 0;
    int coinsPerWord = 0;
    DynamicValueList extraWords;
    DynamicValueList hintCosts;
    std::string unlockedPuzzleId;
    std::string puzzleId;
    std::string specialWord;
    int specialWordReward = 0;
    std::map<std::string, LoudSay, std::less<>> praiseByWord;
    DynamicValueList globalExtraWords;
};

/// Whether one of the values reads as that text.
[[nodiscard]] bool containsWord(const DynamicValueList& words, std::string_view word);

} // namespace tavrun
