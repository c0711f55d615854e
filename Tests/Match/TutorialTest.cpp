/*
 * Plays the scripted tutorial of both games from its first roll to the closing popup. begin()
 * starts it and runs the clock to the first question; after that, each tapOnce() answers what the
 * board offers and runs on to the next one. Because the clock stops as soon as a question is open,
 * a test can let a measured time pass before answering and see whether the pointing hand appears.
 * Recorders collect the messages and hand events in the order in which they are sent. The later
 * tests let the time run out, end the game during a roll and move the hand between holders.
 */
#include "Controllers/Match/FtueController.h"
#include "Controllers/PopupController.h"
#include "Controllers/Social/NotificationController.h"
#include "Core/Config/Deployment.h"
#include "Core/Events/PendingEventManager.h"
#include "Core/Names/Events.h"
#include "Tests/Support/Match/MatchTest.h"
#include "Views/Match/GuideHand.h"

namespace tavrun {
namespace {

using Stage = FtueController::ControlTuteStage;
using testing::ElementsAre;
using testing::HasSubstr;

class Tutorial : public support::MatchTest {
protected:
    static FtueController& tutorial() { return *FtueController::sharedController(); }
    static Stage stage() { return tutorial().getControlTuteStage(); }

    void begin(GameType type)
    {
        // The tutorial is not told the game as an argument, so the type has to be set here before
        // it starts.
        deployment().appGameType = static_cast<int>(type);
        // The board must leave its questions open, or awaitPlayer() would have nothing to stop at.
        board.playsForPeople = false;
        tutorial().startControlTutorial(4, RoomMode::TEAM, GameMode::ONLINE, "");
        board.enter();
        awaitPlayer();
    }

    void awaitPlayer()
    {
        // Any of the three kinds of question ends the wait, and so does completion, after which no
        // question would come.
        ASSERT_TRUE(runUntil([this] {
            return board.awaitsRoll() || !board.offeredTokens().empty() || !board.offeredNumbers().empty()
                || stage() == Stage::Complete;
        })) << "stuck at stage "
            << static_cast<int>(stage());
    }

    /// Does whatever the board asks for, and waits for the next question.
    void tapOnce()
    {
        board.takeWhatIsOffered();
        awaitPlayer();
    }

    void playToTheEnd()
    {
        // A fatal failure inside tapOnce() returns only from the helper that raised it, so the
        // loop has to look for it. The limit of 20 taps ends a script that never completes.
        for (int taps = 0; taps < 20 && stage() != Stage::Complete && !HasFatalFailure(); ++taps) {
            tapOnce();
        }
        ASSERT_EQ(stage(), Stage::Complete);
        EXPECT_EQ(user().getFtueStage(), 1);
        EXPECT_THAT(messageBox(), HasSubstr("You are ready"));
        press("rightBtn");
        // Closing the popup must also take the finished game away, so that another begin() starts
        // from nothing.
        EXPECT_EQ(controller().getCurrentGame(), nullptr);
        EXPECT_FALSE(PopupController::sharedController()->isPopupOpen());
    }

