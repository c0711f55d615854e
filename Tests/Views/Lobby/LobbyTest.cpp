/*
 * Exercises the lobby page from building it to the popups, matches and scene changes it starts.
 * Most tests sign a player in, build the page through LobbyController and add it to the scene;
 * entering the scene is what makes the lobby read a deep link, ask for a rating or show a ban
 * notice. Actions then go in as presses, direct calls of onButtonClicked or published events, and
 * results are read from nodes, storage and the shared controllers. Those controllers outlive a
 * single case, so tests that loop clear them between rounds.
 */
#include "Controllers/LobbyController.h"
#include "Controllers/Match/GameController.h"
#include "Controllers/PopupController.h"
#include "Controllers/SceneController.h"
#include "Controllers/Social/FriendController.h"
#include "Controllers/UserController.h"
#include "Core/Config/Deployment.h"
#include "Core/Events/PendingEventManager.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Globals.h"
#include "Core/Names/Events.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Events/TouchDispatcher.h"
#include "Engine/Layout/LayoutLoader.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Scene/RadialProgress.h"
#include "Engine/Storage/Files.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"
#include "Models/Match/Game.h"
#include "Models/Match/GameConfig.h"
#include "Models/Player/User.h"
#include "Models/Social/FriendsFile.h"
#include "Network/Packets/UserPackets.h"
#include "Startup/PreLoader.h"
#include "Startup/StateMachineController.h"
#include "Tests/Views/ViewTest.h"
#include "Views/Lobby/BoardLayers.h"
#include "Views/Lobby/FriendName.h"
#include "Views/Lobby/LoadingScene.h"
#include "Views/Lobby/LobbyPage.h"
#include "Views/MatchPopups/OfflineStartPopup.h"
#include "Views/MatchPopups/TagTeamPopup.h"
#include "Views/Social/FriendListPopup.h"
#include "Views/Word/LevelEndPopup.h"

#include <fmt/format.h>

#include <set>

