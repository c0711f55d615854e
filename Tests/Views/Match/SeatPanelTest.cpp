/*
 * Checks the seats' real panels on the board page: names, dice, turn timer, hearts, speech
 * bubbles, profiles and invites. Most tests run once for Ludo and once for Parcheesi against
 * computer players, who join some time after the start, so tests that need all four seats filled
 * wait for them first. The driver does not play for the people, which leaves the own seat's dice
 * and timer to the test. Two more tests use matches of their own: the tutorial, for its pointing
 * hand, and two friends on one device, for removing a player.
 */
#include "Controllers/Match/FtueController.h"
#include "Controllers/PopupController.h"
#include "Core/Config/Deployment.h"
#include "Core/Names/Events.h"
#include "Engine/Scene/RadialProgress.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Views/Match/BoardTest.h"
#include "Views/Match/GuideHand.h"
#include "Views/Match/Seat/PlayerComponent.h"
#include "Views/Social/FriendListPopup.h"
#include "Views/Social/PlayerInfoPopup.h"

namespace tavrun {
namespace {

using enum GameType;

/// Against the computer, with the seats' real panels, which roll and time the turns.
class SeatPanels : public BoardTest, public testing::WithParamInterface<GameType> {
protected:
    // The driver is told to stay out before the match starts, so that it cannot roll for seat 0
    // ahead of a test.
    SeatPanels()
    {
        board.playsForPeople = false;
        start(localMatch(GetParam(), GameMode::COMPUTER, 4));
    }

    static PlayerComponent& panel(int seatIndex)
    {
        // The cast gives null both for a seat without a panel and for a panel of another type.
        // Throwing then fails the one test with the seat's number, where a null reference would
        // bring down the whole run.
        auto* found = dynamic_cast<PlayerComponent*>(page().seatPanel(seatIndex));
        if (found == nullptr) {
            throw std::out_of_range("no panel for seat " + std::to_string(seatIndex));
        }
        return *found;
    }