    const DynamicValueList& messages = record(Events::EVENT_TUTE_MESSAGE_CHANGE);
    const DynamicValueList& handOnDice = record(Events::EVENT_SHOW_HAND_ON_DICE);
    const DynamicValueList& handOnToken = record(Events::EVENT_SHOW_HAND_ON_PIECE);
    const DynamicValueList& handOnNumbers = record(Events::EVENT_SHOW_HAND_ON_TOOLTIP);
};

TEST_F(Tutorial, LudoFollowsItsScriptAndPointsWhenThePlayerHesitates)
{
    begin(GameType::LUDO);
    EXPECT_EQ(user().getFtueStage(), 0);
    runFor(4.5f);
    tapOnce();
    runFor(3.5f);
    // The count is still 1 after 3.5 seconds of this question and 2 after 4.1, so the hand waits
    // for a time between the two.
    EXPECT_EQ(handOnDice.size(), 1);
    runFor(0.6f);
    EXPECT_EQ(handOnDice.size(), 2);

    tapOnce();
    EXPECT_THAT(board.offeredTokens(), ElementsAre(0, 1, 2, 3));
    runFor(4.5f);
    tapOnce();
    tapOnce();
    tapOnce();
    EXPECT_THAT(board.offeredTokens(), ElementsAre(3)) << "only the token on the track";
    runFor(4.5f);
    // The hand pointed at one token out of four, then at the only one that could move. The quick
    // taps in between brought no hand.
    EXPECT_EQ(handOnToken, (DynamicValueList{2, 3}));

    tapOnce();
    EXPECT_THAT(board.offeredNumbers(), ElementsAre(4, 6));
    // No time has passed since the numbers were offered: here the hand appears at once and does
    // not wait for hesitation.
    EXPECT_EQ(handOnNumbers.size(), 1);
    playToTheEnd();

    // Still 2, because playToTheEnd() answers without delay.
    EXPECT_EQ(handOnDice.size(), 2);
    EXPECT_EQ(messages,
              (DynamicValueList{"FTUE_RE_ROLL_1", "FTUE_TAP_TOKEN_1", "ROLL_SECOND_1", "FTUE_RE_ROLL_2",
                                "FTUE_TAP_TOKEN_2", "SELECT_ANY_NUM"}));
    const auto appEvents = host.callsOf("FacebookInterface.logFbEvent");
    ASSERT_EQ(appEvents.size(), 2);
    EXPECT_EQ(std::get<std::string>(appEvents[0][0]), "ftueStep1");
    EXPECT_EQ(std::get<std::string>(appEvents[1][0]), "ftueComplete");
}

TEST_F(Tutorial, ParcheesiFollowsItsScript)
{
    begin(GameType::PARCHEESI);
    playToTheEnd();
    EXPECT_EQ(messages,
              (DynamicValueList{"FTUE_GOT_DOUBLE", "TAP_ON_ANY_TOKEN", "SELECT_ANY_NUM", "TAP_ON_ANY_TOKEN"}));
}

TEST_F(Tutorial, CanBeFinishedWhereverTheTimeRunsOut)
{
    for (const GameType type : {GameType::LUDO, GameType::PARCHEESI}) {
        for (int taps = 0; taps < 7; ++taps) {
            SCOPED_TRACE(testing::Message() << "game " << static_cast<int>(type) << " after " << taps << " taps");
            begin(type);
            // Scripts differ in length, so the taps stop early at the last choice. Higher counts
            // then repeat the time-out at that same step.
            for (int tap = 0; tap < taps && stage() != Stage::ChooseNumber; ++tap) {
                tapOnce();
            }
            // Taken before the time runs out, because that may move the tutorial to another stage.
            const bool lastStep = stage() == Stage::ChooseNumber;
            board.runOutOfTime();
            runFrames(2);
            if (lastStep) {
                EXPECT_EQ(messageBox(), "");
            } else {
                // Before the last step, running out of time opens a popup whose button leads back
                // to a roll. At the last step no popup appears.
                EXPECT_THAT(messageBox(), HasSubstr("time ran out"));
                press("rightBtn");
                ASSERT_TRUE(runUntil([this] { return board.awaitsRoll(); }));
            }
            ASSERT_NO_FATAL_FAILURE(playToTheEnd());
            runFor(1);
        }
    }
}

TEST_F(Tutorial, NoInvitationDisturbsItAndARollAfterItsEndIsLost)
{
    begin(GameType::LUDO);
    NotificationController::sharedController()->onGameInvite("r", "Ann", "a", RoomType::CLASSIC, RoomMode::NORMAL,
                                                             GameMode::ONLINE, 0);
    EXPECT_TRUE(PendingEventManager::getInstance()->isEmpty());

    const DynamicValueList& rolls = record(Events::EVENT_DICE_ROLL);
    // The dice are pressed and the game is ended with no time passing in between, so the roll is
    // still under way when its game goes. It must not be reported afterwards.
    board.pressDice();
    tutorial().triggerSwitchTurn(kNoSeat);
    controller().endFTUEGame();
    runFor(1);
    EXPECT_TRUE(rolls.empty());
}

TEST_F(Tutorial, TheHandTapsAfreshOnEachTargetEvenAfterItsHolderWasCleanedUp)
{
    GuideHand* hand = tutorial().getGuideHand();
    const engine::Node* finger = hand->child("hand");
    for (int target = 0; target < 2; ++target) {
        engine::Node* holder = add();
        holder->addChild(hand);
        hand->show();
        // The same hand serves both rounds. Its finger had shrunk in the first one, so full size
        // here shows that the tap starts afresh.
        EXPECT_EQ(finger->scaleX(), 1);
        runFor(1.4f);
        EXPECT_LT(finger->scaleX(), 0.9f);
        EXPECT_TRUE(hand->isShown());

        // A change of stage alone must hide the hand, before its holder is removed.
        tutorial().setControlTuteStage(Stage::SecondRoll);
        EXPECT_FALSE(hand->isShown());
        holder->removeFromParent();
        runFrames();
    }
}

} // namespace
} // namespace tavrun