namespace tavrun {
namespace {

using Lobby = ViewTest;

// Creates and fills a lobby but leaves it outside the scene. Tests set up storage and the player
// first and add the page themselves, because entering the scene has effects of its own.
LobbyPage& buildLobby()
{
    LobbyPage* page = LobbyController::sharedController()->createLobby();
    page->initChildren();
    return *page;
}

TEST_F(Lobby, BothGamesBuildTheirLobbyWithEveryMember)
{
    // Each game type has its own layout choice, so a node missing from one of them shows up here
    // as a member that was not bound.
    for (const int game : {0, 3}) {
        deployment().appGameType = game;
        LobbyPage* page = LobbyController::sharedController()->createLobby();
        ASSERT_NE(page, nullptr) << "game " << game;
        EXPECT_THAT(MemberBinding::unboundMembers(*page), testing::IsEmpty()) << "game " << game;
    }
}

TEST_F(Lobby, TheGameSelectOpensWithoutATopBar)
{
    // Entered before the player's record, or with a bar that did not load, the lobby has no top bar.
    LobbyPage& page = buildLobby();
    page.openRoomSelect(4);
    EXPECT_FALSE(page.isAtGameSelect());
    page.openGameSelect();
    EXPECT_TRUE(page.isAtGameSelect());
}

TEST_F(Lobby, RoomCardsShowTheEntryAndWhatTheWinnerTakes)
{
    signIn();
    LobbyPage& page = buildLobby();
    scene().addChild(&page);
    page.openRoomSelect(2);
    // The two-player winner takes both entries: 2 * 500 = 1000. Amounts on the cards are shortened
    // as well, as "750 K" shows.
    EXPECT_EQ(textOf("room2/wrapper/content/entryAmount"), "Entry: 500 gold");
    EXPECT_EQ(textOf("room2/wrapper/content/winAmount"), "1000");
    page.openRoomSelect(4);
    EXPECT_EQ(textOf("room6/wrapper/content/winAmount"), "750 K");
}

TEST_F(Lobby, ARoomCardAsksForAMatchOnlyFromTheRoomSelect)
{
    // The room select waits beside the screen while the game select is shown; its cards are laid out there all the
    // same, and a touch that reaches one has chosen neither a player count nor a room.
    const struct {
        std::string_view name;
        int roomSelectFor;
        bool backAtGameSelect;
        std::string_view card;
        // Zero stands for "no match is asked for", and the room type of such a case is not
        // compared.
        int askedPlayers;
        RoomType askedRoom;
    } cases[] = {
        {"before any room select", 0, false, "room3", 0, RoomType::NONE},
        {"from the room select", 2, false, "room3", 2, RoomType::DOUBLE_TROUBLE},
        {"back at the game select", 4, true, "room1", 0, RoomType::NONE},
    };
    signIn().setFtueStage(1);
    for (const auto& each : cases) {
        LobbyPage& page = buildLobby();
        scene().addChild(&page);
        if (each.roomSelectFor != 0) {
            // Skipped for the first case, so that its page is still as it was built.
            page.openRoomSelect(each.roomSelectFor);
        }
        if (each.backAtGameSelect) {
            page.openGameSelect();
        }
        // Calls the handler directly, as a real touch could not reach a card that waits beside the
        // screen.
        page.onButtonClicked(&node<engine::Widget>(fmt::format("{}/wrapper/roomBtn", each.card)),
                             CustomButtonEvent::Click);
        const Game* match = GameController::sharedController()->getCurrentGame();
        EXPECT_EQ(match != nullptr, each.askedPlayers != 0) << each.name;
        // Checks the pointer again so that a missing match is reported by the expectation above
        // and not by a crash.
        if (match != nullptr && each.askedPlayers != 0) {
            EXPECT_EQ(match->getGameConfig()->players, each.askedPlayers) << each.name;
            EXPECT_EQ(match->getGameConfig()->roomType, each.askedRoom) << each.name;
        }
        // The current match is shared between the cases. Without quitting it, a later case that
        // expects none would find the one from before.
        GameController::sharedController()->quitGame(false);
        page.removeFromParent();
        settle();
    }
}

// The key acts one level at a time: first from the room select back to the game select without a
// popup, then from there to the prompt for leaving.
TEST_F(Lobby, TheBackKeyLeavesTheRoomSelectWithoutAsking)
{
    signIn();
    LobbyPage& page = buildLobby();
    scene().addChild(&page);
    settle();
    page.openRoomSelect(2);
    engine::stage().releaseKey(engine::Key::Back);
    settle();
    EXPECT_TRUE(page.isAtGameSelect());
    EXPECT_FALSE(popups().isPopupOpen());

    engine::stage().releaseKey(engine::Key::Back);
    settle();
    EXPECT_EQ(textOf("headerText"), "Leaving?");
}

TEST_F(Lobby, EachGameCardOpensTheOnlineSetUpForItsPlayersRoomAndMode)
{
    // One row for each card, with the players, room mode and game mode that the set-up must be
    // opened with.
    const struct {
        std::string_view card;
        int players;
        RoomMode room;
        GameMode mode;
    } cards[] = {
        {"button1", 2, RoomMode::NORMAL, GameMode::ONLINE},
        {"button2", 4, RoomMode::NORMAL, GameMode::ONLINE},
        {"privateTableBtn", 4, RoomMode::NORMAL, GameMode::PRIVATE_TABLE},
        {"tagTeamBtn", 4, RoomMode::TEAM, GameMode::ONLINE},
    };
    signIn().setFtueStage(1);
    LobbyPage& page = buildLobby();
    scene().addChild(&page);
    for (const auto& each : cards) {
        // The lower cards lie below the frame of a test's screen; the scenarios touch them.
        page.onButtonClicked(&node<engine::Widget>(each.card), CustomButtonEvent::Click);
        ASSERT_TRUE(popups().isPopupOpen("tagteam")) << each.card;
        // The popup is kept and reused between the rounds, so each round also shows that the
        // choices of the card before do not linger.
        const TagTeamPopup& setUp = *popups().cached<TagTeamPopup>();
        const GameConfig config = setUp.matchConfig();
        EXPECT_EQ(config.players, each.players) << each.card;
        EXPECT_EQ(config.roomMode, each.room) << each.card;
        EXPECT_EQ(config.gameMode, each.mode) << each.card;
        // Opened from a card the set-up invites nobody; only a friend's invitation fills this in.
        EXPECT_EQ(setUp.getInvitee(), "") << each.card;
        popups().closePopup(true);
        settle();
    }
}

TEST_F(Lobby, TheBackKeyLeavesTheOnlineSetUpAloneAndAFriendsInvitationOpensAPrivateTable)
{
    signIn().setFtueStage(1);
    LobbyPage& page = buildLobby();
    scene().addChild(&page);
    settle();
    // Over the room select the lobby would go back to the game select; the set-up's own handler has the key.
    page.openRoomSelect(2);
    page.onButtonClicked(&node<engine::Widget>("tagTeamBtn"), CustomButtonEvent::Click);
    ASSERT_TRUE(popups().isPopupOpen("tagteam"));
    engine::stage().releaseKey(engine::Key::Back);
    settle();
    // The lobby is still at its room select, which proves that the key did not get through to it.
    EXPECT_FALSE(page.isAtGameSelect());
    popups().closePopup(true);
    settle();

    // The set-up that is not open does not stop the event, so it reaches the lobby.
    popups().openOfflineStartPopup();
    // The event carries the friend's id, which must arrive unchanged as the invitee of a
    // four-player private table.
    publish(Events::EVENT_FRIEND_INVITE, DynamicValue("fb9"));
    settle();
    ASSERT_TRUE(popups().isPopupOpen("tagteam"));
    EXPECT_FALSE(popups().cached<OfflineStartPopup>()->isVisible()) << "the top popup gives way";
    const TagTeamPopup& setUp = *popups().cached<TagTeamPopup>();
    EXPECT_EQ(setUp.matchConfig().gameMode, GameMode::PRIVATE_TABLE);
    EXPECT_EQ(setUp.matchConfig().players, 4);
    EXPECT_EQ(setUp.getInvitee(), "fb9");
}

// The popup stays in the cache after it closes, so from the second press on the test asks whether
// it is visible and not whether it exists.
TEST_F(Lobby, PlayLocallySetsUpANewMatchWhenNoneIsSavedOrTheSavedOneIsDiscarded)
{
    UserLocalStorage& storage = *UserLocalStorage::getInstance();
    signIn();
    LobbyPage& page = buildLobby();
    scene().addChild(&page);
    press("playOfflineBtn");
    ASSERT_NE(popups().cached<OfflineStartPopup>(), nullptr);
    EXPECT_TRUE(popups().cached<OfflineStartPopup>()->isVisible());
    popups().closePopup(true);
    settle();

    // The content only has to be non-empty for the lobby to see a saved match.
    storage.saveOfflineGame(R"({"saved": true})");
    press("playOfflineBtn");
    EXPECT_FALSE(popups().cached<OfflineStartPopup>()->isVisible()) << "a saved match asks first";
    // The left button is the "no" to the saved match: it clears the stored game and goes on to the
    // set-up for a new one.
    press("leftBtn");
    settle();
    EXPECT_TRUE(popups().cached<OfflineStartPopup>()->isVisible());
    EXPECT_EQ(storage.getOfflineGame(), "");
}

// The record is read when the page enters the scene, so the page is taken out and added again for
// the second one. Text that does not parse is left in storage, while a map that has been read is
// removed even if nothing comes of it.
TEST_F(Lobby, ADeepLinkIsReadOnceWhetherOrNotItIsActedOn)
{
    UserLocalStorage& storage = *UserLocalStorage::getInstance();
    signIn();
    storage.setBranchData("not json");
    LobbyPage& page = buildLobby();
    scene().addChild(&page);
    EXPECT_EQ(storage.getBranchData(), "not json") << "what is not a map may be read by a later version";

    page.removeFromParent();
    storage.setBranchData(R"({"TY": "IV", "RI": "r1", "NM": "Sam", "snuid": "9", "RT": 1, "EX": 1})");
    scene().addChild(&page);
    EXPECT_EQ(storage.getBranchData(), "") << "an expired invitation is dropped";
}

TEST_F(Lobby, ADeepLinkInvitationInTimeIsQueuedOnceAndTheRecordCleared)
{
    UserLocalStorage& storage = *UserLocalStorage::getInstance();
    signIn();
    // One minute ahead, in milliseconds, so the invitation is still valid while the test runs.
    storage.setBranchDataExpiry(static_cast<double>(Globals::millisecondNow() + 60000));
    // Without "RM", "GM" and "CS" it is a private table of the normal kind, for nothing.
    storage.setBranchData(R"({"TY": "IV", "RI": "r1", "NM": "Sam", "snuid": "9", "RT": 1})");
    LobbyPage& page = buildLobby();
    scene().addChild(&page);
    EXPECT_EQ(PendingEventManager::getInstance()->countGameInviteInQueue(), 1);
    EXPECT_EQ(storage.getBranchData(), "");

    // Enters the lobby again with the record already cleared; the count would be 2 if the
    // invitation had been queued a second time.
    page.removeFromParent();
    scene().addChild(&page);
    EXPECT_EQ(PendingEventManager::getInstance()->countGameInviteInQueue(), 1) << "each record is read once";

    // The same invitation without "RI". It is announced by the event this time, which makes the
    // lobby read the record without being entered again.
    storage.setBranchData(R"({"TY": "IV", "NM": "Sam", "snuid": "9", "RT": 1})");
    publish(Events::EVENT_BRANCH_DATA);
    EXPECT_EQ(PendingEventManager::getInstance()->countGameInviteInQueue(), 1) << "an invitation needs its room";
    EXPECT_EQ(storage.getBranchData(), "");

    // Written as an ordinary literal because a raw string would keep the escapes as text. The byte
    // C0 never occurs in UTF-8, so the room code as a whole is refused, and the record is still
    // cleared.
    storage.setBranchData("{\"TY\": \"IV\", \"RI\": \"r\xc0\xaf\", \"NM\": \"Sam\", \"snuid\": \"9\", \"RT\": 1}");
    publish(Events::EVENT_BRANCH_DATA);
    EXPECT_EQ(PendingEventManager::getInstance()->countGameInviteInQueue(), 1) << "a code that is not UTF-8 is none";
    EXPECT_EQ(storage.getBranchData(), "");
}

// Separates a drag from a press by distance: 40 units along the column scroll it and open nothing,
// while 20 units sideways still count as a tap.
TEST_F(Lobby, ACardTouchThatMovesFarScrollsInsteadOfPressing)
{
    UserLocalStorage& storage = *UserLocalStorage::getInstance();
    signIn();
    storage.saveOfflineGame(R"({"saved": true})");
    LobbyPage& page = buildLobby();
    scene().addChild(&page);
    settle();
    page.find<engine::ScrollView>("gameSelectNode")->jumpToTop();
    const engine::Node& card = node("playOfflineBtn");
    // Worked out anew at each call, since the first gesture scrolls the card away from where it
    // was.
    const auto middle = [&card] { return card.toWorld(card.size().center()); };

    engine::touches().press(middle());
    engine::touches().moveTo(middle() + engine::Vec2{0, 40});
    engine::touches().release();
    settle();
    EXPECT_FALSE(popups().isPopupOpen());

    engine::touches().press(middle());
    engine::touches().moveTo(middle() + engine::Vec2{20, 0});
    engine::touches().release();
    settle();
    EXPECT_EQ(textOf("headerText"), "Saved match") << "a small move still presses, after a drag too";

    press("leftBtn");
    EXPECT_EQ(storage.getOfflineGame(), "") << "no discards the saved match";
}

// The height grows from three cards at 190 in steps of 64. The 720 by 1560 screen fits two more
// without the brand, 190 + 2 * 64 = 318, and one more with it, 190 + 64 = 254. The two shorter
// frames stay at 190.
TEST_F(Lobby, ATallScreenShowsMoreWholeCardsAndTheBrandKeepsBetweenTheTopBarAndTheCards)
{
    struct Case {
        engine::Size frame;
        int twoPlayerWins;
        float column;
        float columnBottom;
    };
    // The column shows three of its five cards as laid out, and grows by whole cards of 64 units; a guest's login
    // button takes room too. A tablet lowers the cards.
    constexpr float kTopBar = 66;
    for (const Case& example : {Case{{720, 1560}, 0, 318, 98}, Case{{720, 1560}, 4, 254, 98},
                                Case{{600, 900}, 4, 190, 98}, Case{{900, 1200}, 4, 190, 73}}) {
        // The frame and the player are set before the lobby is built, because its layout is worked
        // out from both.
        engine::stage().setFrameSize(example.frame);
        UserController::sharedController()->onUserGet(
            UserGetResponsePkt::createPacket({{"id", "p7"}, {"2GW", example.twoPlayerWins}}));
        const LobbyPage& page = buildLobby();
        const auto& column = *page.find<engine::ScrollView>("gameSelectNode");
        EXPECT_EQ(column.size().height, example.column) << example.frame.height;
        EXPECT_EQ(column.toWorld({0, 0}).y, example.columnBottom) << "the column's bottom stays on the bar";
        const engine::Node& logo = *page.find("gameLogo");
        // Only the player with four wins gets the brand; the case with none has no logo to place,
        // so its position checks are skipped.
        ASSERT_EQ(logo.isVisible(), example.twoPlayerWins == 4);
        if (!logo.isVisible()) {
            continue;
        }
        // The logo's upper edge, in world units, has to stay under the 66 units of the top bar.
        EXPECT_LE(logo.toWorld({0, logo.size().height}).y, engine::stage().visibleSize().height - kTopBar)
            << example.frame.height;
        // Only the tall frame has room for the brand at full size and clear of the cards; on the
        // others just the upper limit is checked.
        if (example.frame.height > 1500) {
            EXPECT_EQ(logo.scaleY(), 1);
            EXPECT_GT(logo.toWorld({0, 0}).y, column.toWorld({0, column.size().height}).y);
        }
    }
}

// Anything that changes from frame to frame keeps the screen from resting, so the test counts
// distinct angles of the box and watches how coarsely the ring moves.
TEST_F(Lobby, AnOpenedBoxStopsWavingAndItsRingMovesByWholeDegreesSoThatTheLobbyCanRest)
{
    // An interval of four hours with nothing left to wait for, so the box is ready when the lobby
    // opens.
    UserController::sharedController()->onUserGet(UserGetResponsePkt::createPacket(
        {{"id", "p7"}, {"chest", DynamicValueMap{{"interval", 4 * 3600}, {"next", 0}}}}));
    LobbyPage& page = buildLobby();
    scene().addChild(&page);
    page.openGameSelect();
    runFor(2);
    const engine::Node& box = node("dailyBonusBtn");
    // Samples the angle twelve times over 1.2 seconds and counts the different values. One value
    // means that the box stands still; more than one means that it waves.
    const auto turns = [&box] {
        std::set<float> seen;
        for (int step = 0; step < 12; ++step) {
            runFor(0.1f);
            seen.insert(box.rotation());
        }
        return seen.size();
    };
    EXPECT_GT(turns(), 1) << "a box that is ready waves";
    popups().openFriendListPopup(FriendListPopupType::Challenge, "FRIENDS");
    // Half a second lets a wave in progress come to its end before the sampling starts.
    runFor(0.5f);
    EXPECT_EQ(turns(), 1) << "but not behind a popup";
    popups().closePopup(true);
    runFor(0.5f);
    EXPECT_GT(turns(), 1) << "and again once it is closed";

    // What the popup does when the free box is opened.
    UserController::sharedController()->getCurrentUser()->getHourlyReward();
    publish(Events::EVENT_CHEST_BTN_TOGGLE, false);
    EXPECT_EQ(turns(), 1) << "an opened box stands still";
    // Standing still is not enough: the box must not have stopped in the middle of a wave, at a
    // slant.
    EXPECT_EQ(box.rotation(), 0);

    const auto& ring = *page.find<engine::RadialProgress>("chestTimer");
    const float before = ring.percent();
    // Four hours are 14400 seconds, so one of the 360 degrees lasts 40. Ten seconds leave the ring
    // where it was; at 45 one degree has passed and a second is still 35 seconds away.
    runFor(10);
    EXPECT_EQ(ring.percent(), before) << "ten seconds of four hours are less than a degree";
    runFor(35);
    EXPECT_NEAR(ring.percent() - before, 100.0f / 360, 1e-3) << "one degree after 40 seconds";
}

TEST_F(Lobby, TheWordGameBuildsItsLevelEndAheadOnceItsFirstFrameIsDrawnAndTheBoardGamesNever)
{
    // The fixture starts as the word game does.
    runFrames(2);
    for (const bool board : {true, false}) {
        deployment().boardGame = board;
        popups().closePopup(true);
        // Drops the popups built so far; otherwise the cache could still hold a level end from the
        // round before.
        PopupController::reset();
        PreLoader::getInstance()->init();
        // Fetches the controller at each call, so it asks the one in use after the reset. A null
        // from the cache means that the popup has not been built.
        const auto built = [] { return PopupController::sharedController()->cached<LevelEndPopup>() != nullptr; };
        EXPECT_FALSE(built()) << board;
        // The build has to wait for the second frame, so the first is drawn without the delay. For
        // the board games nothing is built even a second later.
        runFrames(1);
        EXPECT_FALSE(built()) << "not within the first frame " << board;
        runFrames(1);
        EXPECT_EQ(built(), !board) << board;
        runFor(1);
        EXPECT_EQ(built(), !board) << board;
    }
    deployment().boardGame = false;
}

// The first case meets all conditions, and each of the others breaks exactly one: 86399 seconds is
// one short of a day, the match was not won, or the player has already rated.
TEST_F(Lobby, AsksForARatingAtMostOnceADayAfterAWonMatchUntilThePlayerRates)
{
    struct Case {
        bool won;
        bool rated;
        std::int64_t secondsSinceLastAsked;
        bool asks;
    };
    UserLocalStorage& storage = *UserLocalStorage::getInstance();
    signIn();
    LobbyPage& page = buildLobby();
    for (const Case& example : {Case{true, false, 86400, true}, Case{true, false, 86399, false},
                                Case{false, false, 86400, false}, Case{true, true, 86400, false}}) {
        if (example.won) {
            // The won mark lives in the shared GameController and not in the page, which is why it
            // can be set before the lobby is entered.
            GameController::sharedController()->markWon();
        }
        storage.setRated(example.rated);
        storage.setLastRateUsTimestamp(Globals::secondNow() - example.secondsSinceLastAsked);
        // Entering the scene is the moment of asking, so the same page is added and removed in
        // each round.
        scene().addChild(&page);
        settle();
        EXPECT_EQ(popups().isPopupOpen(), example.asks)
            << example.won << example.rated << example.secondsSinceLastAsked;
        popups().closePopup(true);
        page.removeFromParent();
        settle();
        // Removes the won mark. Without this the third case, which has no won match, would inherit
        // it from the second.
        GameController::reset();
    }
}

TEST_F(Lobby, ABannedPlayerGetsOnlyTheNoticeWhichStaysOpen)
{
    UserLocalStorage& storage = *UserLocalStorage::getInstance();
    UserController::sharedController()->onUserGet(UserGetResponsePkt::createPacket(
        {{"id", "p7"}, {"banInfo", DynamicValueMap{{"ban", true}, {"message", "Too many quits"}}}}));
    // The same expired invitation that an ordinary entry clears from storage. That it is still
    // there afterwards shows that the ban stops the entry before the link is read.
    storage.setBranchData(R"({"TY": "IV", "RI": "r1", "NM": "Sam", "snuid": "9", "RT": 1, "EX": 1})");
    LobbyPage& page = buildLobby();
    scene().addChild(&page);
    settle();
    EXPECT_EQ(textOf("headerText"), "You have been banned!!");
    EXPECT_EQ(storage.getBranchData().empty(), false) << "nothing else happens on entry";
    // A tap outside the notice must not close it, and neither must its own button, which only
    // starts an e-mail.
    tapBesidePopup();
    press("rightBtn");
    EXPECT_THAT(host.callsOf("InviteInterface.initiateEmail"), testing::SizeIs(1));
    EXPECT_TRUE(node("headerText").isShown());
}

TEST_F(Lobby, TheGameServicePanelOpensAndClosesAndTheGiftCountMovesItsLabel)
{
    signIn();
    LobbyPage& page = buildLobby();
    scene().addChild(&page);
    settle();
    // One button both opens and closes the panel; its openView and closeView children tell which
    // of the two the next press does.
    press("gplayOptionBtn");
    EXPECT_TRUE(node("gplayOptionContainer").isVisible());
    EXPECT_TRUE(node("gplayOptionBtn/closeView").isVisible());
    // Gives the tooltip time to slide to its resting height before that is compared.
    runFor(0.3f);
    EXPECT_EQ(node("gplayOptionContainer/tooltip").position().y, 14);
    press("gplayOptionBtn");
    EXPECT_FALSE(node("gplayOptionContainer").isVisible());
    EXPECT_TRUE(node("gplayOptionBtn/openView").isVisible());

    struct Case {
        int gifts;
        bool shown;
        float labelX;
    };
    // With gifts the label moves left by ten units to make room for the counter; without them it
    // returns to 50. The order matters, as the zero has to undo what the three did.
    for (const Case& example : {Case{3, true, 40}, Case{0, false, 50}}) {
        publish(Events::EVENT_GAME_SERVICE_GIFT_COUNT_UPDATED, example.gifts);
        EXPECT_EQ(node("giftCounter").isVisible(), example.shown);
        EXPECT_EQ(node("inboxBtn/text").position().x, example.labelX);
    }
    // The last event carried 0, yet the text still holds the 3 from before: zero hides the counter
    // and leaves this number as it was.
    EXPECT_EQ(textOf("inboxGiftCount/value"), "3");
}

// The key takes one layer per press: the popup, then the panel beneath it, and only with both gone
// the question about leaving.
TEST_F(Lobby, TheBackKeyClosesThePopupOnTopThenAnOpenGameServicePanelAndOnlyThenAsks)
{
    signIn();
    LobbyPage& page = buildLobby();
    scene().addChild(&page);
    settle();
    for (const std::string_view button : {"gplayOptionBtn", "gplayGiftBtn"}) {
        // Made visible by hand, so that the press works for both panels whatever the lobby has
        // decided to show.
        node(button).setVisible(true);
        press(button);
        popups().openSettingsPopup(true);
        settle();
        engine::stage().releaseKey(engine::Key::Back);
        settle();
        EXPECT_FALSE(popups().isPopupOpen()) << button;
        // The closeView child is visible only while its panel is open, so it stands for the
        // panel's state under the popup.
        EXPECT_TRUE(node(button).child("closeView")->isVisible()) << button << ": the panel under the popup stays";

        engine::stage().releaseKey(engine::Key::Back);
        settle();
        EXPECT_FALSE(node("gplayOptionContainer").isVisible()) << button;
        EXPECT_FALSE(node("gplayGiftContainer").isVisible()) << button;
        EXPECT_FALSE(popups().isPopupOpen()) << button << ": nothing is asked while a panel closes";
    }
    engine::stage().releaseKey(engine::Key::Back);
    settle();
    EXPECT_EQ(textOf("headerText"), "Leaving?");
}

// The state of start-up decides where a match ends: the lobby when it is steady, the loading
// screen while it is still at the login. The page changes over the next frames, so two are run
// after each end.
TEST_F(Lobby, AMatchEndsInTheLobbyOnceStartUpIsSteadyAndOnTheLoadingScreenBefore)
{
    signIn();
    SceneController& scenes = *SceneController::sharedController();
    StateMachineController::sharedController()->setCurrentState(State::Steady);
    GameController::sharedController()->endGame();
    runFrames(2);
    ASSERT_TRUE(scenes.checkCurrentPage("lobbyPage"));
    const Page* lobby = scenes.getCurrentPage();
    EXPECT_NE(dynamic_cast<const LobbyPage*>(lobby), nullptr);

    StateMachineController::sharedController()->setCurrentState(State::Login);
    GameController::sharedController()->endGame();
    runFrames(2);
    EXPECT_TRUE(scenes.checkCurrentPage("loginPage"));
    EXPECT_NE(dynamic_cast<const LoadingScene*>(scenes.getCurrentPage()), nullptr);

    StateMachineController::sharedController()->setCurrentState(State::Steady);
    GameController::sharedController()->endGame();
    runFrames(2);
    // Compares the pointer with the first lobby, so a newly built page would fail even though it
    // looked the same.
    EXPECT_EQ(scenes.getCurrentPage(), lobby) << "the lobby is kept while other pages show";
}

TEST_F(Lobby, TheFriendsButtonListsFriendsToChallengeAndAChallengeSetsUpATableForThem)
{
    signIn().setFtueStage(1);
    // A connected player and the granted permission are both in place before the lobby opens, so
    // the button leads to the list.
    UserLocalStorage::getInstance()->markConnected(true);
    host.answer("FacebookInterface.hasGivenFriendsPermission", true);
    (void)FriendController::sharedController();
    // The friend is written to the file first and the event sent after, so that whoever answers
    // the event reads the new content. The controller has been created above this, or it could not
    // hear the event.
    engine::files().write(kPlayingFriendsFile.path(), R"({"fb7": {"firstname": "Mara", "name": "Mara Lind"}})");
    publish(kPlayingFriendsFile.updatedEvent);
    LobbyPage& page = buildLobby();
    scene().addChild(&page);
    settle();

    // Challenge is what the list is opened for from here, and it decides the title and the text on
    // each friend's button.
    press("friendListBtn");
    settle();
    const auto* list = popups().cached<FriendListPopup>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(popups().getCurrentFriendListPopupType(), FriendListPopupType::Challenge);
    EXPECT_EQ(list->find<engine::Text>("title")->text(), "Friends");
    EXPECT_EQ(list->find<engine::Text>("actionBtnText")->text(), "Challenge");

    tap(list->find("sendBtn"));
    settle();
    ASSERT_TRUE(popups().isPopupOpen("tagteam"));
    EXPECT_FALSE(list->isVisible()) << "the list gives way to the table";
    // The invitee is the key of the friend's entry in the file, not the name shown in the list.
    EXPECT_EQ(popups().cached<TagTeamPopup>()->getInvitee(), "fb7");
}

TEST_F(Lobby, AFriendListLayerIsBuiltWhereALayoutNamesIt)
{
    // The layout holds a single child with that class name. If the loader did not know the class,
    // the typed lookup below would give null.
    overrideResource("holder.csb", R"({"children": [{"name": "friends", "class": "FriendListLayer"}]})");
    engine::Node* holder = engine::layouts::load("holder.csb");
    ASSERT_NE(holder, nullptr);
    EXPECT_NE(holder->child<FriendListLayer>("friends"), nullptr);
}

// The limit counts bytes, not characters. "Ann Mariée Lo" has 13 characters but 14 bytes, and just
// fits. The letters and signs of the Hindi name take three bytes each: the first word with its
// space ends at byte 13, the next letter would need 14 to 16, so the cut falls after the space.
// The two dots come on top of the fourteen bytes.
TEST(FriendName, IsCutAtFourteenBytesWithoutSplittingACharacter)
{
    struct Case {
        std::string_view name;
        std::string_view shown;
    };
    for (const Case& example : std::initializer_list<Case>{
             {"Jonathan Smith", "Jonathan Smith"},
             {"Jonathan Smiths", "Jonathan Smith.."},
             {"", ""},
             {"Ann Mariée Lo", "Ann Mariée Lo"},
             // The second "ö" takes bytes 14 and 15, so it goes whole; a cut that falls between characters stays.
             {"Ann Marie Lööf", "Ann Marie Lö.."},
             {"Ann Marie Loöf", "Ann Marie Loö.."},
             {"अनिल कुमार", "अनिल .."},
         }) {
        EXPECT_EQ(shortFriendName(example.name), example.shown) << example.name;
    }
}

} // namespace
} // namespace tavrun
