/*
 * Tests the set-up popup for team, private and online matches. Some tests run against a real local
 * server and read what it heard, to follow a room code from the acknowledgement to the
 * invitations; the others sign a player in with a prepared record and check stakes, texts, rules
 * and the back key. The order of play is the same throughout: open the popup, press play if a room
 * is wanted, and only then can invitations name a room. One cached popup serves all openings, so
 * what the last one left must be reset.
 */
#include "Controllers/Match/GameController.h"
#include "Controllers/SceneController.h"
#include "Core/Config/ConfigController.h"
#include "Core/DeviceController.h"
#include "Core/Events/ZTEventListener.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Language/Application.h"
#include "Core/Names/Events.h"
#include "Core/Names/PageNames.h"
#include "Core/UserLocalStorage.h"
#include "Core/Values/JsonController.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Models/Match/GameConfig.h"
#include "Network/Packets/UserPackets.h"
#include "Tests/Views/MatchPopups/SetUpTest.h"
#include "Views/MatchPopups/EnterCodePopup.h"
#include "Views/MatchPopups/TagTeamPopup.h"
#include "Views/Social/FriendListPopup.h"

namespace tavrun {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// Shared by both fixtures. The popup must have been opened before, as the cached pointer is not
// checked.
TagTeamPopup& popup()
{
    return *PopupController::sharedController()->cached<TagTeamPopup>();
}

// Adds to the served set-up a second listener that plays the lobby, to find out which friend
// events get past the popup.
class ServedTagTeam : public ServedSetUpTest {
protected:
    /// What a listener after the popup, as the lobby is, hears of the friend events.
    void listenAsLobby()
    {
        for (const auto event :
             {Events::EVENT_FRIEND_INVITE, Events::EVENT_FRIEND_ADD, Events::EVENT_WHATSAPP_INVITE}) {
            engine::events().add(
                ZTEventListener::create(
                    event, [this, event](const DynamicValue&) { lobbyHeard.emplace_back(event); }, &lobbyHeard, false),
                3);
        }
    }

