#pragma once

#include "Core/Values/DynamicValue.h"
#include "Engine/Animation/Timeline.h"
#include "Views/Kit/Page.h"
#include "Views/Kit/View.h"

namespace tavrun {

class BarrelNode;
class PuzzleContainer;
class WordHudLayer;

/// The word game's one page, on screen from the end of the splash until the app ends or reloads.
///
/// It begins as the loading and login screen, which drives the first steps of start-up (GamePage.cpp). From the first
/// level on it is the puzzle screen: it hears the wheel, has the running game judge each word, and tells the wheel, the
/// grid and the top bar what to show (GamePagePlay.cpp).
class GamePage final : public Page, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"GamePage", "gamePage.csb", "Classes/Views/Pages/GamePage", "entry"};
    GamePage();
    ~GamePage() override;

    [[nodiscard]] static GamePage* createFromCSB();
    void initChildren() override;
    void reload() override {}

    void onEnter() override;
    void update(float seconds) override;
    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

private:
    void fitToScreen();
    /// Sets the title's sign on the middle of the map's paper.
    void placeSign(const engine::Node* paper);
    /// Lifts the wheel, once it is there, so that none of it falls off the bottom of the screen.
    void seatWheel();
    void onGameNameAnimDone();
    /// Shows either the spinner or the login buttons.
    void toggleLoadingSpinner(bool on);
    void onUpdateLoadMessage(const DynamicValue& message);
    void onPreloadStateAchieved();
    void onLoginStateAchieved();
    void loginFB();
    void loginGuest();
    void onFacebookLoginSuccess(const DynamicValue& identity);
    void onFacebookLoginFailed();
    void startGame();
    void loadOtherNode();

    void onLoadNewPuzzle();
    void showPuzzleScreen();
    /// Shows what a kept level had found and hinted.
    void showResumedProgress();
    void onNewLetterTouched(const DynamicValue& tile);
    void onLetterUnTouched();
    /// Answers how long the praise lasts, in seconds.
    float judgeRelease();
    void acceptAnswer(const std::string& word);
    void acceptExtraWord();
    void showRepeatedWord(const std::string& word, bool isAnswer);
    void rejectWord();
    void onLevelOver(const DynamicValue& options);
    void onShowHint();
    void onShuffleLetters();
    static void onBackKey();

    engine::Node* woodBackground = nullptr;
    engine::Node* baseMap = nullptr;
    engine::Node* loadingNode = nullptr;
    engine::Node* gameNode = nullptr;
    engine::Node* gameNameNode = nullptr;
    engine::Node* loginButtons = nullptr;
    engine::Text* loadingMessage = nullptr;
    engine::Node* extraWordAlert = nullptr;
    engine::ParticleSystem* dowryEffect = nullptr;
    engine::Ref<engine::Timeline> timeline;

    /// Null until the game starts.
    PuzzleContainer* puzzleContainer = nullptr;
    BarrelNode* barrelNode = nullptr;
    WordHudLayer* wordHudLayer = nullptr;

    /// True from the end of the title's entrance until the game starts.
    bool entryAnimDone = false;
    /// Seconds since that entrance ended.
    float elapsed = 0;
    int preloadTries = 0;
    bool loginPending = false;
    /// Seconds until the special word's coins are safely the player's.
    float coinsInFlightFor = 0;
};

using GamePageReader = ViewReader<GamePage>;

} // namespace tavrun
