#include "Tests/Server/RouterFixture.h"

#include <functional>
#include <set>

namespace tavrun::server {
namespace {

using testing::Contains;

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

    /// Ann, of the device "phone", is given 10 gems and sits down with Bob at a table of two, and the first turn, hers,
    /// begins. Answers the rooms that they were given.
    std::pair<DynamicValueMap, DynamicValueMap> seatAnnWithGemsAndBob(Client& ann, Client& bob)
    {
        PlayerRecord record = players.identify("phone", "ann").value();
        record.gems = 10;
        EXPECT_TRUE(players.save(record));
        std::pair rooms{joinAlone(ann), joinAlone(bob)};
        pass(1.3);
        matchMessages(ann);
        matchMessages(bob);
        return rooms;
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
    ASSERT_EQ(typesOf(later), "UJ GS");
    EXPECT_EQ(later.front().sequence, 2);
    EXPECT_EQ(later.back().payload, (DynamicValueMap{{"FM", false}}));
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
            fmt::format(R"({{"PI":{{"NM":"x"}},"CF":{{"PP":{},"CS":100,"GT":3,"RT":1}}}})", table.players);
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
            // Those who waited hear that the match begins; the last one has it in the room.
            EXPECT_EQ(typesOf(heard).ends_with("GS"), client != people.back()) << typesOf(heard);
            for (const Message& message : heard) {
                if (message.type == "UJ") {
                    ids.insert(message.payload["PI"]["UI"].asString());
                }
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
        {"RJ", R"({"PI":{},"CF":{"PP":5,"CS":100,"GT":0,"RT":1}})",
         R"(ga RJA {"ER":6,"MG":"That match cannot be played."})"},
        {"RJ", R"({"PI":{},"CF":{"PP":2,"CS":100,"GT":7,"RT":1}})",
         R"(ga RJA {"ER":6,"MG":"That match cannot be played."})"},
        {"TRJ", R"({"PI":{},"RI":"NOTHERE"})", R"(ga TRA {"ER":6,"MG":"There is no table with that code."})"},
        {"TRJ", R"({"PI":{},"CF":{"PP":4,"CS":500,"GT":0,"RT":1,"RM":1}})", R"(ga TRA {"CO":200,"CS":500,"ER":2})"},
        {"TRJ", R"({"PI":{},"CF":{"PP":4,"CS":100,"GT":0,"RT":1,"RM":0}})",
         R"(ga TRA {"ER":6,"MG":"That match cannot be played."})"},
        // Teams come through a team room, or sit at a private table.
        {"RJ", R"({"PI":{},"CF":{"PP":4,"CS":100,"GT":0,"RT":1,"RM":1}})",
         R"(ga RJA {"ER":6,"MG":"That match cannot be played."})"},
        // A table takes only the fees of the lobby's rooms, which the user record names for every room type.
        {"RJ", R"({"PI":{},"CF":{"PP":2,"CS":0,"GT":0,"RT":1}})",
         R"(ga RJA {"ER":6,"MG":"That match cannot be played."})"},
        {"RJ", R"({"PI":{},"CF":{"PP":2,"CS":150,"GT":3,"RT":7}})",
         R"(ga RJA {"ER":6,"MG":"That match cannot be played."})"},
        {"TRJ", R"({"PI":{},"CF":{"PP":4,"CS":10,"GT":0,"RT":1,"RM":1}})",
         R"(ga TRA {"ER":6,"MG":"That match cannot be played."})"},
        {"RC", R"({"PI":{},"CF":{"PP":4,"CS":0,"GT":0,"GM":3,"RT":1}})",
         R"(ga RJA {"ER":6,"MG":"That match cannot be played."})"},
        {"RC", R"({"PI":{},"CF":{"PP":4,"CS":-100,"GT":0,"GM":3,"RT":1}})",
         R"(ga RJA {"ER":6,"MG":"That match cannot be played."})"},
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
    host.say("RC", R"({"PI":{"NM":"Host"},"CF":{"PP":4,"CS":100,"GT":0,"GM":3,"RT":1}})", "ga");
    const std::vector<Message> created = matchMessages(host);
    ASSERT_EQ(typesOf(created), "RJA");
    const std::string code = created.front().payload["RI"].asString();
    EXPECT_EQ(created.front().payload["CF"]["MO"].asInt(), 3);

    // Nobody else comes to a private table, however long it waits.
    pass(30);
    EXPECT_THAT(matchMessages(host), IsEmpty());

    Client& guest = join("tablet");
    const DynamicValueMap room = joinAlone(guest, fmt::format(R"({{"PI":{{"NM":"Guest"}},"RI":"{}"}})", code));
    // The first guest sits across from the host, where a table of two has its second seat: started now, nobody moves,
    // and every seat keeps its colour from the wait into the match.
    EXPECT_EQ(room["SI"].asInt(), 2);
    EXPECT_EQ(typesOf(matchMessages(host)), "UJ");

    guest.say("FS", "{}", "ga");
    EXPECT_THAT(matchMessages(host), IsEmpty());
    host.say("FS", "{}", "ga");
    for (Client* client : {&host, &guest}) {
        const std::vector<Message> started = matchMessages(*client);
        ASSERT_EQ(typesOf(started), "FS GS");
        EXPECT_EQ(started.front().payload["PP"].asInt(), 2);
        EXPECT_THAT(started.front().payload["PL"].asValueMap(), IsEmpty());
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

    // The game's chat box holds 100 characters, of up to four bytes each; a line that holds U+0000 is no text.
    std::string longest;
    for (int letter = 0; letter < 100; ++letter) {
        longest += "\xf0\x9f\x98\x80";
    }
    for (const std::string& line : {std::string(R"(A\u0000B)"), longest + "x", longest}) {
        ann.say("GM", fmt::format(R"({{"MG":"{}"}})", line), "ga");
    }
    const std::vector<Message> chat = matchMessages(bob);
    ASSERT_EQ(typesOf(chat), "GM");
    EXPECT_EQ(chat.front().payload["MG"].asString(), longest);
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

struct MatchTimeTest : MatchRouteTest {
    /// Ann alone at a table of two, until the computer has come and the first turn, hers, has begun.
    Client& seatAnn() { return seatAlone(join("phone", "ann")); }
    Client& seatAlone(Client& ann)
    {
        joinAlone(ann);
        pass(9 + 1.3);
        EXPECT_EQ(typesOf(matchMessages(ann)), "UJ GS");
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

/// The stake is taken when the table is full, and only the match's end, for the player, settles it: a server that stops
/// or crashes before then gives it back, once.
TEST_F(MatchTimeTest, AStakeComesBackOnceWhenItsMatchIsDroppedWithoutAResult)
{
    const auto reopened = [&](std::string_view device) {
        PlayerStore store;
        EXPECT_TRUE(store.open(folder.path() / "players.db"));
        return store.identify(device).value().coins;
    };
    // Leaving counts as a match played and lost, which keeps the stake.
    Client& leaver = seatAlone(join("leaver"));
    leaver.say("LG", "{}", "ga");
    EXPECT_EQ(reopened("leaver"), 100);

    // A server that stops gives back the stakes of its matches under way.
    {
        Router stopping{players, configuration, 1};
        Client& guest = clients.emplace_back(stopping);
        stopping.receive(guest, joinFrame("stopped"));
        guest.say("RJ", kLudoForTwo, "ga");
        for (int tenth = 0; tenth < 100; ++tenth) {
            time.pass(0.1);
            stopping.update();
        }
        EXPECT_EQ(guest.record()["coins"].asInt(), 100);
    }
    EXPECT_EQ(reopened("stopped"), 200);
    EXPECT_EQ(reopened("stopped"), 200);

    // A crash leaves the store as it was, unclosed, and the next start gives the stake back.
    EXPECT_EQ(seatAlone(join("crashed")).record()["coins"].asInt(), 100);
    EXPECT_EQ(reopened("crashed"), 200);
    EXPECT_EQ(reopened("crashed"), 200);
}

/// A person's turn is counted from its start, without the time that the games spend showing its rolls and moves, as
/// the ring on the board counts it: a roll late in the turn that earns another does not bring a whole new turn's time.
TEST_F(MatchTimeTest, ARollThatEarnsAnotherLeavesOnlyWhatIsLeftOfTheTurn)
{
    constexpr int kTurnSeconds = 20;
    constexpr int kWaited = 12;
    // Ludo hands a token out of the yard, and another roll, for a six: a player leaves each room whose first roll
    // is not one.
    Client* ann = nullptr;
    for (int attempt = 0; attempt < 50 && ann == nullptr; ++attempt) {
        Client& player = join(fmt::format("phone{}", attempt), fmt::format("ann{}", attempt));
        if (joinAlone(player)["RL"].asValueVector().at(0).asInt() == DiceNumber::SIX) {
            ann = &player;
        } else {
            player.say("LG", "{}", "ga");
        }
    }
    ASSERT_NE(ann, nullptr);
    pass(9 + 1.3);
    matchMessages(*ann);
    pass(kWaited);
    ann->say("PR", "{}", "ga");
    pass(2);
    ann->frames.clear();
    ann->say("RE", "{}", "ga");
    const DynamicValueMap room = matchMessages(*ann).back().payload;
    ASSERT_EQ(room.at("CI").asInt(), room.at("SI").asInt());
    ASSERT_TRUE(room.at("TI")["DA"].asBool());
    // The turn had begun a second before the wait, and the look comes two seconds after the roll; the roll and the
    // token's step were shown meanwhile.
    EXPECT_LE(room.at("TI")["TL"].asInt(), kTurnSeconds - kWaited);
    EXPECT_GE(room.at("TI")["TL"].asInt(), kTurnSeconds - kWaited - 4);
}

TEST_F(MatchTimeTest, WhatTheRulesRefuseIsAnsweredWithTheRoomAndRelayedToNobody)
{
    Client& ann = seatAnn();
    // No gems, no undo.
    ann.say("UDR", "{}", "ga");
    EXPECT_EQ(typesOf(matchMessages(ann)), "REA");
    // The room comes once a turn: a game that goes on saying what is refused costs the server no more of them. The
    // last is a token number that overflows when it is counted from 0.
    for (const char* refused : {R"({"TK":1,"NM":6,"PI":0,"SP":0})", R"({"TK":9,"NM":1,"PI":0,"SP":0})",
                                R"({"TK":-2147483648,"NM":6,"PI":0,"SP":0})"}) {
        ann.say("TM", refused, "ga");
        EXPECT_EQ(typesOf(matchMessages(ann)), "") << refused;
    }
    ann.say("LG", "{}", "ga");
    EXPECT_EQ(typesOf(matchMessages(ann)), "");
    // The result stays for a minute, for whoever comes back to see it.
    pass(1);
    EXPECT_EQ(router.matches().tableCount(), 1U);
    pass(60);
    EXPECT_EQ(router.matches().tableCount(), 0U);
    EXPECT_EQ(ann.record()["coins"].asInt(), 100);
}

/// A game that wrongly believes that it is on turn is put right, and so is one whose move the rules refuse.
TEST_F(MatchTimeTest, ARequestOutOfTurnIsAnsweredWithTheRoomOnceATurnAndRelayedToNobody)
{
    const std::string move = R"({"TK":1,"NM":6,"PI":2,"SP":0})";
    for (const char* type : {"PR", "GDR", "UDR", "TM"}) {
        Client& ann = join(fmt::format("phone {}", type), fmt::format("ann {}", type));
        Client& bob = join(fmt::format("tablet {}", type), fmt::format("bob {}", type));
        joinAlone(ann);
        joinAlone(bob);
        pass(1.3);
        matchMessages(ann);
        matchMessages(bob);

        // The first turn is Ann's.
        bob.say(type, move, "ga");
        const std::vector<Message> room = matchMessages(bob);
        ASSERT_EQ(typesOf(room), "REA") << type;
        EXPECT_EQ(room.front().payload["CI"].asInt(), 0) << type;
        bob.say(type, move, "ga");
        EXPECT_THAT(matchMessages(bob), IsEmpty()) << type;
        EXPECT_THAT(matchMessages(ann), IsEmpty()) << type;

        // Ann misses her turn, and in Bob's a move before his roll is refused: a new turn brings the room again.
        pass(20 + 7);
        matchMessages(ann);
        matchMessages(bob);
        bob.say("TM", move, "ga");
        EXPECT_EQ(typesOf(matchMessages(bob)), "REA") << type;
        EXPECT_THAT(matchMessages(ann), IsEmpty()) << type;
        ann.say("LG", "{}", "ga");
        bob.say("LG", "{}", "ga");
    }
    // Counted, and not logged one by one.
    for (const char* type : {"PR", "GDR", "UDR"}) {
        EXPECT_THAT(log.lines, Contains(HasSubstr(fmt::format(R"(refused 2 "{}" messages of a match)", type))));
    }
}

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

constexpr auto kTeamOfLudo = R"({"PI":{},"CF":{"PP":4,"CS":100,"GT":0,"GM":1,"RT":1,"RM":1}})";

std::string byCode(std::string_view code)
{
    return fmt::format(R"({{"PI":{{}},"RI":"{}"}})", code);
}

struct TeamRoomTest : MatchRouteTest {
    /// Opens a team room and answers its code, which is all that the opener hears.
    std::string openTeam(Client& opener)
    {
        opener.say("TRJ", kTeamOfLudo, "ga");
        const std::vector<Message> opened = matchMessages(opener);
        EXPECT_EQ(typesOf(opened), "TRA");
        if (opened.empty()) {
            return "";
        }
        // Unnumbered: the game counts from the room's "RJA".
        EXPECT_EQ(opened.front().sequence, 0);
        return opened.front().payload["RI"].asString();
    }

    /// The partner joins by the code; both get the room, and the partner the code first.
    std::pair<DynamicValueMap, DynamicValueMap> completeTeam(Client& opener, Client& partner, const std::string& code)
    {
        partner.say("TRJ", byCode(code), "ga");
        const std::vector<Message> joined = matchMessages(partner);
        EXPECT_EQ(typesOf(joined), "TRA RJA");
        const std::vector<Message> waited = matchMessages(opener);
        EXPECT_EQ(typesOf(waited), "RJA");
        if (joined.size() != 2 || waited.size() != 1) {
            return {};
        }
        EXPECT_EQ(joined[0].payload["RI"].asString(), code);
        EXPECT_EQ(joined[1].sequence, 1);
        EXPECT_EQ(waited[0].sequence, 1);
        return {waited[0].payload, joined[1].payload};
    }
};

TEST_F(TeamRoomTest, TheOpenerWaitsWithTheCodeUntilThePartnerComesAndOnlyThenGetsTheRoom)
{
    Client& ann = join("phone", "ann");
    Client& bob = join("tablet", "bob");
    const std::string code = openTeam(ann);
    EXPECT_EQ(code.size(), 7U);

    // Opponents are not looked for while the team is incomplete, and a reconnection only hears that the wait goes on.
    pass(30);
    EXPECT_THAT(matchMessages(ann), IsEmpty());
    ann.say("RE", "{}", "ga");
    EXPECT_THAT(ann.heard(), ElementsAre("ga TREA"));
    // A resend is the same request.
    ann.say("TRJ", kTeamOfLudo, "ga");
    EXPECT_THAT(ann.heard(), ElementsAre(fmt::format(R"(ga TRA {{"RI":"{}"}})", code)));
    // A team's code is no private table's.
    bob.heard();
    bob.say("RJ", byCode(code), "ga");
    EXPECT_THAT(bob.heard(), ElementsAre(R"(ga RJA {"ER":6,"MG":"There is no table with that code."})"));

    const auto [annRoom, bobRoom] = completeTeam(ann, bob, code);
    EXPECT_EQ(annRoom.at("SI").asInt(), 0);
    EXPECT_EQ(bobRoom.at("SI").asInt(), 2);
    EXPECT_EQ(annRoom.at("RI"), bobRoom.at("RI"));
    EXPECT_EQ(annRoom.at("PL").asValueMap().size(), 2U);
    EXPECT_EQ(annRoom.at("RS").asInt(), 1);
    EXPECT_EQ(bobRoom.at("CF")["RM"].asInt(), 1);
    EXPECT_EQ(router.matches().teamRoomCount(), 0U);

    // The code is taken now, and a third player hears so.
    Client& cat = join("laptop", "cat");
    cat.say("TRJ", byCode(code), "ga");
    EXPECT_THAT(cat.heard(), ElementsAre(R"(ga TRA {"ER":1})"));

    // No other team comes: computers take the seats between the partners.
    pass(9);
    std::vector<int> seats;
    for (const Message& message : matchMessages(ann)) {
        if (message.type == "UJ") {
            seats.push_back(message.payload["PI"]["IN"].asInt());
        }
    }
    EXPECT_THAT(seats, ElementsAre(1, 3));

    // A team without one of its players has lost: the other team takes the first two ranks.
    bob.say("LG", "{}", "ga");
    const std::vector<Message> end = matchMessages(ann);
    ASSERT_FALSE(end.empty());
    EXPECT_EQ(end.back().type, "GO");
    const DynamicValueMap& ranks = end.back().payload["RK"].asValueMap();
    EXPECT_EQ(ranks.at("1")["IN"].asInt() % 2, 1);
    EXPECT_EQ(ranks.at("2")["IN"].asInt() % 2, 1);
    EXPECT_EQ(ranks.at("1")["CO"].asInt(), 200);
    EXPECT_EQ(ranks.at("2")["CO"].asInt(), 200);
}

TEST_F(TeamRoomTest, TwoTeamsOfTheSameSettingsMeetAtOneTable)
{
    Client& ann = join("phone", "ann");
    Client& bob = join("tablet", "bob");
    Client& cat = join("laptop", "cat");
    Client& dan = join("desktop", "dan");
    Client& eve = join("watch", "eve");
    const std::string first = openTeam(ann);
    completeTeam(ann, bob, first);
    // A team for another stake waits for a team of its own.
    PlayerRecord rich = players.identify("watch", "eve").value();
    rich.coins = 1000;
    ASSERT_TRUE(players.save(rich));
    eve.say("TRJ", R"({"PI":{},"CF":{"PP":4,"CS":500,"GT":0,"GM":1,"RT":1,"RM":1}})", "ga");
    EXPECT_EQ(typesOf(matchMessages(eve)), "TRA");

    pass(3);
    const std::string second = openTeam(cat);
    EXPECT_NE(second, first);
    const auto [catRoom, danRoom] = completeTeam(cat, dan, second);
    EXPECT_EQ(catRoom.at("SI").asInt(), 1);
    EXPECT_EQ(danRoom.at("SI").asInt(), 3);
    EXPECT_EQ(danRoom.at("RI"), catRoom.at("RI"));
    EXPECT_EQ(danRoom.at("PL").asValueMap().size(), 4U);
    EXPECT_EQ(danRoom.at("RS").asInt(), 2);
    for (Client* waited : {&ann, &bob}) {
        const std::vector<Message> heard = matchMessages(*waited);
        ASSERT_EQ(typesOf(heard), "UJ UJ GS");
        EXPECT_EQ(heard[0].payload["PI"]["IN"].asInt(), 1);
        EXPECT_EQ(heard[1].payload["PI"]["IN"].asInt(), 3);
    }
    // Nobody is a computer, and the stake is booked from each of the four.
    pass(9);
    EXPECT_EQ(typesOf(matchMessages(ann)), "");
    for (Client* player : {&ann, &bob, &cat, &dan}) {
        EXPECT_EQ(player->record()["coins"].asInt(), 100);
    }
    EXPECT_EQ(router.matches().tableCount(), 1U);
    EXPECT_EQ(router.matches().teamRoomCount(), 1U);
}

TEST_F(TeamRoomTest, AnOpenerWhosePartnerNeverComesPlaysWithAComputerAndOneWhoLeavesClosesTheRoom)
{
    Client& ann = join("phone", "ann");
    Client& bob = join("tablet", "bob");
    Client& cat = join("laptop", "cat");
    const std::string code = openTeam(ann);
    // The waiting opener invites friends to the team's code.
    ann.say("IV", fmt::format(R"({{"RI":"{}","snuid":"bob"}})", code), "ga");
    const std::vector<Message> invitations = matchMessages(bob);
    ASSERT_EQ(typesOf(invitations), "IV");
    EXPECT_EQ(invitations.front().payload["RI"].asString(), code);
    EXPECT_EQ(invitations.front().payload["RM"].asInt(), 1);

    // Leaving gives the room up, and its code with it.
    const std::string given = openTeam(cat);
    cat.say("LG", "{}", "ga");
    EXPECT_EQ(router.matches().teamRoomCount(), 1U);
    bob.heard();
    bob.say("TRJ", byCode(given), "ga");
    EXPECT_THAT(bob.heard(), ElementsAre(R"(ga TRA {"ER":6,"MG":"There is no table with that code."})"));

    pass(TableTiming{}.partnerWait.count() + 1);
    const std::vector<Message> room = matchMessages(ann);
    ASSERT_EQ(typesOf(room), "RJA");
    EXPECT_EQ(room.front().payload["PL"].asValueMap().size(), 1U);
    EXPECT_EQ(router.matches().teamRoomCount(), 0U);
    pass(9);
    EXPECT_EQ(typesOf(matchMessages(ann)), "UJ UJ UJ GS");

    // An opener whose line has gone by then is let go, with no table.
    Client& dan = join("desktop", "dan");
    openTeam(dan);
    router.forget(dan);
    pass(TableTiming{}.partnerWait.count() + 1);
    EXPECT_EQ(router.matches().teamRoomCount(), 0U);
    EXPECT_EQ(router.matches().tableCount(), 1U);
}

/// The presence updates that have come, as {social id: presence} maps in order.
std::vector<DynamicValueMap> presenceHeard(RouterFixture::Client& client)
{
    std::vector<DynamicValueMap> changes;
    for (const std::string& frame : std::exchange(client.frames, {})) {
        if (Message message = Message::fromFrame(frame).value(); message.route == "st" && message.type == "SU") {
            changes.push_back(message.payload["ST"].asValueMap());
        }
    }
    return changes;
}

TEST_F(MatchRouteTest, FriendsSeeAPlayerInAMatchFromItsStartToItsEnd)
{
    Client& ann = join("phone", "ann");
    Client& bob = join("tablet", "bob");
    Client& cat = join("laptop", "cat");
    for (Client* player : {&ann, &bob}) {
        player->say("ST", "{}", "st");
    }
    cat.say("GT", R"({"SQ":0,"IG":false})", "st");
    presenceHeard(cat);

    // Waiting at a table is still the lobby; the full table is a match.
    joinAlone(ann);
    EXPECT_THAT(presenceHeard(cat), IsEmpty());
    joinAlone(bob);
    EXPECT_THAT(presenceHeard(cat), ElementsAre(DynamicValueMap{{"ann", "2|0|"}}, DynamicValueMap{{"bob", "2|0|"}}));

    // Who leaves is back in the lobby at once, and so is the winner when the match is over.
    ann.say("LG", "{}", "ga");
    EXPECT_THAT(presenceHeard(cat), ElementsAre(DynamicValueMap{{"ann", "1|0|"}}, DynamicValueMap{{"bob", "1|0|"}}));
    const std::vector<Message> end = matchMessages(bob);
    ASSERT_FALSE(end.empty());
    EXPECT_EQ(end.back().type, "GO");
}

/// Plays the seat as a person who rolls when asked and tries the moves one by one until the server takes one: a refused
/// move leaves the room as it was. `atChoice` sees the room whenever the seat is to pick a move. Returns the room as it
/// stands at the end.
DynamicValueMap playToTheEnd(MatchTimeTest& test, RouterFixture::Client& player,
                             const std::function<void(const DynamicValueMap& room)>& atChoice = {})
{
    for (int step = 0; step < 20000; ++step) {
        test.pass(0.5);
        player.frames.clear();
        player.say("RE", "{}", "ga");
        DynamicValueMap room = matchMessages(player).back().payload;
        if (room["RS"].asInt() == static_cast<int>(GameState::OVER)) {
            return room;
        }
        const DynamicValueMap& turn = room["TI"].asValueMap();
        if (room["CI"].asInt() != room["SI"].asInt() || turn.empty()) {
            continue;
        }
        if (turn.at("DA").asBool()) {
            player.say("PR", "{}", "ga");
            continue;
        }
        if (atChoice) {
            atChoice(room);
        }
        const DynamicValueMap tokens = room["PL"][std::to_string(room["SI"].asInt())]["TKS"].asValueMap();
        bool moved = false;
        for (int token = 0; token < kTokenCount && !moved; ++token) {
            for (const DynamicValue& die : turn.at("DR").asValueVector()) {
                player.say("TM",
                           fmt::format(R"({{"TK":{},"NM":{},"PI":{},"SP":{}}})", token + 1, die.asInt(),
                                       room["SI"].asInt(), tokens.at(std::to_string(token))["GI"].asInt()),
                           "ga");
                // Only the turn's first refusal brings the room: a move that was taken changes it.
                player.frames.clear();
                player.say("RE", "{}", "ga");
                if (matchMessages(player).back().payload != room) {
                    moved = true;
                    break;
                }
            }
        }
    }
    ADD_FAILURE() << "the match did not end";
    return {};
}

TEST_F(MatchTimeTest, TheResultGivesEachPlayerTheExperienceThatTheGameCreditedForCapturesAndArrivals)
{
    // Ann has a booster running, which doubles every amount that her game credits.
    Client& ann = join("phone", "ann");
    PlayerRecord record = players.identify("phone", "ann").value();
    record.board.xp = 500;
    record.boostMultiplier = 2;
    record.boostEndsAt =
        std::chrono::floor<std::chrono::seconds>(engine::clock().wallTime()).time_since_epoch().count() + 24 * 3600;
    ASSERT_TRUE(players.save(record));
    joinAlone(ann);

    const DynamicValueMap room = playToTheEnd(*this, ann);
    ASSERT_TRUE(room.contains("GO"));
    // In a room of two a capture is worth 1 and an arrival 2; Ann's seat is 0, and always moved its own tokens.
    const DynamicValueMap& seat = room.at("PL")["0"].asValueMap();
    const auto arrivals = std::ranges::count_if(
        seat.at("TKS").asValueMap(), [](const auto& token) { return token.second["GI"].asInt() == kGoalSquare; });
    const std::int64_t earned = seat.at("KC").asInt() * 1 + arrivals * 2;
    EXPECT_GT(earned, 0);
    const std::int64_t xp = ann.record()["xp"].asLong();
    EXPECT_EQ(xp, 500 + 2 * earned);
    for (const auto& [rank, outcome] : room.at("GO")["RK"].asValueMap()) {
        if (outcome["IN"].asInt() == 0) {
            EXPECT_EQ(outcome["XP"].asLong(), xp) << "the player's whole experience, which the game compares";
        } else {
            EXPECT_FALSE(outcome.asValueMap().contains("XP")) << "the server's own players have no record";
        }
    }
}

TEST_F(MatchTimeTest, AMoveIsRefusedFromASquareWhereTheTokenIsNot)
{
    Client& ann = seatAnn();
    int probes = 0;
    int answered = 0;
    playToTheEnd(*this, ann, [&](const DynamicValueMap& room) {
        const int seat = room.at("SI").asInt();
        const DynamicValueMap tokens = room.at("PL")[std::to_string(seat)]["TKS"].asValueMap();
        // Every token and number that the turn may offer, each from the square after the token's own. The turn's
        // first refusal brings the room back, the later ones nothing; none of them moves anything.
        int answers = 0;
        for (int token = 0; token < kTokenCount; ++token) {
            for (const DynamicValue& die : room.at("TI")["DR"].asValueVector()) {
                ann.say("TM",
                        fmt::format(R"({{"TK":{},"NM":{},"PI":{},"SP":{}}})", token + 1, die.asInt(), seat,
                                    tokens.at(std::to_string(token))["GI"].asInt() + 1),
                        "ga");
                const std::string answer = typesOf(matchMessages(ann));
                EXPECT_TRUE(answer == "REA" || answer.empty()) << answer;
                answers += answer == "REA" ? 1 : 0;
                ann.say("RE", "{}", "ga");
                EXPECT_EQ(matchMessages(ann).back().payload, room)
                    << "token " << token + 1 << ", " << die.asInt() << " moved from a square where it is not";
            }
        }
        EXPECT_LE(answers, 1);
        answered += answers;
        ++probes;
    });
    EXPECT_GT(probes, 0);
    EXPECT_GT(answered, 0);
}

TEST_F(MatchRouteTest, AnUndoneRollIsReplacedForItsGemsAndTheOthersSeeOnlyTheReplacement)
{
    Client& ann = join("phone", "ann");
    Client& bob = join("tablet", "bob");
    const DynamicValueList ahead = seatAnnWithGemsAndBob(ann, bob).first["RL"].asValueVector();

    // Ann's game has rolled the front of her dice and, within the undo window, buys another roll.
    ann.say("UDR", "{}", "ga");
    // The replacement may end the turn at once, and the next turn's "NT" follows.
    const std::vector<Message> answer = matchMessages(ann);
    ASSERT_FALSE(answer.empty());
    ASSERT_EQ(answer.front().type, "UDR");
    const DynamicValueMap& undo = answer.front().payload;
    EXPECT_GT(answer.front().sequence, 1);
    EXPECT_EQ(undo.at("IN").asInt(), 0);
    EXPECT_TRUE(undo.contains("NM"));
    // What remains ahead, without the undone roll; and the turn as it stood before that roll.
    EXPECT_EQ(undo.at("RL").asValueVector(), DynamicValueList(ahead.begin() + 1, ahead.end()));
    EXPECT_EQ(undo.at("DR").asValueVector(), DynamicValueList{});
    EXPECT_EQ(undo.at("CS").asInt(), 0);
    EXPECT_EQ(undo.at("CD").asInt(), 0);

    const std::vector<Message> seen = matchMessages(bob);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().type, "DR");
    EXPECT_EQ(seen.front().payload, (DynamicValueMap{{"IN", 0}, {"NM", undo.at("NM")}}));
    EXPECT_EQ(std::ranges::count(seen, std::string("DR"), &Message::type), 1);

    // The first undo costs 2 gems, and the seat counts it for everybody.
    EXPECT_EQ(ann.record()["potions"].asInt(), 8);
    ann.say("RE", "{}", "ga");
    const std::vector<Message> room = matchMessages(ann);
    ASSERT_EQ(typesOf(room), "REA");
    EXPECT_EQ(room.front().payload["PL"]["0"]["UC"].asInt(), 1);
}

/// A game that reconnects keeps its old line open for a while, and a client may speak on both: once the player has
/// joined on a newer line, the older one speaks for no seat.
TEST_F(MatchRouteTest, AnOlderLineOfThePlayerIsRefusedOnceANewerOneHasJoined)
{
    Client& old = join("phone", "ann");
    Client& bob = join("tablet", "bob");
    const std::string code = seatAnnWithGemsAndBob(old, bob).second["RI"].asString();

    Client& newer = join("phone", "ann");
    old.frames.clear();
    const auto refused = R"(ga REA {"ER":"This match is played on a newer line."})";
    for (const char* request : {"UDR", "PR", "RE"}) {
        old.say(request, "{}", "ga");
        EXPECT_THAT(old.heard(), ElementsAre(refused)) << request;
    }
    old.say("RJ", kLudoForTwo, "ga");
    EXPECT_THAT(old.heard(), ElementsAre(refused));
    EXPECT_THAT(matchMessages(bob), IsEmpty());
    EXPECT_THAT(matchMessages(newer), IsEmpty());
    EXPECT_EQ(newer.record()["potions"].asInt(), 10);
    // Invitations go to the newer line too.
    bob.say("IV", fmt::format(R"({{"RI":"{}","snuid":"ann"}})", code), "ga");
    EXPECT_THAT(old.heard(), IsEmpty());
    EXPECT_EQ(typesOf(matchMessages(newer)), "IV");

    // The newer line takes the seat, and the undo with it.
    newer.say("RE", "{}", "ga");
    EXPECT_EQ(typesOf(matchMessages(newer)), "REA");
    old.say("UDR", "{}", "ga");
    EXPECT_THAT(old.heard(), ElementsAre(refused));
    newer.say("UDR", "{}", "ga");
    EXPECT_EQ(matchMessages(newer).front().type, "UDR");
    EXPECT_EQ(newer.record()["potions"].asInt(), 8);
}

} // namespace
} // namespace tavrun::server