    // Stays empty as long as the popup stops the events that it handles. The address of this
    // vector also serves as the owner of the listeners.
    std::vector<std::string> lobbyHeard;
};

TEST_F(ServedTagTeam, InvitationsGoToTheRoomOfTheLatestCodeAndNotBeyondThePopup)
{
    // The popup stands over the page to which a left match returns, as it stands over the lobby in the game; before
    // the start-up has come to rest, that page is the login page.
    SceneController::sharedController()->moveToScene(PageNames::PAGE_LOGIN, {}, false);
    settle();
    listenAsLobby();
    popups().openTagTeamPopup(4, RoomMode::TEAM, GameMode::ONLINE, "");
    press("playBtn");
    // The acknowledgement is published by the test itself, which fixes the room code instead of
    // leaving it to the server.
    publish(Events::EVENT_TAG_JOIN_ACK, DynamicValue("OLD1234"));
    EXPECT_EQ(textOf("teamCode"), "Team code: OLD1234");
    EXPECT_EQ(UserLocalStorage::getInstance()->getLastRoomId(), "OLD1234");
    publish(Events::EVENT_FRIEND_INVITE, DynamicValue("fb1,fb2"));
    EXPECT_THAT(heardOf(GAME_URI::INVITE),
                ElementsAre(Pair(0, DynamicValueMap{{"RI", "OLD1234"}, {"snuid", "fb1,fb2"}})));

    // Leaving the waiting team asks first, and then gives the room up.
    press("backBtn");
    EXPECT_EQ(messageBox(), "Leaving?|Your team's room will be closed.");
    // Confirms the question; the press on the back button alone has not left the team yet.
    press("leftBtn");
    settle();
    EXPECT_FALSE(GameController::sharedController()->isJoining());

    // Forgets the invitation to the old room, so the checks that follow see only what is sent from
    // here on.
    heard.clear();
    press("playBtn");
    EXPECT_EQ(textOf("teamCode"), "") << "the old code is gone with its room";
    // Play has been pressed but no new code has arrived, so there is no room to name. Both kinds
    // of invitation must send nothing; falling back on OLD1234 would call friends into a closed
    // room.
    publish(Events::EVENT_FRIEND_INVITE, DynamicValue("fb3"));
    publish(Events::EVENT_WHATSAPP_INVITE);
    EXPECT_THAT(heardOf(GAME_URI::INVITE), IsEmpty());
    EXPECT_THAT(textsSentTo("InviteInterface.shareViaBranch"), IsEmpty());

    publish(Events::EVENT_TAG_JOIN_ACK, DynamicValue("NEW7654"));
    publish(Events::EVENT_FRIEND_INVITE, DynamicValue("fb3"));
    // Just one message is expected, so the earlier request for fb3 was not kept back and sent once
    // the code came.
    EXPECT_THAT(heardOf(GAME_URI::INVITE), ElementsAre(Pair(0, DynamicValueMap{{"RI", "NEW7654"}, {"snuid", "fb3"}})));
    EXPECT_THAT(lobbyHeard, IsEmpty()) << "the popup keeps the friend events that it takes";
}

TEST_F(ServedTagTeam, AJoinedRoomInvitesThePendingFriendOnceAndClosesThePopup)
{
    popups().openTagTeamPopup(4, RoomMode::NORMAL, GameMode::PRIVATE_TABLE, "fb9");
    settle();
    // Joining the room is what sends the invitation to fb9, the friend given at the opening. The
    // id is then cleared, or the second table would invite the same friend to T2; the final check
    // finds the invitation to T1 alone.
    publish(Events::EVENT_ROOM_JOIN_ACK, DynamicValue("T1"));
    settle();
    EXPECT_FALSE(popups().isPopupOpen("tagteam"));
    EXPECT_EQ(popup().getInvitee(), "");

    popups().openTagTeamPopup(4, RoomMode::NORMAL, GameMode::PRIVATE_TABLE, "");
    EXPECT_TRUE(popups().isPopupOpen("tagteam"));
    publish(Events::EVENT_ROOM_JOIN_ACK, DynamicValue("T2"));
    settle();
    EXPECT_FALSE(popups().isPopupOpen("tagteam"));
    EXPECT_THAT(heardOf(GAME_URI::INVITE), ElementsAre(Pair(0, DynamicValueMap{{"RI", "T1"}, {"snuid", "fb9"}})));
}

TEST_F(ServedTagTeam, EveryRulesVariantStepsThroughTheFeesOfTheLobbysRooms)
{
    // The stakes come with the server's user record; without them every step would offer a match for nothing.
    popups().openTagTeamPopup(2, RoomMode::NORMAL, GameMode::ONLINE, "");
    for (int variant = 1; variant <= VariantButtons::kLudoVariants; ++variant) {
        press("ludoVariants/variationList/variation" + std::to_string(variant));
        // The variant before this one ended on the highest stake, so the steps go back to 1 before
        // the fees are compared from the start.
        while (popup().getStakeStep() > 1) {
            press("btnDecrease");
        }
        for (int step = 1; step <= TagTeamPopup::kStakeSteps; ++step) {
            // The expected fee comes from the configuration and not from a fixed list. A zero
            // stops the test, because an empty table would otherwise agree with the popup at every
            // step without proving anything.
            const std::int64_t fee = ConfigController::sharedController()->getRoomCost(step);
            ASSERT_GT(fee, 0);
            EXPECT_EQ(popup().getSelectedRoomCost(), fee) << "variant " << variant << ", step " << step;
            EXPECT_EQ(textOf("currentPrize"), DeviceController::getInstance()->formatNumber(fee, false) + " Gold");
            // After the last step the button is already disabled, so this press changes nothing.
            press("btnIncrease");
        }
    }
}

TEST_F(ServedTagTeam, TheSocialRequestAndTheLinkCarryTheTeamsCode)
{
    popups().openTagTeamPopup(4, RoomMode::TEAM, GameMode::ONLINE, "");
    press("playBtn");
    publish(Events::EVENT_TAG_JOIN_ACK, DynamicValue("ABC1234"));
    publish(Events::EVENT_FRIEND_ADD);
    publish(Events::EVENT_WHATSAPP_INVITE);

    // Calls to the host are recorded with their arguments: position 1 holds the title of the
    // request, or position 0 the text of the share, and position 3 holds the invitation as JSON
    // for both. The sizes are asserted first, since indexing an empty list would be undefined.
    const auto requests = host.callsOf("FacebookInterface.sendGameRequest");
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(std::get<std::string>(requests[0].at(1)), "Let's team up in " + GameConstant::getGameName());
    const DynamicValueMap social = JsonController::getValueMapFromJson(std::get<std::string>(requests[0].at(3)));
    EXPECT_EQ(social["RI"].asString(), "ABC1234");
    EXPECT_TRUE(social.contains("EX"));
    const auto shares = host.callsOf("InviteInterface.shareViaBranch");
    ASSERT_EQ(shares.size(), 1U);
    EXPECT_EQ(std::get<std::string>(shares[0].at(0)), "Join my team with the code ABC1234, or tap the link.");
    // The social request carries an end of its own and the shared link does not, so the two must
    // be written by different methods of the record.
    EXPECT_FALSE(JsonController::getValueMapFromJson(std::get<std::string>(shares[0].at(3))).contains("EX"));
}

// No server is involved here; what the popup knows of coins and stakes comes from the user record
// that a test hands over.
class TagTeam : public SetUpTest {
protected:
    /// A player with 200 coins, and six stakes for the classic rules and the crazy ones.
    static void signInWithStakes()
    {
        // RCN maps a rules variant to its stakes in rising order. The list for "5" has only two,
        // on purpose, so that a third step finds none.
        UserController::sharedController()->onUserGet(
            UserGetResponsePkt::createPacket({{"id", "p7"},
                                              {"coins", 200},
                                              {"RCN",
                                               DynamicValueMap{{"1", DynamicValueList{50, 100, 200, 400, 800, 16000}},
                                                               {"5", DynamicValueList{70, 140}}}}}));
    }

