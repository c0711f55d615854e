#include "Tests/Server/RouterFixture.h"

#include <set>

namespace tavrun::server {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto kLudoForTwo = R"({"PI":{"PT":3,"NM":"Ann","UI":"999","snuid":"forged"},
    "CF":{"PP":2,"CS":100,"GT":0,"GM":1,"RT":1,"RM":0}})";

/// The messages of the router "ga" that have come, parsed.
std::vector<Message> matchMessages(RouterFixture::Client& client)
{
    std::vector<Message> messages;
    for (const std::string& frame : std::exchange(client.frames, {})) {
        if (Message message = Message::fromFrame(frame).value(); message.route == "ga") {
            messages.push_back(std::move(message));
        }
    }
    return messages;
}

std::string typesOf(const std::vector<Message>& messages)
{
    std::string types;
    for (const Message& message : messages) {
        types += (types.empty() ? "" : " ") + message.type;
    }
    return types;
}

struct MatchRouteTest : RouterFixture {
    void pass(double seconds)
    {
        for (double passed = 0; passed < seconds; passed += 0.1) {
            time.pass(0.1);
            router.update();
        }
    }

    DynamicValueMap joinAlone(Client& client, std::string_view request = kLudoForTwo)
    {
        client.say("RJ", request, "ga");
        const std::vector<Message> answers = matchMessages(client);
        EXPECT_EQ(typesOf(answers), "RJA");
        return answers.empty() ? DynamicValueMap{} : answers.front().payload;
    }
};

TEST_F(MatchRouteTest, APlayerAloneGetsARoomThatComputersFill)
{
    Client& ann = join("phone", "ann");
    const std::string id = ann.record()["id"].asString();
    ann.say("RJ", kLudoForTwo, "ga");
    const std::vector<Message> answers = matchMessages(ann);
    ASSERT_EQ(typesOf(answers), "RJA");
    const Message& room = answers.front();
    EXPECT_EQ(room.sequence, 1);
    EXPECT_EQ(room.payload["SI"].asInt(), 0);
    EXPECT_EQ(room.payload["CF"].asValueMap(),
              (DynamicValueMap{{"PP", 2}, {"CS", 100}, {"GT", 0}, {"MO", 1}, {"RT", 1}, {"RM", 0}}));
    EXPECT_GT(room.payload["MT"].asInt(), 9);
    EXPECT_GE(room.payload["MTM"].asInt(), 1);
    EXPECT_EQ(room.payload["RI"].asString().size(), 7U);
    EXPECT_EQ(room.payload["RL"].asValueVector().size(), 3U);
    // The ids of the seat map are the server's: the record's id, and the social id that the line joined with.
    const DynamicValueMap& own = room.payload["PL"]["0"].asValueMap();
    EXPECT_EQ(own.at("UI").asString(), id);
    EXPECT_EQ(own.at("snuid").asString(), "ann");
    EXPECT_EQ(own.at("NM").asString(), "Ann");
    EXPECT_EQ(own.at("PT").asInt(), 2);

    pass(9);
    const std::vector<Message> later = matchMessages(ann);
    ASSERT_EQ(typesOf(later), "UJ");
    EXPECT_EQ(later.front().sequence, 2);
    const DynamicValueMap& computer = later.front().payload["PI"].asValueMap();
    EXPECT_EQ(computer.at("IN").asInt(), 2);
    EXPECT_EQ(computer.at("PT").asInt(), 2);
    EXPECT_NE(computer.at("UI").asString(), id);
    EXPECT_FALSE(computer.at("UI").asString().empty());

    // The stake is booked when the table is full, as the game charges it once the countdown is over.
    EXPECT_EQ(ann.record()["coins"].asInt(), 100);
}

TEST_F(MatchRouteTest, SeatsFollowTheTablesOrderAndEveryoneHearsOfTheOthersOnce)
{
    struct Case {
        int players;
        std::vector<int> seats;
    };
    for (const Case& table : {Case{2, {0, 2}}, Case{3, {0, 1, 2}}, Case{4, {0, 1, 2, 3}}}) {
        const std::string request =
            fmt::format(R"({{"PI":{{"NM":"x"}},"CF":{{"PP":{},"CS":0,"GT":3,"RT":1}}}})", table.players);
        std::vector<Client*> people;
        std::vector<int> seats;
        for (int person = 0; person < table.players; ++person) {
            Client& client = join(fmt::format("device{}-{}", table.players, person));
            seats.push_back(joinAlone(client, request)["SI"].asInt());
            people.push_back(&client);
        }
        EXPECT_EQ(seats, table.seats) << table.players;
        std::set<std::string> ids;
        for (Client* client : people) {
            const std::vector<Message> heard = matchMessages(*client);
            for (const Message& message : heard) {
                EXPECT_EQ(message.type, "UJ");
                ids.insert(message.payload["PI"]["UI"].asString());
            }
        }
        EXPECT_EQ(ids.size(), static_cast<std::size_t>(table.players - 1)) << table.players;
        for (Client* client : people) {
            client->say("LG", "{}", "ga");
        }
    }
}

