/*
 * Feeds player records and events to the lobby's top bar and checks the labels, counters and
 * popups that result. The fixture hands a record to UserController, puts the bar from
 * HudController into the scene and lets it settle; after that the tests change the player or
 * publish an event and read nodes by name. The last test uses the word game's fixture instead, and
 * checks that playing a level creates no HudController.
 */
#include "Controllers/HudController.h"
#include "Controllers/UserController.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Engine/Runtime/Stage.h"
#include "Models/Player/User.h"
#include "Network/Packets/UserPackets.h"
#include "Tests/Support/WholeGame/WholeGameTest.h"
#include "Tests/Views/ViewTest.h"
#include "Views/Lobby/HudLayer.h"
#include "Views/Lobby/XpBooster.h"
#include "Views/Social/ContestPopup.h"
#include "Views/Social/LevelupPopup.h"
#include "Views/Social/LuckyDicePopup.h"
#include "Views/Social/PlayerInfoPopup.h"

namespace tavrun {
namespace {

// Keeps one player id for all records, so a second record sent in a test updates the same player.
class TopBar : public ViewTest {
protected:
    /// The bar of a player with that record, on screen.
    HudLayer& showBar(DynamicValueMap record)
    {
        record["id"] = "p7";
        UserController::sharedController()->onUserGet(UserGetResponsePkt::createPacket(record));
        HudLayer* bar = HudController::sharedController()->getHudLayer();
        scene().addChild(bar);
        settle();
        return *bar;
    }

