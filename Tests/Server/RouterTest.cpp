/*
 * Drives the router with frames from clients that merely collect what is sent to them, and checks
 * who may open which record, which lines are closed and what is logged. The fixture's join also
 * takes the "JO" answer out, so heard() afterwards holds just what came later. A new record starts
 * with 200 coins, and the balances below count from there. Time moves when a test passes it, and
 * heartbeats and log summaries are looked for after router.update().
 */
#include "Tests/Server/RouterFixture.h"

namespace tavrun::server {
namespace {

using testing::IsSupersetOf;
using testing::Pair;
using testing::UnorderedElementsAre;

using RouterTest = RouterFixture;

TEST_F(RouterTest, ANewPlayerGetsAFreshRecordOnlyOnAsking)
{
    Client& client = join("phone");
    client.say("WH", R"({"coins":0})");
    EXPECT_THAT(client.heard(), IsEmpty());

    client.say("ug");
    // The whole text is compared, with its keys in sorted order, so a field added to the answer
    // must be added here too.
    EXPECT_THAT(
        client.heard(),
        ElementsAre(
            R"(us UR {"2GW":0,"4GW":0,"AV":"","CFV":{"APP":19783,"STR":1},"EXF":0,"EXR":0,"GP":0,"LDA":[],)"
            R"("LDR":[],"MB":0,"PUZ":"1","RCN":{"1":[100,500,2500,10000,50000,250000],)"
            R"("2":[100,500,2500,10000,50000,250000],"3":[100,500,2500,10000,50000,250000],)"
            R"("4":[100,500,2500,10000,50000,250000],"5":[100,500,2500,10000,50000,250000],)"
            R"("6":[100,500,2500,10000,50000,250000],"7":[100,500,2500,10000,50000,250000]},)"
            R"("TUGW":0,"WA":0,"WS":0,"chest":{"interval":14400,"next":0},)"
            R"("coins":200,"ftueStage":0,"id":"1","level":1,"name":"Guest1","payer":false,"potions":0,"xp":0})"));
}

TEST_F(RouterTest, NeitherLoggingInNorOutLosesProgress)
{
    // Ann's first login on the phone takes over the guest's record, and the phone keeps it after
    // logging out: 200 + 1 + 10 + 100 = 311. The tablet's guest has 200 + 1000 = 1200 by then; as
    // Ann already has a record, logging in there opens hers and leaves the guest's as it was.
    join("phone").say("MC", R"({"coins":1})");
    join("phone", "ann").say("MC", R"({"coins":10})");
    join("phone").say("MC", R"({"coins":100})");
    join("tablet").say("MC", R"({"coins":1000})");

    EXPECT_EQ(join("tablet", "ann").record()["coins"].asInt(), 311);
    EXPECT_EQ(join("tablet").record()["coins"].asInt(), 1200);
}

TEST_F(RouterTest, SomeoneElsesIdOpensNothing)
{
    Client& owner = join("phone");
    const std::string id = owner.record()["id"].asString();

    // A foreign id is tried both in the join and as the "pid" of a request. The thief plays a
    // record of its own either way, and the owner's stays at 200.
    Client& thief = join("other phone", "", id);
    thief.say("WH", R"({"coins":-90})");
    EXPECT_NE(thief.ask("ug", fmt::format(R"({{"pid":"{}"}})", id))["id"].asString(), id);

    EXPECT_THAT(owner.heard(), IsEmpty());
    EXPECT_EQ(owner.record()["coins"].asInt(), 200);
}

TEST_F(RouterTest, ASocialIdOpensOnlyWithTheAccessTokenThatFirstBroughtIt)
{
    const auto tryJoin = [&](std::string_view device, std::string_view token) {
        return RouterFixture::tryJoin(device, "ann", token);
    };
    EXPECT_THAT(tryJoin("phone", "ann's token"), ElementsAre("JO"));
    clients.back().say("MC", R"({"coins":50})");
    EXPECT_THAT(tryJoin("thief", "a guess"), IsEmpty());
    EXPECT_THAT(tryJoin("thief", ""), IsEmpty());
    // The refused line is now the last of the clients. What it says must not reach Ann's record,
    // which stays at 200 + 50.
    clients.back().say("MC", R"({"coins":-250})");
    EXPECT_THAT(tryJoin("tablet", "ann's token"), ElementsAre("JO"));
    EXPECT_EQ(clients.back().record()["coins"].asInt(), 250);

    // A device that already plays as Ann logs in again with the new token that the social network gave it, and from
    // then on only that one opens her record elsewhere.
    EXPECT_THAT(tryJoin("phone", "ann's next token"), ElementsAre("JO"));
    EXPECT_THAT(tryJoin("thief", "ann's token"), IsEmpty());
    EXPECT_THAT(tryJoin("laptop", "ann's next token"), ElementsAre("JO"));
    EXPECT_THAT(log.lines, Each(Not(HasSubstr("ann's token"))));
}

/// Social ids are shown to other players, in seat maps, presence and invitations, so one that comes without its token
/// must open nothing, and must not be bound to the lack of one either.
TEST_F(RouterTest, ASocialIdIsNeitherBoundToNorOpenedByAMissingToken)
{
    // Were the id bound to the empty token here, the owner's join on the next line would be
    // refused.
    EXPECT_THAT(tryJoin("thief", "ann", ""), IsEmpty());
    Client& owner = join("phone", "ann");
    owner.say("MC", R"({"coins":50})");

    // The phone already plays as Ann, and even there a login without her token is refused, once
    // with an empty "AT" and once with none at all.
    for (const char* device : {"thief", "phone"}) {
        EXPECT_THAT(tryJoin(device, "ann", ""), IsEmpty()) << device;
        Client& client = clients.emplace_back(router);
        router.receive(client, frame("jo", "", fmt::format(R"({{"DD":"{}","snuid":"ann"}})", device)));
        EXPECT_THAT(client.heard(), IsEmpty()) << device;
    }
    EXPECT_FALSE(owner.closed);
    EXPECT_THAT(owner.heard(), IsEmpty());
    EXPECT_EQ(owner.record()["coins"].asInt(), 250);
    EXPECT_THAT(tryJoin("tablet", "ann", tokenOf("ann")), ElementsAre("JO"));
}

TEST_F(RouterTest, NothingIsAnsweredWithoutASoundJoin)
{
    for (const char* payload : {"{}", R"({"DD":""})", R"({"DD":7})", R"({"DD":"phone","snuid":7})", R"({"UI":"1"})"}) {
        Client client(router);
        client.say("", payload, "jo");
        client.say("ug");
        client.say("GT", "{}", "st");
        EXPECT_THAT(client.heard(), IsEmpty()) << payload;
    }
    // The first record made gets id 1, so its absence shows that none of the payloads created a
    // player.
    EXPECT_EQ(players.find(1), std::nullopt);
}

TEST_F(RouterTest, AnotherDeviceTakesOverButAReconnectionDoesNot)
{
    Client& first = join("phone", "ann");
    Client& reconnected = join("phone", "ann");
    EXPECT_THAT(first.heard(), IsEmpty());

    Client& tablet = join("tablet", "ann");
    // The phone's reconnection sent its first line nothing, but the tablet closes both. What they
    // send afterwards, be it a loss of 90 coins or a new join, has no effect: "cr" comes once and
    // the record keeps its 200.
    for (Client* older : {&first, &reconnected}) {
        older->say("WH", R"({"coins":-90})");
        router.receive(*older, joinFrame("phone", "ann"));
        EXPECT_THAT(older->heard(), ElementsAre("cr"));
        EXPECT_TRUE(older->closed);
    }
    EXPECT_EQ(tablet.record()["coins"].asInt(), 200);
}

TEST_F(RouterTest, DroppedFramesAreCountedInOneLineAMinute)
{
    Client& client = join("phone");
    log.lines.clear();
    for (int junk = 0; junk < 1000; ++junk) {
        router.receive(client, "not an envelope");
    }
    router.update();
    for (int junk = 0; junk < 10; ++junk) {
        router.receive(client, "not an envelope");
    }
    router.update();
    time.pass(61);
    router.update();
    EXPECT_THAT(log.lines, ElementsAre(HasSubstr("dropped 1000 frames"), HasSubstr("dropped 10 frames")));
}

TEST_F(RouterTest, RefusedMessagesAreCountedByKindInOneLineAMinute)
{
    Client& client = join("phone");
    Client stranger(router);
    log.lines.clear();
    const auto refuse = [&](int times) {
        for (int refused = 0; refused < times; ++refused) {
            client.say("WH", R"({"coins":"12"})");
            client.say("CD", R"({"coins":5000})");
            router.receive(stranger, joinFrame(""));
        }
        router.update();
    };
    refuse(1000);
    refuse(10);
    // Each kind has a line of its own, written on the first update. There are still three after
    // the second round, because its 10 refusals are held back until the minute is over.
    EXPECT_THAT(log.lines,
                UnorderedElementsAre(HasSubstr(R"(refused 1000 "WH" messages)"),
                                     HasSubstr(R"(refused 1000 "CD" messages)"), HasSubstr("dropped 1000 joins")));
    time.pass(61);
    router.update();
    EXPECT_EQ(log.lines.size(), 6U);
    EXPECT_THAT(log.lines,
                IsSupersetOf({HasSubstr(R"(refused 10 "WH" messages)"), HasSubstr(R"(refused 10 "CD" messages)"),
                              HasSubstr("dropped 10 joins")}));
}

TEST_F(RouterTest, WhatIsCountedButNotYetLoggedIsLoggedAtTheEnd)
{
    log.lines.clear();
    {
        Refusals refusals;
        for (int count : {1, 2}) {
            for (int refused = 0; refused < count; ++refused) {
                refusals.count("dropped {} frames that were no envelope");
            }
            refusals.summarise();
        }
        // The first round was logged at once, while the 2 frames of the second are still held when
        // the scope ends; the destructor logs them.
        EXPECT_EQ(log.lines.size(), 1U);
    }
    EXPECT_THAT(log.lines, ElementsAre(HasSubstr("dropped 1 frames"), HasSubstr("dropped 2 frames")));
}

TEST_F(RouterTest, HeartbeatsFollowTheClock)
{
    Client& client = join("phone");
    for (int second = 0; second < 14; ++second) {
        time.pass(1);
        router.update();
    }
    // Heartbeats come every 5 seconds, here at 5 and 10; the third would be due at 15.
    EXPECT_THAT(client.heard(), ElementsAre("hb", "hb"));
}

TEST_F(RouterTest, ALineHearsItsHeartbeatsAnIntervalAfterItsJoinAndNotAfterItIsGone)
{
    Client& steady = join("phone");
    time.pass(2);
    router.update();
    Client& late = join("tablet");
    time.pass(1);
    router.update();
    // A join again counts the interval from itself.
    router.receive(steady, joinFrame("phone"));
    Client& gone = join("watch");
    router.forget(gone);
    Client& refused = join("laptop", "ann");
    join("desk", "ann");
    EXPECT_THAT(refused.heard(), ElementsAre("cr"));

    std::vector<std::pair<int, Client*>> heartbeats;
    for (int second = 4; second <= 14; ++second) {
        time.pass(1);
        router.update();
        for (Client* client : {&steady, &late, &gone, &refused}) {
            for (const std::string& heard : client->heard()) {
                if (heard == "hb") {
                    heartbeats.emplace_back(second, client);
                }
            }
        }
    }
    // The late line joined at 2 and hears at 7 and 12. The steady one joined again at 3, so it
    // hears at 8 and 13 instead of 5 and 10. The forgotten line and the one whose player moved to
    // another device hear none.
    EXPECT_THAT(heartbeats, ElementsAre(Pair(7, &late), Pair(8, &steady), Pair(12, &late), Pair(13, &steady)));
}

TEST_F(RouterTest, PresenceUpdatesAreNumberedWithoutAGap)
{
    Client& ann = join("a", "ann");
    Client& bob = join("b", "bob");
    Client& guest = join("c");

    bob.say("ST", "{}", "st");
    guest.say("GT", R"({"snuid":"mallory"})", "st");
    ann.say("GT", R"({"SQ":0,"IG":false})", "st");
    bob.say("GT", R"({"SQ":0,"IG":true})", "st");
    router.forget(bob);
    ann.say("GT", R"({"SQ":3,"IG":false})", "st");

    // Each "GT" of Ann's brings an "SA" and a full list, marked "FL". In between, Bob's own "GT"
    // with "IG" true turns his entry from 1 to 2, and forgetting him turns it to 0. Her second
    // request gets the full list anew, but the numbers go on with 5 and do not start again at 1.
    EXPECT_THAT(ann.heard(),
                ElementsAre("st SA #1", R"(st SU #2 {"FL":true,"ST":{"bob":"1|0|"}})",
                            R"(st SU #3 {"ST":{"bob":"2|0|"}})", R"(st SU #4 {"ST":{"bob":"0|0|"}})", "st SA #5",
                            R"(st SU #6 {"FL":true,"ST":{}})"));
    EXPECT_THAT(bob.heard(), ElementsAre("st SA #1", R"(st SU #2 {"FL":true,"ST":{"ann":"1|0|"}})"));
    // A guest has no social id to be present under, and the one that it claims in the payload does
    // not count.
    EXPECT_THAT(guest.heard(), IsEmpty());
}

} // namespace
} // namespace tavrun::server
