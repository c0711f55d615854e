/*
 * Drives the invitation panel through the popup controller: a test opens it with made-up sender
 * and room data, presses its buttons or lets time pass, and then reads its texts and the state of
 * the game. Invitations and challenges share that one panel and differ in wording, sound, lifetime
 * and what the positive button leads to. The last test comes in by way of the notification
 * controller instead, where an offer that cannot be shown at once is queued or dropped.
 */
#include "Controllers/Match/GameController.h"
#include "Controllers/Social/NotificationController.h"
#include "Core/Events/PendingEventManager.h"
#include "Models/Match/Game.h"
#include "Models/Match/GameConfig.h"
#include "Models/Player/User.h"
#include "Tests/Views/MatchPopups/SetUpTest.h"
#include "Views/MatchPopups/GameInvitePopup.h"
#include "Views/MatchPopups/TagTeamPopup.h"

namespace tavrun {
namespace {

using Type = GameInviteType;

// The fixture opens nothing by itself, so panel() may be used only after a test has opened an
// offer; it dereferences the cached popup without a check. The cached panel outlives its closing,
// which lets a test ask for its room after a dismissal.
class GameInvite : public SetUpTest {
protected:
    static GameInvitePopup& panel() { return *popups().cached<GameInvitePopup>(); }
    static bool isShown() { return popups().isTopGameInvite(); }

