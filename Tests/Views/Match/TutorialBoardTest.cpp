#include "Controllers/Match/FtueController.h"
#include "Controllers/PopupController.h"
#include "Core/Config/Deployment.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Views/Match/BoardTest.h"

namespace tavrun {
namespace {

using Stage = FtueController::ControlTuteStage;

struct TutorialBoardTest : BoardTest {
    /// Does what the tutorial asks, up to its end.
    void playScript()
    {
        const FtueController& tutorial = *FtueController::sharedController();
        for (int taps = 0; taps < 40 && tutorial.getControlTuteStage() != Stage::Complete; ++taps) {
            board.takeWhatIsOffered();
            runFor(2);
        }
    }
};

/// The scripted first match, on the real board: it waits for the welcome, writes each step on the board, and ends.
TEST_F(TutorialBoardTest, TheTutorialIsPlayedOnTheBoardFromItsWelcomeToItsEnd)
{
    deployment().appGameType = static_cast<int>(GameType::LUDO);
    board.playsForPeople = false;
    FtueController& tutorial = *FtueController::sharedController();
    tutorial.startControlTutorial(4, RoomMode::TEAM, GameMode::ONLINE, "");
    runFor(1);
    EXPECT_FALSE(game().isInitialized());
    const auto* text = page().find<engine::Text>("gameFtueMessage");
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->isShown());

    press("rightBtn");
    EXPECT_TRUE(game().isInitialized());
    EXPECT_EQ(tutorial.getControlTuteStage(), Stage::FirstRoll);
    EXPECT_TRUE(text->isShown());
    EXPECT_EQ(text->text(), "Tap the dice to roll.");

    playScript();
    EXPECT_EQ(tutorial.getControlTuteStage(), Stage::Complete);
}

/// A message box closed just before the tutorial starts is still on its way out when the welcome would take its place.
TEST_F(TutorialBoardTest, TheTutorialWelcomesThePlayerAfterAMessageBoxThatIsStillLeaving)
{
    deployment().appGameType = static_cast<int>(GameType::LUDO);
    board.playsForPeople = false;
    PopupController& popups = *PopupController::sharedController();
    popups.openGenericPopup("", "GAME_SAVED_WARN", "YES", "NO", nullptr, nullptr, false);
    runFor(1);
    popups.closeGenericPopup();
    FtueController::sharedController()->startControlTutorial(4, RoomMode::NORMAL, GameMode::ONLINE, "");
    runFor(1);

    EXPECT_TRUE(popups.isGenericPopupOnTop());
    press("rightBtn");
    EXPECT_TRUE(game().isInitialized());
}

/// The tutorial's last word is the way on to a real match: a player's card, which closes every popup that it can, must
/// leave it standing.
TEST_F(TutorialBoardTest, ItsLastWordOutlastsAPlayersCardOpenedOverIt)
{
    deployment().appGameType = static_cast<int>(GameType::LUDO);
    board.playsForPeople = false;
    FtueController::sharedController()->startControlTutorial(2, RoomMode::NORMAL, GameMode::ONLINE, "");
    runFor(1);
    press("rightBtn");
    playScript();
    ASSERT_EQ(FtueController::sharedController()->getControlTuteStage(), Stage::Complete);
    PopupController& popups = *PopupController::sharedController();
    ASSERT_TRUE(popups.isGenericPopupOnTop());

    popups.openPlayerInfoPopup("2");
    runFor(1);
    popups.hideTopPopup();
    runFor(1);
    EXPECT_EQ(messageBox(), "|Well done! You are ready for a real match.");
}

} // namespace
} // namespace tavrun