    /// Until the own seat may roll.
    static bool ownTurn()
    {
        // Being on turn is not enough: the dice must also be shown and enabled, or a tap on them
        // would do nothing. The panel may still be missing when the polling starts, hence the null
        // checks, and the 60 s leave time for other seats to play first.
        return runUntil(
            [] {
                const PlayerComponent* own = dynamic_cast<PlayerComponent*>(page().seatPanel(0));
                const engine::Widget* dice = own != nullptr ? own->getDiceButton() : nullptr;
                return game().getCurrentIndex() == 0 && dice != nullptr && dice->isShown() && dice->isEnabled();
            },
            60);
    }
};

TEST_P(SeatPanels, TheComputerPlayersWhoComeLaterGetPanelsOfTheirOwn)
{
    ASSERT_TRUE(runUntil([] { return game().getPlayerCount() == 4; }, 20));
    // The player count can reach four before the panels have caught up; two frames let them do so.
    runFrames(2);
    for (int seatIndex = 1; seatIndex < kSeatCount; ++seatIndex) {
        const PlayerComponent& shown = panel(seatIndex);
        // The layout has an info block on the left and one on the right. The left one is read if
        // it exists and is visible, otherwise the right one.
        const auto* name = shown.find<engine::Text>("activeMode/playerInfoLeft/info") != nullptr
                && shown.find<engine::Node>("activeMode/playerInfoLeft")->isVisible()
            ? shown.find<engine::Text>("activeMode/playerInfoLeft/info")
            : shown.find<engine::Text>("activeMode/playerInfoRight/info");
        ASSERT_NE(name, nullptr);
        // A panel shows at most 15 characters. A name of 20 is expected cut to its first 15, and
        // substr() leaves a shorter one whole.
        EXPECT_EQ(name->text(), seat(seatIndex).getName().substr(0, 15)) << "seat " << seatIndex;
    }
}

TEST_P(SeatPanels, ATapOnTheOwnDiceRollsThemOnceAndTheRollEndsOnce)
{
    const auto& presses = record(Events::EVENT_DICE_PRESSED);
    const auto& ends = record(Events::EVENT_DICE_ROLL_COMPLETE);
    ASSERT_TRUE(ownTurn());
    // Other seats may have rolled before the own turn came, so finished rolls are counted from
    // here and not from zero.
    const std::size_t endsBefore = ends.size();
    tap(panel(0).getDiceButton());
    ASSERT_EQ(presses.size(), 1U);
    EXPECT_EQ(presses[0].asInt(), 0);
    // Pressed dice take no second press while they roll.
    EXPECT_FALSE(panel(0).getDiceButton()->isEnabled());
    tap(panel(0).getDiceButton());
    EXPECT_EQ(presses.size(), 1U);

    runFor(1);
    ASSERT_EQ(ends.size(), endsBefore + 1);
    EXPECT_EQ(ends.back()["IN"].asInt(), 0);
    EXPECT_FALSE(ends.back()["UN"].asBool()) << "a match against the computer offers no undo";
}

TEST_P(SeatPanels, ATurnThatRunsOutIsReportedOnceBySeatOnTurn)
{
    const auto& timeUps = record(Events::EVENT_PLAYER_TIME_UP);
    ASSERT_TRUE(ownTurn());
    EXPECT_TRUE(panel(0).isTimerRunning());
    const int full = game().getMaxTime();
    // Half the turn is let go by and less than three quarters must be left. With a turn of 20 s
    // that means waiting 10 s and then finding fewer than 15000 ms.
    runFor(static_cast<float>(full) / 2);
    EXPECT_TRUE(timeUps.empty());
    EXPECT_LT(panel(0).getRemainingMilliseconds(), full * 1000 * 3 / 4);

    // At most half the turn is left by now, so a wait of one full turn is ample.
    ASSERT_TRUE(runUntil([&] { return !timeUps.empty(); }, static_cast<float>(full)));
    EXPECT_EQ(timeUps[0].asInt(), 0);
    // A little longer, to catch a second report of the same turn.
    runFor(0.5f);
    EXPECT_EQ(timeUps.size(), 1U);
}

TEST_P(SeatPanels, APausedTurnTimerHoldsItsTimeLeftAndGoesOnFromIt)
{
    const auto& timeUps = record(Events::EVENT_PLAYER_TIME_UP);
    ASSERT_TRUE(ownTurn());
    PlayerComponent& own = panel(0);
    const engine::RadialProgress* ring = own.getTurnRing();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isVisible());
    runFor(2);
    own.pauseTimer();
    const int held = own.getRemainingMilliseconds();
    const float filled = ring->percent();
    EXPECT_LT(held, game().getMaxTime() * 1000);

    // Longer than a whole turn.
    runFor(static_cast<float>(game().getMaxTime()) + 5);
    // The wait was longer than a full turn, so a timer that ran on unseen would have reported its
    // end by now.
    EXPECT_FALSE(own.isTimerRunning());
    EXPECT_EQ(own.getRemainingMilliseconds(), held);
    EXPECT_FLOAT_EQ(ring->percent(), filled);
    EXPECT_TRUE(timeUps.empty());

