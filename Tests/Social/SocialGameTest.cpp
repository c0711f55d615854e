// What needs the steady state, the full reload or the desktop's social network.

#include "Controllers/PopupController.h"
#include "Controllers/Social/FriendController.h"
#include "Controllers/Social/NotificationController.h"
#include "Controllers/Social/StatusController.h"
#include "Core/Config/Deployment.h"
#include "Core/Events/PendingEventManager.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/UserLocalStorage.h"
#include "Models/Social/FriendsFile.h"
#include "Models/Social/InvitableFriendCollector.h"
#include "Platform/FacebookInterface.h"
#include "Platform/HostEntries.h"
#include "Startup/StateMachineController.h"
#include "Tests/Support/Engine/LogCapture.h"
#include "Tests/Support/WholeGame/WholeGameTest.h"

#include <gmock/gmock.h>

namespace tavrun {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class SocialGame : public support::WholeGameTest {
protected:
    // Signs in through the social network's button and not as a guest, then waits until the coins
    // are shown and two seconds more.
    [[nodiscard]] testing::AssertionResult logIn() { return play("tap fbLoginBtn\n until coinCount\n wait 2"); }

    void invite(DynamicValueMap fields)
    {
        // insert() keeps keys that are already there, so a caller's fields win over these
        // defaults. A field given as null stays null, which is how a test leaves one out.
        fields.insert({{"RI", "r"}, {"fsnuid", "a"}, {"NM", "Ann"}, {"RT", 4}});
        server().broadcast(server::Message{"ga", "IV", std::move(fields)}.toFrame());
    }

    /// The invitations whose turn comes within that time.
    std::vector<std::string> invitationsWithin(int seconds)
    {
        // Hears only what is logged while this call runs, so the calls of a test measure stretches
        // of time that follow each other.
        support::LogCapture log;
        EXPECT_TRUE(play("wait " + std::to_string(seconds)));
        std::erase_if(log.lines, [](const std::string& line) { return line.find("invitation") == std::string::npos; });
        return log.lines;
    }
};

TEST_F(SocialGame, TheHostsFriendsComeWithTheLoginAndGoWithTheLogout)
{
    const FriendController& friends = *FriendController::sharedController();
    (void)StatusController::sharedController();
    // The login comes after both controllers have been made, so they are there to receive the
    // friends and, later, to be removed by the reload.
    ASSERT_TRUE(logIn());
    EXPECT_EQ(friends.getFriendList()->size(), 3);
    EXPECT_EQ(friends.getFriendName("standin3"), "Inês");
    EXPECT_TRUE(InvitableFriendCollector::getInstance()->hasFriend("standin4"));

    FacebookInterface::getInstance()->logout();
    // Logging out deletes both files, so the friends of one account cannot turn up under the next.
    EXPECT_FALSE(engine::files().fileExists(kPlayingFriendsFile.path()));
    EXPECT_FALSE(engine::files().fileExists(kInvitableFriendsFile.path()));

    StateMachineController::sharedController()->reloadGame();
    // existing() looks without creating, where sharedController() would make a new one. The
    // reference `friends` must not be used from here on.
    EXPECT_EQ(FriendController::existing(), nullptr);
    EXPECT_EQ(StatusController::existing(), nullptr);
}

TEST_F(SocialGame, InvitationsTakeTheirTurnsTenSecondsApartAndChallengesFive)
{
    FriendController& friends = *FriendController::sharedController();
    ASSERT_TRUE(logIn());
    PopupController::sharedController()->closePopup(true);
    // Both invitations arrive together. The first has no room mode, game mode or stake, and is
    // logged with the values these take then: 0, 3 and 0.
    invite({});
    invite({{"RI", "team"}, {"RM", 1}, {"GM", 1}, {"CS", 500}});
    EXPECT_THAT(
        invitationsWithin(8),
        ElementsAre(HasSubstr(R"("a" to room "r" is not shown: room type 4, room mode 0, game mode 3, stake 0)")));
    // 8 + 4 seconds reach past the gap of ten, so the second one falls into this stretch.
    EXPECT_THAT(invitationsWithin(4), ElementsAre(HasSubstr("room mode 1, game mode 1, stake 500")));

    // An invitation from the host is heard within 2 seconds although the last one is less than 6
    // old, so it does not wait out the ten. Its stake needs more than 32 bits.
    entries::gameInvite({"pushed", "Bo", "b", 1, 0, 3, 5'000'000'000});
    EXPECT_THAT(invitationsWithin(2), ElementsAre(HasSubstr("stake 5000000000")));

    // Two friends enter the lobby together and make two challenges: one within 3 seconds, the next
    // by 7, as they are five apart. A challenge names no room.
    friends.updateFriendStatus("standin1", "1|0|");
    friends.updateFriendStatus("standin2", "1|0|");
    EXPECT_THAT(invitationsWithin(3), ElementsAre(HasSubstr(R"("standin1" to room "")")));
    EXPECT_THAT(invitationsWithin(4), ElementsAre(HasSubstr("standin2")));
}

TEST_F(SocialGame, AnInvitationIsDroppedWhenIncompleteUnderAStubbornPopupOrForAGuest)
{
    // Signs in as a guest, for whom even a complete invitation is dropped.
    ASSERT_TRUE(play("login"));
    invite({});
    EXPECT_THAT(invitationsWithin(2), ElementsAre());

    // From here on the player counts as connected, so the drops that follow have other causes.
    UserLocalStorage::getInstance()->markConnected(true);
    for (const char* missing : {"RI", "fsnuid", "NM", "RT"}) {
        invite({{missing, DynamicValue::Null}});
    }
    EXPECT_THAT(invitationsWithin(2), ElementsAre());

    // The spinner counts as a stubborn popup, under which a complete invitation is dropped and not
    // kept for later.
    PopupController::sharedController()->showSpinnerLayer("");
    invite({});
    EXPECT_THAT(invitationsWithin(2), ElementsAre());

    PopupController::sharedController()->hideSpinnerLayer();
    invite({});
    // The same invitation gets through once the spinner is gone. Exactly one line shows that none
    // of the dropped ones has come back.
    EXPECT_EQ(invitationsWithin(2).size(), 1);
}

TEST_F(SocialGame, EachAppPlaysOnlyItsOwnOnlineRooms)
{
    // Lists the playable room types as digits, so "145" means types 1, 4 and 5. The loop runs from
    // 0 to 8, one beyond the playable types at either end.
    const auto rooms = [](GameMode mode, RoomMode roomMode) {
        std::string playable;
        for (int room = 0; room <= 8; ++room) {
            if (NotificationController::sharedController()->canPlay(mode, static_cast<RoomType>(room), roomMode)) {
                playable += std::to_string(room);
            }
        }
        return playable;
    };
    for (const auto& [app, expected] : {std::pair{3, "1234567"}, {2, ""}, {0, "145"}}) {
        // canPlay() follows this shared setting, so it has to be set before the rooms are asked
        // for.
        deployment().appGameType = app;
        EXPECT_EQ(rooms(GameMode::ONLINE, RoomMode::TEAM), expected);
        EXPECT_EQ(rooms(GameMode::PRIVATE_TABLE, RoomMode::NORMAL), expected);
        EXPECT_EQ(rooms(GameMode::COMPUTER, RoomMode::NORMAL), "");
        // 2 is a room mode that no app plays, so even an online game has no room with it.
        EXPECT_EQ(rooms(GameMode::ONLINE, RoomMode{2}), "");
    }
}

} // namespace
} // namespace tavrun
