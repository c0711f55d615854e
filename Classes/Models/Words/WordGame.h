#pragma once

#include "Models/Words/Puzzle.h"

#include <string>
#include <string_view>
#include <utility>

namespace tavrun {

/// The word game while it runs: the level, the letters under the finger, the words found so far and how far the hint
/// has come. It shows nothing and plays no sound; the game page feeds it and acts on its answers.
///
/// The hint goes through the answers in grid order, a letter at a time, and is always prepared one letter ahead.
///
/// The level under way is kept in the local store after every find and every hint, and taken up again when the same
/// level starts after a restart or a reload, so that nothing found or paid for is lost; a cleared level forgets it.
class WordGame {
public:
    void start(std::string_view id);
    /// Moves on to the level that this one unlocks, or plays this one again if there is no such level.
    void startNextPuzzle();
    /// Reads the level of that id. One that the configuration lacks changes nothing, and is logged.
    void populatePuzzle(std::string_view id);
    /// Starts the level, where the kept record of it left off or else afresh, and publishes `Events::LOAD_NEW_PUZZLE`.
    void loadNextPuzzle();

    [[nodiscard]] Puzzle* getCurrentPuzzle() { return &currentPuzzle; }

    void letterSelected(std::string_view letter) { selectedLetters.emplace_back(letter); }
    void clearSelectedWord() { selectedLetters.clear(); }
    [[nodiscard]] bool hasSelectedLetters() const { return !selectedLetters.empty(); }
    [[nodiscard]] std::string getSelectedWord() const { return Puzzle::getWord(selectedLetters); }
    [[nodiscard]] const DynamicValueList& getSelectedWordVector() const { return selectedLetters; }

    [[nodiscard]] bool isSelectedWordASolution() const { return currentPuzzle.isSolutions(getSelectedWord()); }
    [[nodiscard]] bool isSelectedWordAExtra() const { return currentPuzzle.isExtraWord(getSelectedWord()); }
    [[nodiscard]] bool isFormedFirstTime() const { return !containsWord(formedWords, getSelectedWord()); }

    /// The answers and extra words found in this level, in the order found.
    [[nodiscard]] const DynamicValueList& getFormedWords() const { return formedWords; }
    void pushToFormedWords(std::string_view word);
    void incrementSolved() { ++solvedCount; }
    [[nodiscard]] bool isLevelOver() const;

    /// Prepares the next hint; false when no letter is left to give away.
    bool updateHint();
    /// The letter that the next hint shows, and its word; both empty when there is none.
    [[nodiscard]] std::pair<std::string, std::string> getLetterNWordForHint() const;
    /// Counts the prepared letter as bought and shown, and prepares the next; false when no letter is left.
    bool takeHint();
    [[nodiscard]] int getHintsBought() const { return hintsBought; }
    /// How many of an answer's letters, from its first, the hints have shown; 0 once it is found.
    [[nodiscard]] std::size_t getHintedLetterCount(std::string_view answer) const;
    /// The coins that the answers found in this level pay.
    [[nodiscard]] int getCoinsEarned() const;

    /// Writes the level under way to the local store. A level that is over is left to the level's end.
    void keepProgress() const;

private:
    void finishHintWord();
    /// Takes up the kept record if it is this level's and fits it whole; otherwise the level starts afresh.
    void resumeKeptProgress();
    [[nodiscard]] bool fits(const DynamicValueMap& record) const;

    Puzzle currentPuzzle;
    int solvedCount = 0;
    DynamicValueList selectedLetters;
    DynamicValueList formedWords;
    std::string hintWord;
    /// The place in `hintWord`, from 1, of the letter that the next hint shows; 0 without a hint word.
    std::size_t hintProgress = 0;
    /// The answers that the hint has finished with.
    DynamicValueList hintedWords;
    int hintsBought = 0;
};

} // namespace tavrun
