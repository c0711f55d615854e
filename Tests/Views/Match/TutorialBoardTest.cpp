#include "Controllers/Match/FtueController.h"
#include "Controllers/PopupController.h"
#include "Core/Config/Deployment.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Views/Match/BoardTest.h"

namespace tavrun {
namespace {

using Stage = FtueController::ControlTuteStage;

/// The scripted first match, on the real board: it waits for the welcome, writes each step on the board, and ends.
TEST_F(BoardTest, TheTutorialIsPlayedOnTheBoardFromItsWelcomeToItsEnd)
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

    for (int taps = 0; taps < 40 && tutorial.getControlTuteStage() != Stage::Complete; ++taps) {
        if (board.awaitsRoll()) {
            board.pressDice();
        } else if (!board.offeredNumbers().empty()) {
            board.chooseNumber(board.offeredNumbers().front());
        } else if (!board.offeredTokens().empty()) {
            board.pressToken(board.offeredTokens().back());
        }
        runFor(2);
    }
    EXPECT_EQ(tutorial.getControlTuteStage(), Stage::Complete);
}

/// A message box closed just before the tutorial starts is still on its way out when the welcome would take its place.
TEST_F(BoardTest, TheTutorialWelcomesThePlayerAfterAMessageBoxThatIsStillLeaving)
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

} // namespace
} // namespace tavrun