TEST_F(MatchRouteTest, RefusalsSayWhy)
{
    Client& poor = join("phone");
    struct Case {
        std::string_view type;
        std::string payload;
        std::string answer;
    };
    const Case cases[] = {
        {"RJ", R"({"PI":{},"CF":{"PP":2,"CS":500,"GT":0,"RT":1}})", R"(ga RJA {"CO":200,"CS":500,"ER":2})"},
        {"RJ", R"({"PI":{},"RI":"NOTHERE"})", R"(ga RJA {"ER":6,"MG":"There is no table with that code."})"},
        {"RJ", R"({"PI":{},"RI":"../../x"})", R"(ga RJA {"ER":6,"MG":"There is no table with that code."})"},
        {"RJ", R"({"PI":{},"CF":{"PP":5,"CS":0,"GT":0,"RT":1}})",
         R"(ga RJA {"ER":6,"MG":"That match cannot be played."})"},
        {"RJ", R"({"PI":{},"CF":{"PP":2,"CS":0,"GT":7,"RT":1}})",
         R"(ga RJA {"ER":6,"MG":"That match cannot be played."})"},
        {"TRJ", R"({"PI":{},"RI":"NOTHERE"})", R"(ga TRA {"ER":6,"MG":"There is no table with that code."})"},
        {"RE", "{}", R"(ga REA {"ER":"This match is no longer played."})"},
    };
    for (const Case& refused : cases) {
        poor.say(refused.type, refused.payload, "ga");
        EXPECT_THAT(poor.heard(), ElementsAre(refused.answer)) << refused.payload;
    }
}

TEST_F(MatchRouteTest, APrivateTableIsJoinedByItsCodeAndStartedByForce)
{
    Client& host = join("phone");
    host.say("RC", R"({"PI":{"NM":"Host"},"CF":{"PP":4,"CS":0,"GT":0,"GM":3,"RT":1}})", "ga");
    const std::vector<Message> created = matchMessages(host);
    ASSERT_EQ(typesOf(created), "RJA");
    const std::string code = created.front().payload["RI"].asString();
    EXPECT_EQ(created.front().payload["CF"]["MO"].asInt(), 3);

    // Nobody else comes to a private table, however long it waits.
    pass(30);
    EXPECT_THAT(matchMessages(host), IsEmpty());

    Client& guest = join("tablet");
    const DynamicValueMap room = joinAlone(guest, fmt::format(R"({{"PI":{{"NM":"Guest"}},"RI":"{}"}})", code));
    EXPECT_EQ(room["SI"].asInt(), 1);
    EXPECT_EQ(typesOf(matchMessages(host)), "UJ");

    // Three seats stay empty for a table of two, so the guest moves to the seat across.
    guest.say("FS", "{}", "ga");
    EXPECT_THAT(matchMessages(host), IsEmpty());
    host.say("FS", "{}", "ga");
    for (Client* client : {&host, &guest}) {
        const std::vector<Message> started = matchMessages(*client);
        ASSERT_EQ(typesOf(started), "FS");
        EXPECT_EQ(started.front().payload["PP"].asInt(), 2);
        EXPECT_EQ(started.front().payload["PL"].asValueMap().size(), 1U);
        EXPECT_EQ(started.front().payload["PL"].asValueMap().begin()->second.asInt(), 2);
    }
    Client& late = join("laptop");
    late.say("RJ", fmt::format(R"({{"PI":{{}},"RI":"{}"}})", code), "ga");
    EXPECT_THAT(late.heard(), ElementsAre(R"(ga RJA {"ER":3})"));
}

TEST_F(MatchRouteTest, ChatTauntsAndCardsNameTheSpeakersSeat)
{
    Client& ann = join("phone", "ann");
    Client& bob = join("tablet", "bob");
    joinAlone(ann);
    joinAlone(bob);
    matchMessages(ann);

    ann.say("GM", R"({"MG":"hello","IN":3})", "ga");
    ann.say("TA", R"({"IN":3,"TY":1,"ID":4})", "ga");
    EXPECT_THAT(matchMessages(ann), IsEmpty());
    const std::vector<Message> heard = matchMessages(bob);
    ASSERT_EQ(typesOf(heard), "GM TA");
    EXPECT_EQ(heard[0].payload, (DynamicValueMap{{"IN", 0}, {"MG", "hello"}}));
    EXPECT_EQ(heard[1].payload, (DynamicValueMap{{"IN", 0}, {"TY", 1}, {"ID", 4}}));

    bob.say("PI", fmt::format(R"({{"UI":"{}"}})", ann.record()["id"].asString()), "ga");
    const std::vector<Message> card = matchMessages(bob);
    ASSERT_EQ(typesOf(card), "PI");
    for (const char* key : {"UI", "CO", "WA", "XP", "GP", "2GW", "4GW", "TUGW", "WS"}) {
        EXPECT_TRUE(card.front().payload.contains(key)) << key;
    }
}

