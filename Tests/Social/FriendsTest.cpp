/*
 * Drives the friend list through the ways the game is fed: the friends files, presence texts,
 * calls from the host and messages of the server. The results are read back from the roster, the
 * online count, the queue of challenges, the popups and the server's own records. A friends file
 * has to be announced before presence can change anyone, and a player has to be signed in before
 * gifts and dice can reach the server.
 */
#include "Core/Events/PendingEventManager.h"
#include "Core/Globals.h"
#include "Core/TimeUnits.h"
#include "Engine/Core/Clock.h"
#include "Engine/Scene/ColorLayer.h"
#include "Engine/Widgets/Text.h"
#include "Models/Player/User.h"
#include "Models/Social/InvitableFriendCollector.h"
#include "Platform/HostEntries.h"
#include "Tests/Social/SocialTest.h"

namespace tavrun {
namespace {

class Friends : public SocialTest {
protected:
    // Needs an announced, non-empty friends file: the list is null before the first one. The cast
    // to a reference throws if the item is of another type.
    static FriendScrollData& firstFriend()
    {
        return dynamic_cast<FriendScrollData&>(*friends().getFriendList()->front());
    }
    static int challenges() { return PendingEventManager::getInstance()->countGameInviteInQueue(); }
    // Needs a popup with that text node in the scene.
    static std::string message() { return scene().find<engine::Text>("normalContent")->text(); }
};

TEST_F(Friends, AFileThatIsMissingOrDamagedMakesAnEmptyList)
{
    EXPECT_EQ(friends().getFriendList(), nullptr);
    publish(kPlayingFriendsFile.updatedEvent);
    EXPECT_TRUE(friends().isInitialized());
    EXPECT_EQ(roster(), "");

    // The entry of b is a number and not a map, yet b is listed. The two damaged texts come after
    // the good one, so they also show that an old list does not outlive a bad file, and a name
    // that is not found falls back to "Friend".
    for (const auto& [content, expected] :
         {std::pair{R"({"b": 7, "a": {"firstname": "Ann"}})", "a b"}, {"[1]", ""}, {"{\"a", ""}}) {
        engine::files().write(kPlayingFriendsFile.path(), content);
        publish(kPlayingFriendsFile.updatedEvent);
        EXPECT_EQ(roster(), expected);
        EXPECT_EQ(friends().getFriendName("a"), *expected != '\0' ? "Ann" : "Friend");
    }
}

TEST_F(Friends, PresenceTextsMoveTheStateAndTheCount)
{
    announceFriends("a");
    struct Step {
        const char* presence;
        const char* location;
        int detail;
        int online;
    };
    // The steps build on each other. "2|7" has no closing bar, so its state is taken but the
    // detail stays at the 5 of the step before; "3|0|" counts as online although its location
    // reads "Offline"; a state that is no number takes the friend offline.
    for (const auto& [presence, location, detail, online] : std::initializer_list<Step>{{"1", "Offline", 0, 0},
                                                                                        {"1|4|", "Lobby", 4, 1},
                                                                                        {"1|5|", "Lobby", 5, 1},
                                                                                        {"2|7", "Playing", 5, 1},
                                                                                        {"3|0|", "Offline", 0, 1},
                                                                                        {"x|0|", "Offline", 0, 0},
                                                                                        {"0|0|", "Offline", 0, 0}}) {
        friends().updateFriendStatus("a", presence);
        // No friend has this id, so the same text must leave the count alone; it stays at 1 at
        // most.
        friends().updateFriendStatus("stranger", presence);
        EXPECT_EQ(firstFriend().getOnlineLocation(), location) << presence;
        EXPECT_EQ(firstFriend().getOnlineStatus()->detail, detail) << presence;
        EXPECT_EQ(friends().getCountOnlineFriends(), online) << presence;
    }
    // Two steps, "1|4|" and "1|5|", show the friend in the lobby, but only one challenge is
    // queued.
    EXPECT_EQ(challenges(), 1);
}

TEST_F(Friends, AtMostThreeChallengesWaitAndNoneIsMadeWhileBusy)
{
    announceFriends("abcde");
    // The spinner makes the game busy: a comes online under it, and is counted at the end, but
    // brings no challenge.
    popups().showSpinnerLayer("");
    friends().updateFriendStatus("a", "1|0|");
    EXPECT_EQ(challenges(), 0);

    popups().hideSpinnerLayer();
    for (const char* id : {"b", "c", "d", "e"}) {
        friends().updateFriendStatus(id, "1|0|");
    }
    // Four friends came online after the spinner went, so the fourth met a full queue.
    EXPECT_EQ(challenges(), 3);
    EXPECT_EQ(friends().getCountOnlineFriends(), 5);
}

TEST_F(Friends, AGiftIsCreditedOnBothSidesOnceADay)
{
    ASSERT_TRUE(signIn());
    entries::redeemGift("Marina", "77");
    EXPECT_TRUE(popups().getSpinnerLayer()->isVisible());
    // The spinner stands until the server has answered, which this second allows for.
    runFor(1);
    EXPECT_FALSE(popups().getSpinnerLayer()->isVisible());
    EXPECT_EQ(popups().countOpenPopups(), 1);
    EXPECT_EQ(user()->getCoins(), 300);
    EXPECT_EQ(server.players().findBySocialId("me")->coins, 300);
    // Closed so that the popup of the credited gift is out of the scene when message() looks for
    // the text of a refusal.
    popups().closePopup(true);

    // The first round repeats the sender of the gift just credited, the second names no sender.
    // Neither may change the coins.
    for (const auto& [sender, refusal] : {std::pair{"77", "any more gifts"}, {"", "went wrong"}}) {
        entries::redeemGift("Marina", sender);
        runFor(1);
        EXPECT_THAT(message(), testing::HasSubstr(refusal));
        // A refusal leaves the spinner up until its button is tapped. The tap must clear both, or
        // the next round would start under a stubborn popup.
        EXPECT_TRUE(popups().getSpinnerLayer()->isVisible());
        tap(scene().find("rightBtn"));
        runFor(1);
        EXPECT_FALSE(popups().isTopPopupStubborn());
        EXPECT_EQ(user()->getCoins(), 300);
    }
}

TEST_F(Friends, AGiftThatComesBeforeThePlayerIsDropped)
{
    ASSERT_TRUE(signIn());
    // Takes the player away again while the connection stays, so both forms of the answer, the
    // gift and the error, arrive with nobody to credit.
    UserController::reset();
    serverSays({"us", "RGG", {{"NM", "Marina"}, {"UI", "77"}}});
    serverSays({"us", "RGG", {{"ER", 1}}});
    EXPECT_EQ(popups().countOpenPopups(), 0);
}

TEST_F(Friends, ALuckyDieReachesItsRecipientWhoThenHasToWaitADay)
{
    // Makes the recipient known to the server under the social id "a", so that the die has a
    // record to land in.
    const auto recipient = server.players().identify("another-device", "a");
    announceFriends("a");
    ASSERT_TRUE(signIn());

    // A request counts as a die only when both numbers are 1. These two differ in one number each
    // and must neither start the wait nor send anything, which the single CRLD below confirms.
    entries::gameRequestSuccess(2, 1, "a");
    entries::gameRequestSuccess(1, 2, "a");
    EXPECT_TRUE(firstFriend().canReceiveLuckyDice());
    // The recipients come as one text with commas; a is found in second place, behind an id that
    // is no friend.
    entries::gameRequestSuccess(1, 1, "z,a");
    const std::int64_t sentAt = Globals::secondNow();
    runFrames(2);
    EXPECT_THAT(serverHeard("CRLD"),
                testing::ElementsAre(DynamicValueMap{{"snid", 3}, {"snuid", "me"}, {"TL", "z,a"}}));
    EXPECT_EQ(server.players().find(recipient->id)->dice.size(), 1);

    // The frames run since may have moved the clock, so the step is measured from the sending. It
    // lands on exactly one day, which is still too early; one second more ends the wait.
    engine::clock().advance(std::chrono::seconds(sentAt + TimeUnits::ONE_DAY - Globals::secondNow()));
    EXPECT_FALSE(firstFriend().canReceiveLuckyDice());
    engine::clock().advance(std::chrono::seconds(1));
    EXPECT_TRUE(firstFriend().canReceiveLuckyDice());
}

TEST_F(Friends, TheInvitableOnesFollowTheirFileAndAreNeverForgotten)
{
    InvitableFriendCollector& collector = *InvitableFriendCollector::getInstance();
    // Fetched once and read after each load, so the collector has to refill this same list and not
    // replace it.
    const DynamicScrollList* list = collector.getInvitableFriendList();
    EXPECT_EQ(roster(list), "");
    announceFriends("ab", kInvitableFriendsFile);
    announceFriends("b", kInvitableFriendsFile);
    EXPECT_EQ(roster(list), "b");
    // The second file no longer names a, which takes it off the list but not out of what the
    // collector remembers.
    EXPECT_TRUE(collector.hasFriend("a"));
    EXPECT_FALSE(collector.hasFriend("c"));

    collector.addFriend("a", "Ann", "Oar", "Ann Oar");
    collector.addFriend("c", "Cy", "Keel", "Cy Keel");
    collector.writeToFile();
    collector.loadFriendsFromFile();
    // Of the two added, only c, which was new, comes back from the file; a was remembered already
    // and stays off the list.
    EXPECT_EQ(roster(list), "b c");
    EXPECT_EQ(dynamic_cast<FriendScrollData&>(*list->back()).getLastName(), "Keel");
}

} // namespace
} // namespace tavrun
