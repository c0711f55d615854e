/*
 * Plays a level on the word page, from laying out its puzzle to the popup that follows the last
 * word. Touched tiles add letters to the game's selection; the release has judgeRelease() show a
 * verdict and record a new word, after which the selection is cleared. The game object holds the
 * selection, the formed words and the hints, and the nodes only show them, so whatever needs the
 * selection must run before the clearing. Hints and shuffles change the same game and are refused
 * once the level is over.
 */
#include "Controllers/AnalyticsController.h"
#include "Controllers/PopupController.h"
#include "Controllers/SoundController.h"
#include "Controllers/UserController.h"
#include "Controllers/WordGameController.h"
#include "Core/Names/Protocol.h"
#include "Core/Values/Amounts.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Scene/ParticleSystem.h"
#include "Models/Player/User.h"
#include "Models/Words/WordGame.h"
#include "Network/NetworkController.h"
#include "Views/Word/BarrelNode.h"
#include "Views/Word/GamePage.h"
#include "Views/Word/PuzzleContainer.h"
#include "Views/Word/WordHudLayer.h"

#include <algorithm>

namespace tavrun {
namespace {

using namespace engine::actions;

constexpr int kHudZ = 100;
constexpr auto kFirstPuzzleId = "1";
/// Seconds from the last word, or the end of its praise, to the level-end popup.
constexpr float kLevelEndDelay = 1.0f;
/// Coins that landed after the level had been reported would be lost on quitting.
constexpr float kCoinsSafeAfter = WordHudLayer::kCoinFlightSeconds + 0.1f;
constexpr float kAlertSeconds = 2.0f;

WordGame& game()
{
    return *WordGameController::sharedController()->getCurrentGame();
}

Puzzle& puzzle()
{
    return *game().getCurrentPuzzle();
}

void playSound(std::string_view file)
{
    SoundController::sharedController()->playSound(file);
}

// Joins the puzzle's id and the suffix into the event name: in puzzle 12 the answer CAT gives
// "p12-CAT", and the end of the level gives "p12over".
void logLevelEvent(const std::string& suffix)
{
    AnalyticsController::sharedController()->logFbEventWithUserData("p" + puzzle().getPuzzleId() + suffix, {});
}

void finishLevel()
{
    UserController* users = UserController::sharedController();
    // Worked out once, before the level is reported, so the report and the popup get the same
    // number: a player at level 7 gets 8 in both.
    const int nextLevel = cappedSum(users->getCurrentUser()->getLevel(), 1);
    users->clearedLevel(nextLevel, puzzle().getUnlockedPuzzleId());
    PopupController::sharedController()->openLevelEndPop(nextLevel);
}

} // namespace

void GamePage::onLoadNewPuzzle()
{
    // A puzzle that follows another finds the page visible and skips this, so no second HUD layer
    // is added.
    if (!gameNode->isVisible()) {
        showPuzzleScreen();
    }
    if (puzzle().getPuzzleId() == kFirstPuzzleId) {
        PopupController::sharedController()->openGuidePopup();
    }
    barrelNode->showLetters();
    // The price shown is that of the next hint: with two bought, it is the cost of the third.
    barrelNode->setHintCost(Puzzle::getHintCost(game().getHintsBought() + 1));
    puzzleContainer->initSolutionBoxes(puzzle().getSolutions(), puzzle().getSpecialWord());
    // Has to follow initSolutionBoxes(), since it fills in the boxes that were just laid out.
    showResumedProgress();
}

void GamePage::showResumedProgress()
{
    for (const DynamicValue& answer : puzzle().getSolutions()) {
        const std::string word = answer.asString();
        if (containsWord(game().getFormedWords(), word)) {
            puzzleContainer->showFoundWord(word);
        }
        // Hinted letters are counted from the front of the word: a count of 2 for CAT shows C,
        // then A, and a count of 0 shows nothing.
        for (std::size_t letter = 0; letter < game().getHintedLetterCount(word); ++letter) {
            puzzleContainer->showHint(word.substr(letter, 1), word);
        }
    }
    // An empty letter means that there is nothing left to hint at.
    if (game().getLetterNWordForHint().first.empty()) {
        barrelNode->disableHintButton();
    }
}

void GamePage::showPuzzleScreen()
{
    toggleLoadingSpinner(false);
    loginButtons->setVisible(false);
    gameNameNode->setVisible(false);
    gameNode->setVisible(true);
    barrelNode->show();
    puzzleContainer->show();

    // Without its top bar the puzzle is played all the same.
    wordHudLayer = WordHudLayer::createFromCSB();
    if (wordHudLayer != nullptr) {
        wordHudLayer->initChildren();
        wordHudLayer->placePraise(barrelNode->getWorldPosOfTouchWord().y);
        addChild(wordHudLayer, kHudZ);
    }
    SoundController::sharedController()->playMainBackground();
}

void GamePage::onNewLetterTouched(const DynamicValue& tile)
{
    if (game().isLevelOver()) {
        return;
    }
    // The line gets the tile's position first, then the game gets the letter, and only then is the
    // word drawn, so it includes the new letter: with CA selected, touching T draws CAT.
    barrelNode->letterTouched({tile["x"].asFloat(), tile["y"].asFloat()});
    game().letterSelected(tile["letter"].asString());
    barrelNode->drawSelectedWord(game().getSelectedWord());
}

void GamePage::onLetterUnTouched()
{
    // Every letter reports the release, so only the first report finds a selection.
    if (game().hasSelectedLetters() && !game().isLevelOver()) {
        const float praiseSeconds = judgeRelease();
        game().clearSelectedWord();
        if (game().isLevelOver()) {
            // The longer wait wins. If the coins need 2 seconds, praise of 1.5 seconds puts the
            // popup at 2.5, while no praise leaves it at 2.
            onLevelOver(DynamicValueMap{{"delay", std::max(praiseSeconds + kLevelEndDelay, coinsInFlightFor)}});
        }
    }
    // Runs for every report, even when nothing was selected or the level is over.
    barrelNode->letterUnTouched();
}

// Sorts the released word into wrong, repeated, or new, and returns how many seconds its praise
// lasts. Wrong and repeated words get no praise, so they return 0.
float GamePage::judgeRelease()
{
    const std::string word = game().getSelectedWord();
    const bool isAnswer = game().isSelectedWordASolution();
    if (!isAnswer && !game().isSelectedWordAExtra()) {
        rejectWord();
        return 0;
    }
    if (!game().isFormedFirstTime()) {
        showRepeatedWord(word, isAnswer);
        return 0;
    }

    barrelNode->successWobble(game().getSelectedWordVector());
    barrelNode->hideSelectedWord(Verdict::New);
    barrelNode->hideDrawnLine(Verdict::New);
    if (isAnswer) {
        acceptAnswer(word);
    } else {
        acceptExtraWord();
    }
    // Only words that passed both tests above get here, so rejected and repeated ones are not
    // recorded.
    game().pushToFormedWords(word);
    // The new word may have taken the last letter that could be hinted at.
    if (game().getLetterNWordForHint().first.empty()) {
        barrelNode->disableHintButton();
    }
    return wordHudLayer != nullptr ? wordHudLayer->showLoudAnimation(puzzle().whatToSay(word)) : 0;
}

void GamePage::acceptAnswer(const std::string& word)
{
    logLevelEvent("-" + word);
    puzzleContainer->revealSolution(word, game().getSelectedWordVector());
    game().incrementSolved();
    if (word != puzzle().getSpecialWord()) {
        playSound("wordFormed.mp3");
        return;
    }
    playSound("star_word_formed.mp3");
    if (wordHudLayer == nullptr) {
        return;
    }
    wordHudLayer->animateCoin(puzzleContainer->getPositionOfWord(word), puzzle().getSpecialWordReward(), true);
    // Holds back the level-end popup, through the delay in onLetterUnTouched(), until the coins
    // have landed. Without the HUD no coins fly, and the method has returned before this.
    coinsInFlightFor = kCoinsSafeAfter;
}

// Unlike an answer, an extra word does not call incrementSolved(); judgeRelease() still records it
// as formed.
void GamePage::acceptExtraWord()
{
    playSound("sound_buy.mp3");
    if (wordHudLayer != nullptr) {
        wordHudLayer->showExtraWordAnim(barrelNode->getWorldPosOfTouchWord(), game().getSelectedWordVector());
    }
}

void GamePage::showRepeatedWord(const std::string& word, bool isAnswer)
{
    barrelNode->hideSelectedWord(Verdict::Repeated);
    barrelNode->hideDrawnLine(Verdict::Repeated);
    playSound("re_make_word.mp3");
    if (isAnswer) {
        puzzleContainer->highlightRemake(word);
        return;
    }
    // An alert still on show has its own hiding to come, 2.1 seconds after its start. Left
    // running, it would cut short an alert repeated 1.5 seconds later after only 0.6 seconds.
    extraWordAlert->stopAllActions();
    extraWordAlert->setVisible(true);
    extraWordAlert->setOpacity(0);
    extraWordAlert->run(sequence({fadeIn(0.1f), after(kAlertSeconds, [this] { extraWordAlert->setVisible(false); })}));
}

void GamePage::rejectWord()
{
    playSound("wrong_word.mp3");
    barrelNode->errorShake();
    barrelNode->hideDrawnLine(Verdict::Wrong);
    barrelNode->hideSelectedWord(Verdict::Wrong);
}

void GamePage::onLevelOver(const DynamicValue& options)
{
    logLevelEvent("over");
    playSound("new_level.mp3");
    dowryEffect->restart();
    // Without a "delay" in the options, the popup waits the usual second.
    run(after(options["delay"].isNull() ? kLevelEndDelay : options["delay"].asFloat(), finishLevel));
}

void GamePage::onShowHint()
{
    NetworkController* network = NetworkController::sharedController();
    if (game().isLevelOver() || network->showDisconnected()) {
        return;
    }
    User* player = UserController::sharedController()->getCurrentUser();
    // Read before takeHint(), so the player pays the price that was on the button. Having exactly
    // that many coins is enough.
    const int cost = Puzzle::getHintCost(game().getHintsBought() + 1);
    if (player->getCoins() < cost) {
        PopupController::sharedController()->openShopPopup(ShopType::Coins, "Coin Store");
        return;
    }

    playSound("hint_show.mp3");
    // Fetched before takeHint() moves the game on, so the letter shown is the one being paid for.
    const auto [letter, word] = game().getLetterNWordForHint();
    puzzleContainer->showHint(letter, word);
    if (!game().takeHint()) {
        barrelNode->disableHintButton();
    }
    barrelNode->setHintCost(Puzzle::getHintCost(game().getHintsBought() + 1));
    // The server and the local player get the same negative change: a hint that costs 20 sends -20
    // and takes 20 off the local count.
    network->send(ROUTE_HEADER::USER, USER_URI::HINT, DynamicValueMap{{"coins", -cost}});
    player->updateCoinCount(-cost, true);
}

void GamePage::onShuffleLetters()
{
    if (game().isLevelOver()) {
        return;
    }
    playSound("shuffle.mp3");
    // The puzzle keeps the new order and the barrel then copies it, so the two agree.
    puzzle().shuffleLetters();
    barrelNode->reArrangeLetters(puzzle().getLetters());
}

void GamePage::onBackKey()
{
    PopupController* popups = PopupController::sharedController();
    // Popups get the key first; the question about quitting comes only when none of them took it.
    if (popups->takeBackKey()) {
        return;
    }
    popups->openGenericPopup(
        "EXIT_QUES", "GAME_END_WARN_NORMAL", "YES", "NO", [] { engine::stage().quit(); },
        [] { PopupController::sharedController()->closeGenericPopup(); }, false);
}

} // namespace tavrun