TEST_F(MatchRouteTest, AnInvitationReachesTheFriendsWhoAreOnline)
{
    Client& ann = join("phone", "ann");
    Client& bob = join("tablet", "bob");
    Client& cat = join("laptop", "cat");
    const std::string code = joinAlone(ann)["RI"].asString();
    ann.say("IV", fmt::format(R"({{"RI":"{}","snuid":"bob,nobody,,ann"}})", code), "ga");
    EXPECT_THAT(cat.heard(), IsEmpty());
    const std::vector<Message> invitations = matchMessages(bob);
    ASSERT_EQ(typesOf(invitations), "IV");
    const DynamicValueMap& invitation = invitations.front().payload;
    EXPECT_EQ(invitation.at("RI").asString(), code);
    EXPECT_EQ(invitation.at("fsnuid").asString(), "ann");
    for (const char* key : {"NM", "RT", "RM", "GM", "CS"}) {
        EXPECT_TRUE(invitation.contains(key)) << key;
    }
    EXPECT_THAT(matchMessages(ann), IsEmpty());
}

} // namespace
} // namespace tavrun::server

namespace tavrun::server {
namespace {

struct MatchTimeTest : MatchRouteTest {
    /// Ann alone at a table of two, until the computer has come and the first turn, hers, has begun.
    Client& seatAnn()
    {
        Client& ann = join("phone", "ann");
        joinAlone(ann);
        pass(9 + 1.3);
        EXPECT_EQ(typesOf(matchMessages(ann)), "UJ");
        return ann;
    }
};

TEST_F(MatchTimeTest, AReconnectionBringsTheWholeRoomAndCountsFromOne)
{
    Client& ann = seatAnn();
    // A new line of hers hears nothing of the match until it asks.
    Client& again = join("phone", "ann");
    pass(1);
    EXPECT_THAT(matchMessages(again), IsEmpty());
    again.say("RE", "{}", "ga");
    const std::vector<Message> answer = matchMessages(again);
    ASSERT_EQ(typesOf(answer), "REA");
    const DynamicValueMap& room = answer.front().payload;
    EXPECT_EQ(answer.front().sequence, 1);
    EXPECT_EQ(room.at("RS").asInt(), 3);
    EXPECT_EQ(room.at("CI").asInt(), 0);
    EXPECT_EQ(room.at("PS").asInt(), 1);
    EXPECT_TRUE(room.at("TI")["DA"].asBool());
    EXPECT_EQ(room.at("TI")["DR"].asValueVector().size(), 0U);
    EXPECT_GT(room.at("TI")["TL"].asInt(), 9);
    EXPECT_EQ(room.at("PL").asValueMap().size(), 2U);
    EXPECT_TRUE(room.contains("RL"));
    EXPECT_THAT(matchMessages(ann), IsEmpty());
}

TEST_F(MatchTimeTest, AMissedTurnHandsTheSeatToTheServerAndASecondRemovesIt)
{
    Client& ann = seatAnn();
    pass(20 + 7);
    const std::vector<Message> missed = matchMessages(ann);
    ASSERT_GE(missed.size(), 2U);
    EXPECT_EQ(missed[0].type, "NT");
    EXPECT_EQ(missed[0].payload["TU"].asInt(), 0);
    EXPECT_EQ(missed[0].payload["IN"].asInt(), 2);
    EXPECT_EQ(missed[1].type, "CB");

    // The server plays her seat from then on, and tells her game of each roll; that turn counts as missed too.
    std::string types = typesOf(missed);
    for (int second = 0; second < 300 && types.find("LF") == std::string::npos; ++second) {
        pass(1);
        const std::string more = typesOf(matchMessages(ann));
        types += more.empty() ? "" : " " + more;
    }
    EXPECT_THAT(types, testing::HasSubstr("DR"));
    EXPECT_THAT(types, testing::HasSubstr("LF"));
    EXPECT_THAT(types, testing::HasSubstr("GO"));
    EXPECT_EQ(ann.record()["coins"].asInt(), 100);

    ann.say("RE", "{}", "ga");
    const std::vector<Message> result = matchMessages(ann);
    ASSERT_EQ(typesOf(result), "REA");
    EXPECT_EQ(result.front().payload["RS"].asInt(), 5);
    EXPECT_EQ(result.front().payload["GO"]["RK"]["1"]["IN"].asInt(), 2);
}

TEST_F(MatchTimeTest, WhatTheRulesRefuseIsAnsweredWithTheRoomAndRelayedToNobody)
{
    Client& ann = seatAnn();
    for (const char* refused : {R"({"TK":1,"NM":6,"PI":0,"SP":0})", R"({"TK":9,"NM":1,"PI":0,"SP":0})"}) {
        ann.say("TM", refused, "ga");
        EXPECT_EQ(typesOf(matchMessages(ann)), "REA") << refused;
    }
    // No gems, no undo.
    ann.say("UDR", "{}", "ga");
    EXPECT_EQ(typesOf(matchMessages(ann)), "REA");
    ann.say("LG", "{}", "ga");
    EXPECT_EQ(typesOf(matchMessages(ann)), "");
    // The result stays for a minute, for whoever comes back to see it.
    pass(1);
    EXPECT_EQ(router.matches().tableCount(), 1U);
    pass(60);
    EXPECT_EQ(router.matches().tableCount(), 0U);
    EXPECT_EQ(ann.record()["coins"].asInt(), 100);
}

} // namespace
} // namespace tavrun::server