    own.resumeTimer();
    runFor(1);
    EXPECT_TRUE(own.isTimerRunning());
    // One second after resuming, 1000 ms less than the held time should be left, with 100 ms of
    // slack either way. A timer that counted the pause would have run out.
    EXPECT_NEAR(own.getRemainingMilliseconds(), held - 1000, 100) << "it goes on from what it held";
}

TEST_P(SeatPanels, TheHeartsShowTheShareOfTheAllowanceLeft)
{
    struct Case {
        int missed;
        int allowed;
        float percent;
    };
    // The share is what remains of the allowance in whole percent: 1 missed of 3 leaves 2, and 200
    // / 3 is cut to 66, not rounded to 67. An allowance of 0 would divide by zero, and 3 missed of
    // -1 would come to 400 by the same sum, so both must give 0.
    const std::vector<Case> cases{{0, 3, 100}, {1, 2, 50}, {1, 3, 66}, {2, 2, 0}, {1, 0, 0}, {3, -1, 0}};
    PlayerComponent& own = panel(0);
    auto* hearts = own.find<engine::LoadingBar>("activeMode/lifeline/heartFiller");
    ASSERT_NE(hearts, nullptr);
    for (const Case& row : cases) {
        own.toggleLifeline(true, row.missed, row.allowed);
        EXPECT_FLOAT_EQ(hearts->percent(), row.percent) << row.missed << " of " << row.allowed;
    }
}

TEST_P(SeatPanels, ABubbleReadsTheRightWayRoundAtEveryCornerAndLastsFourSeconds)
{
    ASSERT_TRUE(runUntil([] { return game().getPlayerCount() == 4; }, 20));
    for (int seatIndex = 0; seatIndex < kSeatCount; ++seatIndex) {
        PlayerComponent& shown = panel(seatIndex);
        auto& bubble = *shown.find("activeMode/speechHolder/speechContainer");
        auto& text = *shown.find<engine::Text>("activeMode/speechHolder/speechContainer/targetChat");
        shown.showChatMessage("Ahoy there");
        EXPECT_TRUE(bubble.isVisible());
        EXPECT_EQ(text.text(), "Ahoy there");
        // A bubble may be mirrored to suit its corner as long as its text is mirrored back. The
        // product of the two scales shows this: -1 times -1 is 1 and reads properly, while -1
        // times 1 would be reversed.
        EXPECT_GT(bubble.scaleX() * text.scaleX(), 0) << "seat " << seatIndex;
        EXPECT_GT(bubble.scaleY() * text.scaleY(), 0) << "seat " << seatIndex;
        // A positive y marks a panel in the upper half, whose bubble holder sits at 30; a lower
        // panel has it at -30.
        const bool top = shown.position().y > 0;
        EXPECT_FLOAT_EQ(bubble.parent()->position().y, top ? 30 : -30) << "it pops up from the board's side";
    }
    PlayerComponent& first = panel(1);
    auto& bubble = *first.find("activeMode/speechHolder/speechContainer");
    runFor(1);
    first.showTaunt(1, 1);
    EXPECT_EQ(first.find<engine::Text>("activeMode/speechHolder/speechContainer/targetChat")->text(), "Nice roll!");
    runFor(3.5f);
    EXPECT_TRUE(bubble.isVisible()) << "the newer line has its own four seconds";
    runFor(0.6f);
    EXPECT_FALSE(bubble.isVisible());
    EXPECT_FALSE(panel(0).find("activeMode/speechHolder/speechContainer")->isVisible());
}

TEST_P(SeatPanels, AnEmojiTauntShowsItsPictureAndAnUnknownOneAnEmptyBubble)
{
    PlayerComponent& own = panel(0);
    auto& emoji = *own.find<engine::Sprite>("activeMode/speechHolder/speechContainer/targetEmoji");
    auto& text = *own.find<engine::Text>("activeMode/speechHolder/speechContainer/targetChat");
    // The first number chooses the kind of taunt: 0 is a picture here, whereas 1 gave a line of
    // text in the test above.
    own.showTaunt(0, 1);
    EXPECT_TRUE(emoji.isVisible());
    EXPECT_FALSE(text.isVisible());
    EXPECT_EQ(emoji.picture().name(), "emoji_laugh.png");
    // Nothing matches 999, yet the bubble still opens, and the text must not come back with it.
    own.showTaunt(2, 999);
    EXPECT_TRUE(own.find("activeMode/speechHolder/speechContainer")->isVisible());
    EXPECT_FALSE(text.isVisible());
}

TEST_P(SeatPanels, TappingAnotherPlayersPictureOpensTheirProfile)
{
    ASSERT_TRUE(runUntil([] { return game().getPlayerCount() == 4; }, 20));
    runFor(1);
    tap(panel(2).find("activeMode/openProfileBtn"));
    runFor(0.5f);
    PopupController& popups = *PopupController::sharedController();
    const PlayerInfoPopup* profile = popups.cached<PlayerInfoPopup>();
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(popups.isTopPopup(profile));
}

TEST_P(SeatPanels, AnEmptySeatsInviteOpensTheFriendListForTheTable)
{
    ASSERT_TRUE(runUntil([] { return game().getPlayerCount() == 4; }, 20));
    PlayerComponent& seatPanel = panel(2);
    // The seat is taken by a computer player at this point, so the click is handed straight to the
    // panel's handler with the invite button as its source, not tapped on screen.
    seatPanel.onButtonClicked(seatPanel.find<engine::Widget>("inviteMode/inviteBtn"), CustomButtonEvent::Click);
    runFor(0.5f);
    PopupController& popups = *PopupController::sharedController();
    const auto* list = popups.cached<FriendListPopup>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(popups.isTopPopup(list));
    EXPECT_EQ(popups.getCurrentFriendListPopupType(), FriendListPopupType::SeatInvite);
    EXPECT_EQ(list->find<engine::Text>("title")->text(), "Invite friends");
}

// Without this the parameterised tests above would not run at all. The lambda names the two runs
// Ludo and Parcheesi in place of 0 and 1; such names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Of, SeatPanels, testing::Values(LUDO, PARCHEESI),
                         [](const auto& row) { return row.param == LUDO ? "Ludo" : "Parcheesi"; });