    static User& player() { return *UserController::sharedController()->getCurrentUser(); }
};

TEST_F(TopBar, FollowsThePlayersCoinsAndDiceAndShortensLargeAmounts)
{
    showBar({{"coins", 9999}, {"GP", 3}});
    EXPECT_EQ(textOf("coinCount"), "9999");
    // One coin takes 9999 to 10000, the step at which the label changes from plain digits to
    // thousands.
    player().updateCoinCount(1, true);
    EXPECT_EQ(textOf("coinCount"), "10 K");
    EXPECT_FALSE(node("luckyDiceCounter").isVisible());

    // Two entries are set, and the event is published after them, so the bar reads the new list
    // when it answers; the counter then becomes visible with "2".
    player().getLuckyDiceInfo()->setAvailableDice({"a|friend1", "b|friend2"});
    publish(Events::EVENT_USER_LUCKY_DICE_UPDATE);
    EXPECT_TRUE(node("luckyDiceCounter").isVisible());
    EXPECT_EQ(textOf("luckyDiceCounter/value"), "2");
}

// The empty record has no "GP", unlike the records with 3 games' worth of access used by the other
// tests, and that alone keeps these three nodes hidden.
TEST_F(TopBar, APlayerWhoMayNotUndoSeesNoGemsDiceOrContest)
{
    showBar({});
    for (const std::string_view hidden : {"gemContainer", "luckyDiceBtn", "contestBtn"}) {
        EXPECT_FALSE(node(hidden).isVisible()) << hidden;
    }
}

TEST_F(TopBar, ItsButtonsKeepOffTheScreensEdges)
{
    // The widest bar: coins, gems and the buttons that buy them.
    showBar({{"GP", 3}});
    constexpr float kMargin = 2;
    const float width = engine::stage().visibleSize().width;
    for (const std::string_view button : {"profileBtn", "coinShopButton", "gemShopButton"}) {
        const engine::Node& shown = node(button);
        // The corners are converted to world coordinates, so the offset and scale of each parent
        // count, and not just the button's own position.
        const float left = shown.toWorld({0, 0}).x;
        const float right = shown.toWorld({shown.size().width, shown.size().height}).x;
        EXPECT_GE(left, kMargin) << button;
        EXPECT_LE(right, width - kMargin) << button;
    }
}

TEST_F(TopBar, ThePictureDiceAndContestOpenTheirPopupsAndALevelUpShowsItsOwn)
{
    // A player who has played may undo, and so sees the dice and the contest.
    showBar({{"GP", 3}});
    // A popup is cached only once it has been built, so the null check turns one that never opened
    // into a failed expectation and not a crash.
    const auto onTop = [](const PopupLayer* popup) { return popup != nullptr && popups().isTopPopup(popup); };
    press("profileBtn");
    settle();
    EXPECT_TRUE(onTop(popups().cached<PlayerInfoPopup>()));
    // Each popup is closed and the screen settled before the next press, so that the button on the
    // bar is uncovered again.
    popups().closePopup(true);
    settle();
    press("openLuckyDiceBtn");
    settle();
    EXPECT_TRUE(onTop(popups().cached<LuckyDicePopup>()));
    popups().closePopup(true);
    settle();
    press("contestBtn");
    settle();
    EXPECT_TRUE(onTop(popups().cached<ContestPopup>()));
    popups().closePopup(true);
    settle();

    // No button is pressed for this one: the bar answers the event by itself, with the new level
    // as payload.
    publish(Events::EVENT_USER_LEVEL_UP, DynamicValue(4));
    settle();
    EXPECT_TRUE(onTop(popups().cached<LevelupPopup>()));
}

TEST_F(TopBar, TheBadgeCountsFreeCoinsWhileVideosPayThemAndElseGifts)
{
    // The host's answer is in place before the bar is built, so its first display already counts
    // the video.
    host.answer("AdsInterface.isAdAvailable", true);
    showBar({});
    EXPECT_TRUE(node("giftCounter").isVisible()) << "a video for coins may be watched";
    EXPECT_EQ(textOf("giftCounter/value"), "1");
    publish(Events::EVENT_GAME_SERVICE_GIFT_COUNT_UPDATED, 3);
    EXPECT_EQ(textOf("giftCounter/value"), "1") << "gifts are not counted then";

    // The new record turns the videos off through "EB". The gift count is then published again,
    // since the 3 sent earlier was not shown.
    UserController::sharedController()->onUserGet(
        UserGetResponsePkt::createPacket({{"id", "p7"}, {"ADS", DynamicValueMap{{"EB", false}}}}));
    publish(Events::EVENT_GAME_SERVICE_GIFT_COUNT_UPDATED, 3);
    EXPECT_EQ(textOf("giftCounter/value"), "3");
    // Zero gifts hide the counter altogether; no "0" is displayed.
    publish(Events::EVENT_GAME_SERVICE_GIFT_COUNT_UPDATED, 0);
    EXPECT_FALSE(node("giftCounter").isVisible());
}

TEST_F(TopBar, TheBoostersTooltipOpensOnATapClosesOnTheNextAndAfterFiveSeconds)
{
    // "ML" is the value that the tooltip shows, so 2 reads as "x 2". The inactive half of the
    // tooltip has to stay hidden while the booster runs.
    showBar({{"BOS", DynamicValueMap{{"TL", 600}, {"ML", 2}}}});
    ASSERT_TRUE(player().isBoosterActive());
    press("xpBoosterInfoBtn");
    settle();
    EXPECT_TRUE(node("infoTooltip").isVisible());
    EXPECT_EQ(textOf("infoTooltip/active/multiplier"), "x 2");
    EXPECT_FALSE(node("infoTooltip/inactive").isVisible());
    press("xpBoosterInfoBtn");
    EXPECT_FALSE(node("infoTooltip").isVisible());

    // Opened a third time to watch the timeout. After 4 seconds it is still open, and after 4 +
    // 1.5 = 5.5 it has passed the five-second limit.
    press("xpBoosterInfoBtn");
    runFor(4.0f);
    EXPECT_TRUE(node("infoTooltip").isVisible());
    runFor(1.5f);
    EXPECT_FALSE(node("infoTooltip").isVisible());
}

using WordGame = support::PuzzleScreenTest;

TEST_F(WordGame, NeverBuildsTheLobbysTopBar)
{
    // The puzzle announces a level-up at every level, which the top bar would answer with the board games' popup.
    ASSERT_TRUE(play("solve\n tap nextLevelBtn\n expect level Lvl 2"));
    // Asks through existing(), which can answer null, so the check itself does not depend on a
    // controller being there.
    EXPECT_EQ(HudController::existing(), nullptr);
}

} // namespace
} // namespace tavrun