namespace tavrun::server {
namespace {

TEST_F(MatchRouteTest, ATableThatPeopleFillStartsAtOnceAndTheFirstRollMayComeEarly)
{
    Client& ann = join("phone", "ann");
    Client& bob = join("tablet", "bob");
    const std::vector<int> dice{joinAlone(ann)["RL"].asValueVector()[0].asInt()};
    const DynamicValueMap room = joinAlone(bob);
    EXPECT_EQ(room["RS"].asInt(), 2);
    EXPECT_EQ(room["CI"].asInt(), 0);
    matchMessages(ann);

    // Ann's game ends its countdown a little before the server does.
    pass(0.5);
    ann.say("PR", "{}", "ga");
    const std::vector<Message> roll = matchMessages(bob);
    ASSERT_FALSE(roll.empty());
    EXPECT_EQ(roll.front().type, "DR");
    EXPECT_EQ(roll.front().payload, (DynamicValueMap{{"IN", 0}, {"NM", dice.front()}}));
    EXPECT_EQ(ann.record()["coins"].asInt(), 100);
}

} // namespace
} // namespace tavrun::server

namespace tavrun::server {
namespace {

TEST_F(MatchRouteTest, PartnersMeetByTheTeamsCodeAndSitAcross)
{
    Client& ann = join("phone", "ann");
    Client& bob = join("tablet", "bob");
    ann.say("TRJ", R"({"PI":{},"CF":{"PP":4,"CS":10,"GT":0,"GM":1,"RT":1,"RM":1}})", "ga");
    const std::vector<Message> opened = matchMessages(ann);
    ASSERT_EQ(typesOf(opened), "TRA RJA");
    EXPECT_EQ(opened[0].sequence, 0);
    EXPECT_EQ(opened[1].sequence, 1);
    const std::string code = opened[0].payload["RI"].asString();
    EXPECT_EQ(opened[1].payload["RI"].asString(), code);
    EXPECT_EQ(opened[1].payload["CF"]["RM"].asInt(), 1);

    // A team's code is no private table's, nor the other way round.
    bob.say("RJ", fmt::format(R"({{"PI":{{}},"RI":"{}"}})", code), "ga");
    EXPECT_THAT(bob.heard(), ElementsAre(R"(ga RJA {"ER":6,"MG":"There is no table with that code."})"));
    bob.say("TRJ", fmt::format(R"({{"PI":{{}},"RI":"{}"}})", code), "ga");
    const std::vector<Message> joined = matchMessages(bob);
    ASSERT_EQ(typesOf(joined), "TRA RJA");
    EXPECT_EQ(joined[1].payload["SI"].asInt(), 2);

    pass(9);
    std::vector<int> seats;
    for (const Message& message : matchMessages(ann)) {
        if (message.type == "UJ") {
            seats.push_back(message.payload["PI"]["IN"].asInt());
        }
    }
    EXPECT_THAT(seats, ElementsAre(2, 1, 3));

    // A team without one of its players has lost: the other team takes the first two ranks.
    bob.say("LG", "{}", "ga");
    const std::vector<Message> end = matchMessages(ann);
    ASSERT_FALSE(end.empty());
    EXPECT_EQ(end.back().type, "GO");
    const DynamicValueMap& ranks = end.back().payload["RK"].asValueMap();
    EXPECT_EQ(ranks.at("1")["IN"].asInt() % 2, 1);
    EXPECT_EQ(ranks.at("2")["IN"].asInt() % 2, 1);
    EXPECT_EQ(ranks.at("1")["CO"].asInt(), 20);
    EXPECT_EQ(ranks.at("2")["CO"].asInt(), 20);
}

} // namespace
} // namespace tavrun::server
