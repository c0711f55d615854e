/*
 * Runs a level from loading to its last answer. A start fills the puzzle, clears the counters,
 * prepares the first hint and then lays any kept progress over that, before the event tells
 * listeners. Finds and hints change the lists of found and hinted words, from which the next hint
 * is chosen, and each change is written to the local store. The solved count is raised separately
 * by the caller through `incrementSolved`, and it decides whether the level is over and whether
 * progress is still written.
 */
#include "Models/Words/WordGame.h"

#include "Controllers/UserController.h"
#include "Core/Config/ConfigController.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Core/Log.h"
#include "Models/Player/User.h"

#include <algorithm>

namespace tavrun {
namespace {

/// The fields of the kept level.
constexpr auto kPuzzleId = "puzzleId";
constexpr auto kWords = "words";
constexpr auto kHintedWords = "hintedWords";
constexpr auto kHintWord = "hintWord";
constexpr auto kHintProgress = "hintProgress";
constexpr auto kHintsBought = "hintsBought";
/// The extra words that went into the jar: a full jar takes none, so the found ones do not tell.
constexpr auto kJarWords = "jarWords";

// `fits` reads the entries as text views, so their type has to be settled first.
bool isTextList(const DynamicValue& value)
{
    return value.isList() && std::ranges::all_of(value.asValueVector(), &DynamicValue::isString);
}

// Negative numbers are refused because the hint progress is later cast to an unsigned type.
bool isCount(const DynamicValue& value)
{
    return value.getType() == DynamicValue::Type::Int && value.asInt() >= 0;
}

User* player()
{
    return UserController::sharedController()->getCurrentUser();
}

} // namespace

void WordGame::start(std::string_view id)
{
    // The fresh puzzle keeps a level's missing keys from inheriting old values, but it also
    // empties the shared extra words. They must be read again before the kept record is checked,
    // or its extra words would not be recognised.
    currentPuzzle = {};
    currentPuzzle.updateGlobalExtraWordList();
    populatePuzzle(id);
    loadNextPuzzle();
}

void WordGame::startNextPuzzle()
{
    populatePuzzle(currentPuzzle.getUnlockedPuzzleId());
    loadNextPuzzle();
}

void WordGame::populatePuzzle(std::string_view id)
{
    const DynamicValue& level = ConfigController::sharedController()->getPuzzleValue(id);
    if (!level.isMap()) {
        engine::log::error("the configuration has no level \"{}\"", id);
        return;
    }
    // Set the id before the reset: coming from `startNextPuzzle`, `id` views the puzzle's own
    // unlocked id, which `reset` may overwrite.
    currentPuzzle.setPuzzleId(id);
    currentPuzzle.reset(level.asValueMap());
}

void WordGame::loadNextPuzzle()
{
    solvedCount = 0;
    formedWords.clear();
    hintWord.clear();
    hintProgress = 0;
    hintedWords.clear();
    hintsBought = 0;
    // The lists must be empty by now, since the hint skips the words in them. This hint stands
    // unless a kept record replaces it.
    updateHint();
    resumeKeptProgress();
    publish(Events::LOAD_NEW_PUZZLE);
}

void WordGame::pushToFormedWords(std::string_view word)
{
    // Add the word before choosing a new hint, or the hint could settle on it again. The solved
    // count does not change here.
    formedWords.emplace_back(word);
    if (word == hintWord) {
        finishHintWord();
        updateHint();
    }
    keepProgress();
}

bool WordGame::isLevelOver() const
{
    return std::cmp_equal(solvedCount, currentPuzzle.getSolutions().size());
}

bool WordGame::updateHint()
{
    for (const DynamicValue& answer : currentPuzzle.getSolutions()) {
        const std::string word = answer.asString();
        if (containsWord(formedWords, word) || containsWord(hintedWords, word)) {
            continue;
        }
        if (word != hintWord) {
            hintWord = word;
            hintProgress = 0;
        }
        // With "SUN" as the hint word, calls move the progress from 1 to 2 to 3; the next call
        // finds no letter left, finishes the word and goes on to the following answer at 1.
        if (hintProgress < word.size()) {
            ++hintProgress;
            return true;
        }
        finishHintWord();
    }
    return false;
}

std::pair<std::string, std::string> WordGame::getLetterNWordForHint() const
{
    if (hintProgress == 0) {
        return {};
    }
    // The progress counts from 1: at 2 in "SUN" this gives "U" and "SUN".
    return {hintWord.substr(hintProgress - 1, 1), hintWord};
}

bool WordGame::takeHint()
{
    ++hintsBought;
    // This moves past the letter just bought, so a caller that shows it has to read
    // `getLetterNWordForHint` first. Saving comes after, so that the record holds the newly
    // prepared letter.
    const bool more = updateHint();
    keepProgress();
    return more;
}

std::size_t WordGame::getHintedLetterCount(std::string_view answer) const
{
    // Found words are tested first because a hint word that the player finds also lands in
    // `hintedWords`, though not all its letters were shown.
    if (containsWord(formedWords, answer)) {
        return 0;
    }
    if (answer == hintWord) {
        // The letter at `hintProgress` is prepared but not yet shown, so a progress of 3 means 2
        // shown letters.
        return hintProgress - 1;
    }
    return containsWord(hintedWords, answer) ? answer.size() : 0;
}

int WordGame::getCoinsEarned() const
{
    const std::string& special = currentPuzzle.getSpecialWord();
    return !special.empty() && containsWord(formedWords, special) ? currentPuzzle.getSpecialWordReward() : 0;
}

void WordGame::keepProgress() const
{
    // The count must already include the last answer when its word is pushed, or the finished
    // level would be written as one in progress.
    if (isLevelOver()) {
        return;
    }
    const User* user = player();
    UserLocalStorage::getInstance()->setLevelInProgress({
        {kPuzzleId, currentPuzzle.getPuzzleId()},
        {kWords, formedWords},
        {kHintedWords, hintedWords},
        {kHintWord, hintWord},
        {kHintProgress, static_cast<int>(hintProgress)},
        {kHintsBought, hintsBought},
        {kJarWords, user != nullptr ? user->getLocalExtraWordCount() : 0},
    });
}

void WordGame::resumeKeptProgress()
{
    const DynamicValueMap record = UserLocalStorage::getInstance()->getLevelInProgress();
    if (record.empty() || record[kPuzzleId].asStringView() != currentPuzzle.getPuzzleId()) {
        return;
    }
    // Everything is checked before the first field is taken over, so a refused record leaves the
    // fresh start intact.
    if (!fits(record)) {
        engine::log::error("the kept progress does not fit level \"{}\", which starts afresh",
                           currentPuzzle.getPuzzleId());
        return;
    }
    formedWords = record[kWords].asValueVector();
    // The count is not in the record but worked out from the words: five found, two of them only
    // extra, give 3.
    solvedCount = static_cast<int>(std::ranges::count_if(
        formedWords, [this](const DynamicValue& word) { return currentPuzzle.isSolutions(word.asStringView()); }));
    hintedWords = record[kHintedWords].asValueVector();
    hintWord = record[kHintWord].asString();
    hintProgress = static_cast<std::size_t>(record[kHintProgress].asInt());
    hintsBought = record[kHintsBought].asInt();
    if (User* user = player()) {
        // The coins are worked out from `formedWords`, which must therefore be restored by now.
        user->resumeLevel(getCoinsEarned(), record[kJarWords].asInt());
    }
}

bool WordGame::fits(const DynamicValueMap& record) const
{
    if (!isTextList(record[kWords]) || !isTextList(record[kHintedWords]) || !record[kHintWord].isString()
        || !isCount(record[kHintProgress]) || !isCount(record[kHintsBought]) || !isCount(record[kJarWords])) {
        return false;
    }
    const auto isAnswer = [this](const DynamicValue& word) { return currentPuzzle.isSolutions(word.asStringView()); };
    const DynamicValueList& words = record[kWords].asValueVector();
    const bool wordsFit = std::ranges::all_of(words, [&](const DynamicValue& word) {
        return (isAnswer(word) || currentPuzzle.isExtraWord(word.asStringView()))
            && std::ranges::count(words, word) == 1;
    });
    const std::string_view hint = record[kHintWord].asStringView();
    const auto progress = static_cast<std::size_t>(record[kHintProgress].asInt());
    // No hint word goes with progress 0; "SUN" allows 1 to 3, and only while it is unfound.
    // `getHintedLetterCount` and the letter lookup rely on this range.
    const bool hintFits = hint.empty()
        ? progress == 0
        : currentPuzzle.isSolutions(hint) && !containsWord(words, hint) && progress >= 1 && progress <= hint.size();
    // A level whose every answer was found is over: its end has been reported, and it starts afresh.
    const bool levelOpen = std::cmp_less(std::ranges::count_if(words, isAnswer), currentPuzzle.getSolutions().size());
    return wordsFit && hintFits && levelOpen && std::ranges::all_of(record[kHintedWords].asValueVector(), isAnswer);
}

void WordGame::finishHintWord()
{
    // The exchange empties `hintWord` as it files it, which together with progress 0 is the state
    // that means no hint.
    hintedWords.emplace_back(std::exchange(hintWord, {}));
    hintProgress = 0;
}

} // namespace tavrun