    // The sender and the room code R1 are fixed, so the cases vary only in what decides the
    // wording and the price. A stake of 0 means that the offer names no price of its own.
    static void invite(RoomType room, RoomMode roomMode, GameMode gameMode, std::int64_t stake)
    {
        popups().openGameInvitePopup(Type::Invitation, "R1", "Mara", "m1", room, roomMode, gameMode, stake, false);
    }
    // A challenge comes before any room exists, hence the empty room code. The friend's id f1 is
    // what accepting it has to carry on to the table set-up.
    static void challenge()
    {
        popups().openGameInvitePopup(Type::Challenge, "", "Finn", "f1", RoomType::NONE, RoomMode::NORMAL,
                                     GameMode::PRIVATE_TABLE, 0, true);
    }
};

TEST_F(GameInvite, AChallengeGoesByItselfButAnInvitationInItsPlaceStays)
{
    challenge();
    EXPECT_EQ(textOf("message"), "Finn\nis online.\nChallenge them to a match?");
    EXPECT_EQ(textOf("positiveBtn/text"), "Challenge");
    runFor(5.5f);
    EXPECT_FALSE(isShown());

    challenge();
    // After three seconds the challenge is still up, so the invitation replaces it on the same
    // panel. The six seconds that follow bring the total to nine, well past the 5.5 after which a
    // challenge is gone; a countdown left running from the challenge would close the invitation
    // and fail the check.
    runFor(3);
    invite(RoomType::CLASSIC, RoomMode::TEAM, GameMode::ONLINE, 100);
    EXPECT_EQ(popups().countOpenPopups(), 1) << "the panel on screen takes the new offer";
    runFor(6);
    EXPECT_TRUE(isShown());
    EXPECT_EQ(textOf("message"), "Mara\nasks you to join the team!");
    EXPECT_EQ(textOf("positiveBtn/text"), "Join now");
}

TEST_F(GameInvite, TheMessageSaysWhatKindOfRoomItIsAndOnlyAnInvitationIsHeard)
{
    const struct {
        RoomMode room;
        GameMode game;
        std::string_view text;
    } cases[] = {
        {RoomMode::TEAM, GameMode::PRIVATE_TABLE, "asks you to team up at a private table!"},
        {RoomMode::TEAM, GameMode::ONLINE, "asks you to join the team!"},
        {RoomMode::NORMAL, GameMode::PRIVATE_TABLE, "challenges you to a match!"},
    };
    for (const auto& [room, game, text] : cases) {
        invite(RoomType::CLASSIC, room, game, 0);
        // Each offer comes to rest before the next replaces it, so the text that is read belongs
        // to this row.
        settle();
        EXPECT_EQ(textOf("message"), "Mara\n" + std::string(text));
    }
    challenge();
    settle();
    // Three invitations in the loop make three sounds, and the challenge after them must add none;
    // a challenge that was heard would make it four.
    EXPECT_EQ(std::ranges::count(sounds, "huythoat.mp3"), 3);
}

TEST_F(GameInvite, JoiningChecksTheRoomAndTheCoinsFirst)
{
    User& player = signIn();
    // The shortfall is the price less the coins: 500 - 120 gives 380. The two rows at the
    // configured price fix the boundary, as 9'999 coins are one short of 10'000 while exactly
    // 10'000 will do. The row that joins stands last, because the loop does not undo a join and
    // the game is read after it.
    const struct {
        RoomType room;
        std::int64_t stake;
        std::int64_t coins;
        std::string_view box;
        bool joins;
    } cases[] = {
        {RoomType::KILLERS_CLUB, 0, 1000, "Can't join|Update the game to play this match.", false},
        {RoomType::CLASSIC, 500, 120, "Can't join|You don't have enough coins.  You need 380 more.", false},
        {RoomType::CLASSIC, 50'000, 0, "Can't join|You don't have enough coins.  You need 50 Thousand more.", false},
        // Without a stake of its own, the room's price from the configuration counts.
        {RoomType::FAST_FAST_FASTER, 0, 9'999, "Can't join|You don't have enough coins.  You need 1 more.", false},
        {RoomType::FAST_FAST_FASTER, 0, 10'000, "", true},
    };
    for (const auto& [room, stake, coins, box, joins] : cases) {
        // The coins are set before the button is pressed, since the press is what compares them
        // with the price.
        player.setCoins(coins);
        invite(room, RoomMode::NORMAL, GameMode::ONLINE, stake);
        press("positiveBtn");
        EXPECT_EQ(messageBox(), box) << static_cast<int>(room) << " for " << stake;
        EXPECT_EQ(GameController::sharedController()->isJoining(), joins);
        settle();
        EXPECT_EQ(panel().isVisible(), !joins) << "the panel waits under the message";
        // Takes down what the row left on top, so that the next offer does not start under an old
        // message.
        popups().closePopup(true);
        settle();
    }
    const Game* game = GameController::sharedController()->getCurrentGame();
    ASSERT_NE(game, nullptr);
    // The price of 10'000 was only checked against the player's coins; it is not copied into the
    // configuration of the match, where the stake remains 0.
    EXPECT_EQ(game->getGameConfig()->stake, 0) << "a direct join leaves the stake to the room";
    EXPECT_EQ(game->getGameConfig()->roomType, RoomType::FAST_FAST_FASTER);
}

TEST_F(GameInvite, AnAcceptedChallengeOpensAPrivateTableForTheFriend)
{
    signIn();
    challenge();
    press("positiveBtn");
    settle();
    EXPECT_FALSE(isShown());
    ASSERT_TRUE(popups().isPopupOpen("tagteam"));
    const TagTeamPopup& setUp = *popups().cached<TagTeamPopup>();
    // The friend's id must survive the change of popup, because the table set-up invites that
    // friend once it has a room.
    EXPECT_EQ(setUp.getInvitee(), "f1");
    EXPECT_EQ(setUp.matchConfig().gameMode, GameMode::PRIVATE_TABLE);
    EXPECT_EQ(setUp.matchConfig().players, 4);
}

TEST_F(GameInvite, DismissingForgetsTheRoomAndTheNextOneBringsItsOwn)
{
    invite(RoomType::CLASSIC, RoomMode::NORMAL, GameMode::ONLINE, 0);
    press("negativeBtn");
    settle();
    EXPECT_FALSE(isShown());
    // The panel object is kept after closing, so a room code left in it could be joined by a later
    // offer. Clearing it on dismissal and setting R2 on the next opening are checked separately.
    EXPECT_EQ(panel().getRoomId(), "");
    popups().openGameInvitePopup(Type::Invitation, "R2", "Bo", "b", RoomType::CLASSIC, RoomMode::NORMAL,
                                 GameMode::ONLINE, 0, false);
    EXPECT_EQ(panel().getRoomId(), "R2");
}

TEST_F(GameInvite, AnotherInvitationWaitsItsTurnBehindThePanelThoughThatIsStubborn)
{
    invite(RoomType::CLASSIC, RoomMode::NORMAL, GameMode::ONLINE, 0);
    settle();
    ASSERT_TRUE(popups().isTopPopupStubborn());
    NotificationController::sharedController()->onGameInvite("R3", "Kofi", "k", RoomType::CLASSIC, RoomMode::NORMAL,
                                                             GameMode::ONLINE, 0);
    EXPECT_EQ(PendingEventManager::getInstance()->countGameInviteInQueue(), 1);

    // The last argument makes this message stubborn as well. With it on top, R4 is not queued, and
    // the count of 1 is still the R3 that was waiting behind the invitation panel.
    popups().openGenericPopup(
        "EXIT_QUES", "", "YES", "", [] {}, {}, true);
    NotificationController::sharedController()->onGameInvite("R4", "Ada", "a", RoomType::CLASSIC, RoomMode::NORMAL,
                                                             GameMode::ONLINE, 0);
    EXPECT_EQ(PendingEventManager::getInstance()->countGameInviteInQueue(), 1) << "any other stubborn popup drops it";
}

} // namespace
} // namespace tavrun
