/*
 * Checks how the online states of friends follow the server's numbered updates, through real
 * connections of other players and through messages made up here. The roster shows each friend
 * with a digit for the state, the online ones first, and has to agree with the count kept beside
 * it. An update is applied only in sequence; after a gap the game asks for the whole status again.
 * Each applied update publishes one refresh event, which the fixture records.
 */
#include "Controllers/Social/StatusController.h"
#include "Core/Names/Events.h"
#include "Tests/Social/SocialTest.h"
#include "Tests/Support/Engine/SocketRecorder.h"

namespace tavrun {
namespace {

class Presence : public SocialTest {
protected:
    static StatusController& status() { return *StatusController::sharedController(); }

    /// Another player's device, which joins and says where it is.
    std::unique_ptr<support::SocketRecorder> comeOnline(const std::string& id, bool playing)
    {
        // The caller holds the connection: destroying the returned recorder takes that player
        // offline.
        auto line = std::make_unique<support::SocketRecorder>(server.socketUrl());
        // A socket takes a moment to open, and the messages below need it open.
        EXPECT_TRUE(runUntil([&] { return line->socket->isOpen(); }));
        line->socket->send(
            server::Message{"jo", "", {{"DD", "device-" + id}, {"snuid", id}, {"AT", id + "'s token"}}}.toFrame());
        line->socket->send(server::Message{"st", "GT", {{"IG", playing}}}.toFrame());
        runFrames(3);
        return line;
    }

    // A full update names everyone who is online, so friends it leaves out go offline; otherwise
    // they keep their state.
    void update(int sequence, DynamicValueMap presences, bool full = false)
    {
        serverSays({"st", "SU", {{"ST", std::move(presences)}, {"FL", full}}, sequence});
    }

    // Bound when the fixture is built, so events are recorded from before the test body starts,
    // and the list grows under this reference.
    const DynamicValueList& refreshes = record(Events::EVENT_FRIEND_STATUS_UPDATE);
};

TEST_F(Presence, FollowsOtherPlayersThroughTheServerAndAcrossAReconnection)
{
    const auto stranger = comeOnline("stranger", false);
    auto c = comeOnline("c", true);
    announceFriends("abc");
    (void)status();
    ASSERT_TRUE(signIn());
    runFor(6);
    EXPECT_EQ(roster(), "c2 a b");
    EXPECT_EQ(friends().getCountOnlineFriends(), 1) << "the server names the stranger too";

    const auto b = comeOnline("b", false);
    // Closes c's connection. The twelve seconds give the news time to arrive; c then moves behind
    // b but stays before a, as the offline friends keep their order.
    c.reset();
    runFor(12);
    EXPECT_EQ(roster(), "b1 c a");
    EXPECT_EQ(friends().getCountOnlineFriends(), 1);
    EXPECT_EQ(serverHeard("GT").size(), 4) << "one for each player";

    // The stop cuts the other devices off too, so after the restart nobody is online and the
    // states from before must be gone.
    server.stop();
    runFrames(3);
    ASSERT_EQ(server.start(), std::nullopt);
    runFor(3);
    EXPECT_EQ(roster(), "b c a");
    EXPECT_EQ(friends().getCountOnlineFriends(), 0);
}

TEST_F(Presence, AGapDropsTheUpdateAndAsksAgainUntilItIsAnswered)
{
    announceFriends("ab");
    // Joined as a guest, so that the server leaves the requests unanswered.
    storage().setSnuid("");
    ASSERT_TRUE(signIn());
    status().getStatus();
    storage().setSnuid("me");
    storage().setAccessToken("token");

    // Sets the sequence to 10. Then 11 follows on and is applied, while 13 skips 12 and is
    // dropped, so a stays offline and only one refresh is published.
    serverSays({"st", "SA", {}, 10});
    update(11, {{"b", "1|0|"}});
    update(13, {{"a", "1|0|"}});
    EXPECT_EQ(roster(), "b1 a");
    EXPECT_EQ(refreshes.size(), 1);
    runFor(11);
    // Asked three times within 11 seconds, each time with 11, the last sequence applied, and not
    // the 13 that was dropped.
    const DynamicValueMap request{{"AT", "token"}, {"snid", 3}, {"snuid", "me"}, {"SQ", 11}, {"IG", false}};
    EXPECT_EQ(serverHeard("GT"), std::vector(3, request));

    // The answer ends the repeating, and a further request right after it sends nothing, so the
    // total stays at 3.
    serverSays({"st", "SA", {}, 20});
    status().getStatus();
    runFor(11);
    EXPECT_EQ(serverHeard("GT").size(), 3);
}

TEST_F(Presence, AnUpdateBeforeTheFriendsFileFindsNothingToSort)
{
    (void)status();
    ASSERT_TRUE(signIn());
    update(1, {{"a", "1|0|"}}, true);
    // The refresh is published even though there is no list to sort, so listeners have to cope
    // with a null list.
    EXPECT_EQ(refreshes.size(), 1);
    EXPECT_EQ(friends().getFriendList(), nullptr);
    EXPECT_EQ(friends().getCountOnlineFriends(), 0);
    EXPECT_TRUE(serverHeard("GT").empty());
}

TEST_F(Presence, TheCountAgreesWithTheStatesAfterFullListsAndANewFile)
{
    storage().setSnuid("");
    announceFriends("abc");
    ASSERT_TRUE(signIn());
    // Joins states and count in one text, so that a count that drifts from the states shows at
    // once.
    const auto summary = [] { return roster() + " = " + std::to_string(friends().getCountOnlineFriends()); };

    update(1, {{"a", "1|0|"}, {"b", "1|0|"}});
    // Leaves out a, which goes offline, while b moves from 1 to 2 and must not be counted twice.
    update(2, {{"b", "2|0|"}, {"c", "1|0|"}}, true);
    EXPECT_EQ(summary(), "b2 c1 a = 2");
    // Empty and not full, so nothing changes; the same empty list marked as full takes everyone
    // offline.
    update(3, {});
    EXPECT_EQ(summary(), "b2 c1 a = 2");
    update(4, {}, true);
    EXPECT_EQ(summary(), "b c a = 0");
    update(5, {{"a", "1|0|"}, {"b", "0|0|"}});
    EXPECT_EQ(summary(), "a1 b c = 1");
    // A new file builds the friends anew, all offline, so the count has to go back to 0 with them.
    announceFriends("abc");
    EXPECT_EQ(summary(), "a b c = 0");
}

TEST_F(Presence, TheLobbyIsAnnouncedOnceTheServerCanBeReached)
{
    // Submitted with no connection yet. It has to be kept and then sent once, not once for each
    // attempt.
    status().submitStatusLobby();
    ASSERT_TRUE(signIn());
    EXPECT_TRUE(serverHeard("ST").empty());
    runFor(10);
    EXPECT_EQ(serverHeard("ST").size(), 1);
}

} // namespace
} // namespace tavrun
