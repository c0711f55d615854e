#include "Models/Words/WordGame.h"

#include "Core/Config/ConfigController.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Engine/Core/Log.h"

namespace tavrun {

void WordGame::start(std::string_view id)
{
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
    updateHint();
    publish(Events::LOAD_NEW_PUZZLE);
}

void WordGame::pushToFormedWords(std::string_view word)
{
    formedWords.emplace_back(word);
    if (word == hintWord) {
        finishHintWord();
        updateHint();
    }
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
    return {hintWord.substr(hintProgress - 1, 1), hintWord};
}

void WordGame::finishHintWord()
{
    hintedWords.emplace_back(std::exchange(hintWord, {}));
    hintProgress = 0;
}

} // namespace tavrun