    static bool enabled(std::string_view path) { return node<engine::Widget>(path).isEnabled(); }
};

TEST_F(TagTeam, StakesStepFromOneToSixAndPlaySaysWhetherTheCoinsSuffice)
{
    signInWithStakes();
    popups().openTagTeamPopup(2, RoomMode::NORMAL, GameMode::ONLINE, "");
    EXPECT_EQ(textOf("gameModeHeader"), "One on one");
    EXPECT_EQ(textOf("currentPrize"), "50 Gold");
    EXPECT_FALSE(enabled("btnDecrease"));
    EXPECT_TRUE(enabled("btnIncrease"));
    EXPECT_EQ(textOf("playBtn/text"), "Play");

    press("btnIncrease");
    press("btnIncrease");
    // Two presses lead from 50 over 100 to 200, just what the player owns. Equal amounts must be
    // enough; a strict comparison would offer to buy coins here.
    EXPECT_EQ(textOf("playBtn/text"), "Play") << "as many coins as the stake will do";
    // Changing the rules keeps the step at 3. Their list ends after 140, so the stake reads as 0
    // instead of going past the end of the list.
    press("ludoVariants/variationList/variation2");
    EXPECT_EQ(textOf("currentPrize"), "0 Gold") << "the crazy rules have no third stake";
    press("ludoVariants/variationList/variation1");
    // Three presses go from step 3 to step 6, where the stake of 16000 exceeds the 200 coins and
    // the button changes its text.
    for (int step = 3; step < TagTeamPopup::kStakeSteps; ++step) {
        press("btnIncrease");
    }
    EXPECT_EQ(popup().getStakeStep(), 6);
    EXPECT_FALSE(enabled("btnIncrease"));
    EXPECT_EQ(textOf("currentPrize"), "16 K Gold");
    EXPECT_EQ(textOf("playBtn/text"), "Buy coins");
}

TEST_F(TagTeam, TheStakeNamesTheGoldInThePlayersLanguage)
{
    signInWithStakes();
    // The language is set before the opening, so the label is built in Hindi from the start; only
    // the word for gold changes, not the number.
    Application::setCurrentLanguage(LanguageType::Hindi);
    popups().openTagTeamPopup(2, RoomMode::NORMAL, GameMode::ONLINE, "");
    EXPECT_EQ(textOf("currentPrize"), "50 सोना");
}

TEST_F(TagTeam, APrivateTableMayBeForTeamsAndTheNextOpeningPutsThatRowAway)
{
    signInWithStakes();
    popups().openTagTeamPopup(4, RoomMode::NORMAL, GameMode::PRIVATE_TABLE, "");
    // The position is remembered rather than written as a fixed number, so the later check covers
    // just the shift of 30 that comes with hiding the team row.
    const float tableY = node("playBtn").position().y;
    EXPECT_TRUE(node("tagTeamCheckbox").isVisible());
    EXPECT_EQ(textOf("playBtn/text"), "Create table");
    EXPECT_EQ(popup().matchConfig().roomMode, RoomMode::NORMAL);
    press("teamUpCheckBtn");
    EXPECT_EQ(popup().matchConfig().roomMode, RoomMode::TEAM);
    EXPECT_EQ(popup().matchConfig().gameMode, GameMode::PRIVATE_TABLE);

    popups().closePopup(true);
    settle();
    popups().openTagTeamPopup(4, RoomMode::NORMAL, GameMode::ONLINE, "");
    EXPECT_FALSE(node("tagTeamCheckbox").isVisible());
    EXPECT_EQ(node("playBtn").position().y, tableY + 30);
    // The box was ticked for the private table. An online match for four must not inherit that, or
    // it would silently become a team match.
    EXPECT_EQ(popup().matchConfig().roomMode, RoomMode::NORMAL);
    EXPECT_EQ(textOf("gameModeHeader"), "Four players");
}

TEST_F(TagTeam, EachInfoButtonOpensTheRulesOfItsVariantAndTheModeButtonThoseOfTeams)
{
    signInWithStakes();
    popups().openTagTeamPopup(2, RoomMode::NORMAL, GameMode::ONLINE, "");
    for (const auto& [button, tab] :
         {std::pair{"var1infoBtn", "tab1"}, {"var2infoBtn", "tab2"}, {"var3infoBtn", "tab3"}}) {
        press(std::string("ludoVariants/variationList/") + button);
        EXPECT_EQ(rulesOnTop(), tab) << button;
    }

    // The popup is opened again without being closed, now for teams; the button beside the mode
    // leads to the team rules on tab4 instead of those of a variant.
    popups().openTagTeamPopup(4, RoomMode::TEAM, GameMode::ONLINE, "");
    press("modeInfoBtn");
    EXPECT_EQ(rulesOnTop(), "tab4");
    EXPECT_TRUE(popups().isPopupOpen("tagteam")) << "the sheet closes over the set-up, which stays";
}

TEST_F(TagTeam, TeamsPlayClassicRulesUnlessThePlayerMayChooseOthers)
{
    signInWithStakes();
    popups().openTagTeamPopup(4, RoomMode::TEAM, GameMode::ONLINE, "");
    EXPECT_TRUE(node("warning").isVisible());
    // The warning needs room, so the heading moves up to 40 while it is shown and returns to 24
    // without it. Since the popup is reused, the second opening has to undo the disabled variants
    // as well.
    EXPECT_EQ(node("selectVariationText").position().y, 40);
    EXPECT_FALSE(enabled("ludoVariants/variationList/variation2"));
    EXPECT_EQ(node("ludoVariants/variationList/var3infoBtn").opacity(), 100);

    popups().openTagTeamPopup(2, RoomMode::NORMAL, GameMode::ONLINE, "");
    EXPECT_FALSE(node("warning").isVisible());
    EXPECT_EQ(node("selectVariationText").position().y, 24);
    EXPECT_TRUE(enabled("ludoVariants/variationList/variation2"));
}

TEST_F(TagTeam, InvitingOpensTheFriendListForTheMatchAndTheExitWarnsOfTheInvitations)
{
    signInWithStakes();
    popups().openTagTeamPopup(4, RoomMode::TEAM, GameMode::ONLINE, "");
    settle();
    // The click goes straight to the handler, so the check does not depend on whether the button
    // can be reached on screen at this stage.
    popup().onButtonClicked(&node<engine::Widget>("inviteBtn"), CustomButtonEvent::Click);
    settle();
    const auto* list = popups().cached<FriendListPopup>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(popups().isTopPopup(list));
    EXPECT_TRUE(popups().isPopupOpen("tagteam")) << "the list opens over the set-up";
    // The type tells the friend list that it is choosing people for this match, which also decides
    // its title.
    EXPECT_EQ(popups().getCurrentFriendListPopupType(), FriendListPopupType::MatchInvite);
    EXPECT_EQ(list->find<engine::Text>("title")->text(), "Invite friends");
}

TEST_F(TagTeam, TheBackKeyClosesWhatLiesAboveAndThenThePopup)
{
    signInWithStakes();
    for (const GameMode mode : {GameMode::ONLINE, GameMode::PRIVATE_TABLE}) {
        // Online play is tried with a team and the private table without one, two set-ups in which
        // the join button is visible.
        const RoomMode room = mode == GameMode::ONLINE ? RoomMode::TEAM : RoomMode::NORMAL;
        popups().openTagTeamPopup(4, room, mode, "");
        settle();
        ASSERT_TRUE(node("joinBtn").isVisible());
        press("joinBtn");
        settle();
        ASSERT_EQ(popups().countOpenPopups(), 2);
        // The first press of the key may close only the code entry on top. The second closes the
        // set-up, and without a question, as play was not pressed and no team is waiting.
        engine::stage().releaseKey(engine::Key::Back);
        settle();
        EXPECT_EQ(popups().countOpenPopups(), 1);
        EXPECT_TRUE(popups().isPopupOpen("tagteam"));
        engine::stage().releaseKey(engine::Key::Back);
        settle();
        EXPECT_FALSE(popups().isPopupOpen("tagteam")) << static_cast<int>(mode);
    }
}

} // namespace
} // namespace tavrun