/// The first match's hand, when the player hesitates to roll, points at the own dice.
TEST_F(BoardTest, TheTutorialsHandPointsAtTheOwnDice)
{
    // Set before the tutorial starts, since no game type is passed to the call that starts it.
    deployment().appGameType = static_cast<int>(GameType::LUDO);
    board.playsForPeople = false;
    FtueController& tutorial = *FtueController::sharedController();
    tutorial.startControlTutorial(4, RoomMode::TEAM, GameMode::ONLINE, "");
    runFor(1);
    press("rightBtn");
    // The driver recognises the moment to roll but does not roll, and this is the hesitation that
    // brings out the hand. Looking for the hand earlier could find none.
    ASSERT_TRUE(runUntil([this] { return board.awaitsRoll(); }));
    const GuideHand* hand = tutorial.getGuideHand();
    ASSERT_NE(hand, nullptr);
    ASSERT_TRUE(runUntil([hand] { return hand->isShown(); }, 10));
    const auto* own = dynamic_cast<PlayerComponent*>(page().seatPanel(0));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(hand->parent(), own->find("activeMode"));
    // The hand hangs under activeMode and the dice may lie deeper in the panel, so their own
    // positions are not comparable. World positions are, here to within one unit.
    const engine::Vec2 dice = own->getDiceButton()->worldPosition();
    EXPECT_NEAR(hand->worldPosition().x, dice.x, 1);
    EXPECT_NEAR(hand->worldPosition().y, dice.y, 1);
}

/// Friends sharing the device.
class LocalSeats : public BoardTest {
protected:
    // A match of two seats its players at 0 and 2, so seat 2 is the friend in the test below.
    LocalSeats()
    {
        board.playsForPeople = false;
        start(localMatch(LUDO, GameMode::LOCAL, 2));
    }
};

TEST_F(LocalSeats, TappingAFriendsPictureAsksToRemoveThem)
{
    auto* friendPanel = dynamic_cast<PlayerComponent*>(page().seatPanel(2));
    ASSERT_NE(friendPanel, nullptr);
    runFor(1);
    tap(friendPanel->find("activeMode/openProfileBtn"));
    runFor(0.5f);
    // The box's heading comes before the bar, so the check does not depend on the wording of the
    // question after it.
    EXPECT_THAT(messageBox(), testing::StartsWith("Remove player|"));
    // The left button confirms the removal; the seat then counts as left and its panel says so.
    press("leftBtn");
    runFor(1);
    EXPECT_EQ(messageBox(), "");
    EXPECT_EQ(seat(2).getState(), PlayerState::LEFT);
    EXPECT_TRUE(friendPanel->find("activeMode/playerLeft")->isVisible());

    // A seat that has left asks nothing more.
    tap(friendPanel->find("activeMode/openProfileBtn"));
    runFor(0.5f);
    EXPECT_EQ(messageBox(), "");
}

} // namespace
} // namespace tavrun
