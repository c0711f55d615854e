/*
 * Sends the user messages of a joined client and checks the answers, the record and the log. The
 * fixture joins the phone as Ann before each test, so the client starts with 200 coins and no
 * frames waiting. Both heard() and ask() empty the frames as they read them. The record is read
 * either through a "ug" message, as a game sees it, or through stored(), straight from the store.
 * Many messages are repeated, out of order or malformed, to show that they pay once or not at all.
 */
#include "Engine/Storage/Files.h"
#include "Tests/Server/RouterFixture.h"
#include "Tests/Support/Engine/FullDisk.h"

#include <array>
#include <set>

namespace tavrun::server {
namespace {

constexpr double kDay = 86400;

struct UserRouteTest : RouterFixture {
    static std::string receipt(std::string_view product, std::string_view transaction)
    {
        return fmt::format(
            R"({{"pkgId":"{}","txnId":"{}","signature":"secret","token":"secret","dataString":"secret"}})", product,
            transaction);
    }

    // Looks the record up by the device, which plays as Ann after the join, without going through
    // the router.
    PlayerRecord stored() { return players.identify("phone").value(); }

    // As a member of the derived fixture it is initialised after the base constructor has opened
    // the store that the join needs.
    Client& client = join("phone", "ann");
};

TEST_F(UserRouteTest, PlayIsAddedUp)
{
    for (int hint = 0; hint < 3; ++hint) {
        client.say("WH", R"({"coins":-90})");
    }
    // The balance may fall below zero: 200 - 3 * 90 = -70.
    EXPECT_EQ(client.record()["coins"].asInt(), -70);
    client.say("CL", R"({"CO":75,"LV":2,"PZ":"2","EW":2})");
    client.say("EWR", R"({"coins":20})");
    client.say("CL", R"({"CO":5000000000,"LV":3,"PZ":"3b","EW":1})");
    client.say("MC", R"({"coins":30})");
    client.say("TR", R"({"TK":"push"})");
    EXPECT_THAT(client.heard(), ElementsAre(R"(us CL {"LV":2})", R"(us CL {"LV":3})"));

    const DynamicValueMap record = client.record();
    // This is -70 + 75 + 20 + 5,000,000,000 + 30, which no longer fits in 32 bits.
    EXPECT_EQ(record["coins"].asLong(), 5'000'000'055);
    EXPECT_EQ(record["level"].asInt(), 3);
    EXPECT_EQ(record["PUZ"].asString(), "3b");
    EXPECT_EQ(record["EXF"].asInt(), 3);
    EXPECT_EQ(record["EXR"].asInt(), 1);
    EXPECT_EQ(stored().pushToken, "push");
}

TEST_F(UserRouteTest, ANamedBottleIsPaidOnceAndOnlyWhenTheOnesBeforeItWere)
{
    // A named bottle is paid when its "EXR" is one more than the number counted so far, and the
    // answer gives that number after the request. So 2 pays nothing at first, but pays 40 once 1
    // has paid 20: 200, 220, 260. The unnamed request counts as the third, which is why "EXR" 3
    // then pays nothing.
    const struct {
        std::string_view request;
        std::string_view answer;
        std::int64_t coins;
    } steps[] = {
        {R"({"EXR":2,"coins":40})", R"(us EWR {"EXR":0})", 200},
        {R"({"EXR":1,"coins":20})", R"(us EWR {"EXR":1})", 220},
        // Sent again on a new line, after the answer was lost with the old one.
        {R"({"EXR":1,"coins":20})", R"(us EWR {"EXR":1})", 220},
        {R"({"EXR":0,"coins":20})", R"(us EWR {"EXR":1})", 220},
        {R"({"EXR":-1,"coins":20})", R"(us EWR {"EXR":1})", 220},
        {R"({"EXR":"2","coins":40})", R"(us EWR {"EXR":1})", 220},
        {R"({"EXR":2})", R"(us EWR {"EXR":1})", 220},
        {R"({"EXR":2,"coins":40})", R"(us EWR {"EXR":2})", 260},
        {R"({"EXR":2,"coins":40})", R"(us EWR {"EXR":2})", 260},
        // Unnamed, as before: paid and counted, without an answer.
        {R"({"coins":60})", "", 320},
        {R"({"EXR":3,"coins":60})", R"(us EWR {"EXR":3})", 320},
    };
    for (const auto& [request, answer, coins] : steps) {
        SCOPED_TRACE(request);
        client.say("EWR", request);
        EXPECT_EQ(client.heard(), answer.empty() ? std::vector<std::string>{} : std::vector{std::string(answer)});
        EXPECT_EQ(stored().coins, coins);
    }
    EXPECT_EQ(stored().jarsEmptied, 3);
}

TEST_F(UserRouteTest, AClearedLevelIsCountedOnceAndAlwaysAnswered)
{
    // A level pays only if it is above the stored one; otherwise the answer names the stored
    // level. Gaps are allowed, as 5 follows 3 here. Level 4 is refused because its coins, added to
    // 270, would overflow 64 bits.
    const struct {
        std::string_view request;
        int level;
        std::int64_t coins;
        std::int64_t extraWords;
    } steps[] = {
        {R"({"CO":30,"LV":2,"PZ":"2","EW":1})", 2, 230, 1},
        // Sent again on a new line, after the answer was lost with the old one.
        {R"({"CO":30,"LV":2,"PZ":"2","EW":1})", 2, 230, 1},
        {R"({"CO":40,"LV":3,"PZ":"3","EW":2})", 3, 270, 3},
        {R"({"CO":30,"LV":2,"PZ":"2","EW":1})", 3, 270, 3},
        {R"({"CO":9223372036854775807,"LV":4,"PZ":"4","EW":0})", 3, 270, 3},
        {R"({"CO":50,"LV":5,"PZ":"5","EW":0})", 5, 320, 3},
    };
    for (const auto& [request, level, coins, extraWords] : steps) {
        SCOPED_TRACE(request);
        client.say("CL", request);
        EXPECT_THAT(client.heard(), ElementsAre(fmt::format(R"(us CL {{"LV":{}}})", level)));
        EXPECT_EQ(stored().level, level);
        EXPECT_EQ(stored().coins, coins);
        EXPECT_EQ(stored().extraWords, extraWords);
    }
    EXPECT_EQ(stored().puzzle, "5");
}

TEST_F(UserRouteTest, AChosenNameOutlastsTheSocialOne)
{
    // The name in "ug" is taken until the player chooses one with "EU", and ignored from then on.
    EXPECT_EQ(client.ask("ug", R"({"name":"Ann Bonny"})")["name"].asString(), "Ann Bonny");
    client.say("EU", R"({"UN":"Captain'); --"})");
    EXPECT_EQ(client.ask("ug", R"({"name":"Ann Bonny"})")["name"].asString(), "Captain'); --");
    // Two-byte and four-byte UTF-8 characters are accepted. The escape \xa4 ends at the "p", which
    // is no hex digit; a letter from a to f there would be read as part of it.
    client.say("EU", "{\"UN\":\"K\xc3\xa4pt'n \xf0\x9f\x8f\xb4\"}");
    EXPECT_EQ(client.ask("ug")["name"].asString(), "K\xc3\xa4pt'n \xf0\x9f\x8f\xb4");
}

TEST_F(UserRouteTest, ABadMessageChangesNothingAndNoSecretIsLogged)
{
    const PlayerRecord before = stored();
    // Several numbers lie just past a limit: 2147483648 is one more than a 32-bit int holds, and
    // 4294967298 and 4294967297 would become 2 and 1 if cut to 32 bits, a valid level and stage.
    // The largest 64-bit number can be read, but overflows when added to 200 coins. The 40,000
    // brackets would exhaust the stack of a parser that recurses without a limit.
    const std::string frames[] = {
        "",
        "secret, and no base64",
        engine::encodeBase64(R"({"RH":"us","PU":"MC","PY":{"coins":1,"AT":"secret")"),
        engine::encodeBase64(R"({"RH":"us","PU":"MC","SQ":"1","PY":{"coins":1}})"),
        engine::encodeBase64(std::string(40'000, '[')),
        frame("ga", "MC", R"({"coins":1})"),
        frame("us", "secret"),
        frame("us", "MC", "[1]"),
        frame("us", "MC", R"({"coins":"1"})"),
        frame("us", "MC", R"({"coins":1.5})"),
        frame("us", "MC", R"({"coins":9223372036854775807})"),
        frame("us", "EWR"),
        frame("us", "CL", R"({"CO":"1","LV":2,"PZ":"2","EW":1})"),
        frame("us", "CL", R"({"CO":1,"LV":0,"PZ":"2","EW":1})"),
        frame("us", "CL", R"({"CO":1,"LV":4294967298,"PZ":"2","EW":1})"),
        frame("us", "CL", R"({"CO":1,"LV":2,"PZ":2,"EW":1})"),
        frame("us", "CL", R"({"CO":1,"LV":2,"PZ":"2","EW":-1})"),
        frame("us", "CL", R"({"CO":1,"LV":2,"PZ":"2","EW":2147483648})"),
        frame("us", "EU", fmt::format(R"({{"UN":"{:x>300}"}})", "")),
        // Overlong, a lone surrogate, past the last code point, cut short.
        frame("us", "EU", "{\"UN\":\"ab\xc0\xaf\"}"),
        frame("us", "EU", "{\"UN\":\"ab\xed\xa0\x80\"}"),
        frame("us", "EU", "{\"UN\":\"ab\xf4\x90\x80\x80\"}"),
        frame("us", "EU", "{\"UN\":\"ab\xe2\x82\"}"),
        frame("us", "TR", R"({"TK":["secret"]})"),
        frame("us", "fu", R"({"ftue":-1})"),
        frame("us", "fu", R"({"ftue":"1"})"),
        frame("us", "fu", R"({"ftue":4294967297})"),
        frame("us", "ug", R"({"AT":"secret","DT":"secret","email":"secret","name":5})"),
        frame("us", "ps", receipt("secret", "secret")),
    };
    for (const std::string& bad : frames) {
        router.receive(client, bad);
        EXPECT_EQ(stored(), before) << engine::decodeBase64(bad).value_or(bad);
    }
    // The word also stands as a message type and as a product, so neither may be quoted in the log
    // when it is unknown.
    EXPECT_THAT(log.lines, Each(Not(HasSubstr("secret"))));
}

TEST_F(UserRouteTest, APurchaseIsCreditedOnceAndAlwaysAnswered)
{
    // A refusal does not use the transaction up: "t1" fails with an unknown pack, pays 500 with a
    // known one and is refused when it comes again.
    client.say("ps", receipt("no_such_pack", "t1"));
    client.say("ps", receipt("coins_500", "t1"));
    client.say("ps", receipt("coins_500", "t1"));
    client.say("ps", receipt("gems_20", "t2"));
    client.say("ps", receipt("coins_500", ""));
    client.say("ps", R"({"pkgId":5})");
    EXPECT_THAT(client.heard(),
                ElementsAre(R"(us PSA {"SU":false,"pkgId":"no_such_pack","txnId":"t1"})",
                            R"(us PSA {"CO":500,"PO":0,"SU":true,"pkgId":"coins_500","txnId":"t1"})",
                            R"(us PSA {"SU":false,"pkgId":"coins_500","txnId":"t1"})",
                            R"(us PSA {"CO":0,"PO":20,"SU":true,"pkgId":"gems_20","txnId":"t2"})",
                            R"(us PSA {"SU":false,"pkgId":"coins_500","txnId":""})",
                            R"(us PSA {"SU":false,"pkgId":"","txnId":""})"));
    // A transaction is used up for other players too, not just for the one that it paid.
    EXPECT_FALSE(join("other phone").ask("ps", receipt("coins_500", "t1"))["SU"].asBool());

    const DynamicValueMap record = client.record();
    EXPECT_EQ(record["coins"].asInt(), 700);
    EXPECT_EQ(record["potions"].asInt(), 20);
    EXPECT_TRUE(record["payer"].asBool());
}

TEST_F(UserRouteTest, APurchaseThatCannotBeSavedStaysOpenForItsNextDelivery)
{
    {
        // Saving fails while this object lives. The purchase then gets no answer, and "t1" must
        // not count as used, or its next delivery would bring no coins.
        const support::FullDisk fullDisk;
        client.say("ps", receipt("coins_500", "t1"));
    }
    EXPECT_THAT(client.heard(), IsEmpty());
    EXPECT_THAT(log.problems, ElementsAre(HasSubstr("cannot save")));

    EXPECT_TRUE(client.ask("ps", receipt("coins_500", "t1"))["SU"].asBool());
    EXPECT_EQ(stored().coins, 700);
}

TEST_F(UserRouteTest, ABoosterRunsOut)
{
    client.say("ps", receipt("xpboost_2x_1h", "t1"));
    time.pass(600);
    // Of the hour's 3600 seconds 600 have passed, which leaves 3000. After exactly 3000 more the
    // entry is gone, rather than sent with 0 left.
    EXPECT_EQ(client.record()["BOS"], DynamicValue(DynamicValueMap{{"ML", 2}, {"TL", 3000}}));
    time.pass(3000);
    EXPECT_FALSE(client.record().contains("BOS"));
}

TEST_F(UserRouteTest, OnlyANewerStoreSectionIsAnnouncedAndSoldFrom)
{
    const auto place = [&](std::string_view version) {
        folder.write(
            "storeConfig.json",
            fmt::format(R"({{"tavrun_coin_store_1":{{"option1":{{"id":"sale","grant":7}}}},"version":{}}})", version));
    };
    // An equal version, a string and broken JSON all leave section 1 in force. The refused sales
    // do not use "t1" up, so it can still pay once version 9 is in place.
    for (const char* version : {"1", "\"9\"", "9 9"}) {
        place(version);
        EXPECT_EQ(client.record()["CFV"]["STR"].asInt(), 1) << version;
        EXPECT_FALSE(client.ask("ps", receipt("sale", "t1"))["SU"].asBool()) << version;
    }
    place("9");
    EXPECT_EQ(client.record()["CFV"]["STR"].asInt(), 9);
    EXPECT_EQ(client.ask("ps", receipt("sale", "t1"))["CO"].asInt(), 7);
}

TEST_F(UserRouteTest, EachFriendCanGiveOneGiftADay)
{
    const char* fromBob = R"({"NM":"Bob","UI":"7"})";
    client.say("RGG", fromBob);
    // One second short of a day, so Bob's second gift gets "ER" 2. That refusal does not restart
    // his wait: the gift a second later, a full day after the first, is accepted. Cy's wait is
    // separate. Three accepted gifts of 100 make 500 coins.
    time.pass(kDay - 1);
    client.say("RGG", fromBob);
    client.say("RGG", R"({"NM":"Cy","UI":"8"})");
    client.say("RGG", R"({"NM":"Nobody"})");
    time.pass(1);
    client.say("RGG", fromBob);

    EXPECT_THAT(client.heard(),
                ElementsAre(R"(us RGG {"NM":"Bob","UI":"7"})", R"(us RGG {"ER":2,"NM":"Bob","UI":"7"})",
                            R"(us RGG {"NM":"Cy","UI":"8"})", R"(us RGG {"ER":1,"NM":"Nobody","UI":""})",
                            R"(us RGG {"NM":"Bob","UI":"7"})"));
    EXPECT_EQ(stored().coins, 500);
}

TEST_F(UserRouteTest, ALuckyDieIsSentOnceADayAndRolledOnce)
{
    Client& bob = join("b", "bob");
    // Only Ann gets a die from this list: the stranger is unknown, her second mention adds
    // nothing, Bob cannot send to himself and the last entry is empty. The die names the player of
    // the line, not the forged "snuid".
    bob.say("CRLD", R"({"snid":3,"snuid":"forged","TL":"stranger,ann,ann,bob,"})");
    join("guest").say("CRLD", R"({"TL":"ann"})");
    client.say("CRLD", R"({"TL":"ann"})");
    EXPECT_THAT(bob.record()["LDA"].asValueVector(), IsEmpty());
    ASSERT_THAT(stored().dice, ElementsAre(testing::MatchesRegex(R"([0-9]+\|bob\|[0-9]+\|)")));
    const std::string die = client.record()["LDA"].asValueVector().at(0).asString();
    const std::string roll = fmt::format(R"({{"LD":"{}"}})", die);

    // This die has the right form, but Ann does not hold it, so nothing is rolled and hers stays
    // in the list.
    EXPECT_EQ(client.ask("CLLD", R"({"LD":"1|bob|1|"})")["LDA"], DynamicValue(DynamicValueList{die}));
    const int number = client.ask("CLLD", roll)["NM"].asInt();
    client.say("CLLD", roll);
    EXPECT_THAT(client.heard(), ElementsAre(fmt::format(R"(us CLLD {{"ER":1,"LDA":[],"LDR":[{}]}})", number)));
}

TEST_F(UserRouteTest, TheThirdDiePaysTheSetsGems)
{
    // Each row gives the gems for a third die of 1 to 6. Three sixes pay 50, three twos 20, a pair
    // 3, a run 10 and the rest 1. A run counts only in the order rolled: after 3 and 4 a 5 pays 10
    // but a 2 pays 1, after 4 and 3 it is the other way round, and 1, 3, 2 pays 1.
    struct Case {
        std::vector<int> firstTwo;
        std::array<int, 6> gemsByThird;
    };
    const Case cases[] = {
        {{6, 6}, {3, 3, 3, 3, 3, 50}}, {{2, 2}, {3, 20, 3, 3, 3, 3}}, {{3, 4}, {1, 1, 3, 3, 10, 1}},
        {{4, 3}, {1, 10, 3, 3, 1, 1}}, {{1, 3}, {3, 1, 3, 1, 1, 1}},
    };
    for (const auto& [firstTwo, gemsByThird] : cases) {
        std::set<int> thirdsSeen;
        // The third die is random, so the same start is repeated until all six numbers have come
        // up, within 200 tries.
        for (int attempt = 0; attempt < 200 && thirdsSeen.size() < gemsByThird.size(); ++attempt) {
            // The fields left out here go back to their defaults, gems included, so the tries do
            // not add up.
            players.save({.id = stored().id, .dice = {"die"}, .rolls = firstTwo});
            const int third = client.ask("CLLD", R"({"LD":"die"})")["NM"].asInt();
            thirdsSeen.insert(third);
            // The third roll must also clear the dice and the rolls. The parentheses keep the
            // commas inside the braces from splitting the macro's arguments.
            EXPECT_EQ(stored(), (PlayerRecord{.id = stored().id, .gems = gemsByThird.at(third - 1)}))
                << firstTwo[0] << firstTwo[1] << third;
        }
        EXPECT_EQ(thirdsSeen.size(), gemsByThird.size());
    }
}

} // namespace
} // namespace tavrun::server

namespace tavrun::server {
namespace {

using BoardUserRouteTest = UserRouteTest;

TEST_F(BoardUserRouteTest, AMagicBoxIsTheFreeOneFirstThenABoughtOneAndNothingWithoutEither)
{
    const DynamicValueMap free = client.ask("mb");
    EXPECT_GT(free.at("co").asInt(), 0);
    EXPECT_THAT(client.ask("mb"), IsEmpty());
    EXPECT_EQ(client.ask("ps", receipt("mystery_3_1usd", "box1"))["MB"].asInt(), 1);
    DynamicValueMap record = client.record();
    EXPECT_EQ(record["MB"].asInt(), 1);
    EXPECT_GT(record["chest"]["next"].asInt(), 0);

    const DynamicValueMap bought = client.ask("mb");
    EXPECT_GT(bought.at("co").asInt(), 0);
    record = client.record();
    EXPECT_EQ(record["MB"].asInt(), 0);
    // A box without gems leaves "po" out, which counts as 0.
    const std::int64_t gems = free.contains("po") ? free.at("po").asInt() : 0;
    EXPECT_EQ(record["coins"].asLong(), 200 + free.at("co").asInt() + bought.at("co").asInt());
    EXPECT_EQ(record["potions"].asInt(), gems + (bought.contains("po") ? bought.at("po").asInt() : 0));

    time.pass(4 * 3600);
    EXPECT_FALSE(client.ask("mb").empty());
}

TEST_F(BoardUserRouteTest, TheHourlyBoxRequestRestartsTheFreeBoxAndTheTutorialStageIsKept)
{
    // The game restarts its countdown when it asks, and credits nothing: nor does the server, whose box then waits too.
    EXPECT_EQ(client.record()["chest"]["next"].asInt(), 0);
    client.say("DB");
    client.say("fu", R"({"ftue":1})");
    EXPECT_THAT(client.heard(), IsEmpty());
    const DynamicValueMap record = client.record();
    // The test's clock starts at 0, so the next free box is due at 0 + 14400 seconds.
    EXPECT_EQ(record.at("chest")["next"].asInt(), 4 * 3600);
    EXPECT_EQ(record.at("ftueStage").asInt(), 1);
    EXPECT_EQ(record.at("coins").asInt(), 200);
    EXPECT_THAT(client.ask("mb"), IsEmpty());
    EXPECT_EQ(stored().board.tutorialStage, 1);
}

TEST_F(BoardUserRouteTest, ACodeIsRedeemedOnceAndEveryRequestIsAnswered)
{
    engine::files().write((folder.path() / "redeemCodes.json").string(), R"({"GEMS50":50,"NOTHING":0})");
    struct Case {
        std::string payload;
        std::string answer;
    };
    // The wrong codes ahead of the first good one must not use it up, or it would not pay its 50;
    // sent again, it gets "ER" 2. Upper and lower case differ, a code worth 0 counts as unknown,
    // and "TY" 2 is refused.
    const Case cases[] = {
        // A code is a text as any other: one that holds U+0000 or a lone surrogate is none, and is answered as such.
        {R"({"CD":"GEMS50\u0000junk","TY":1})", R"(us RC {"ER":1})"},
        {R"({"CD":"GEMS50\ud800","TY":1})", R"(us RC {"ER":1})"},
        {R"({"CD":"\udc00GEMS50","TY":1})", R"(us RC {"ER":1})"},
        {R"({"CD":"GEMS50","TY":1})", R"(us RC {"PO":50})"},
        {R"({"CD":"GEMS50","TY":1})", R"(us RC {"ER":2})"},
        {R"({"CD":"gems50","TY":1})", R"(us RC {"ER":1})"},
        {R"({"CD":"NOTHING","TY":1})", R"(us RC {"ER":1})"},
        {R"({"CD":"GEMS50","TY":2})", R"(us RC {"ER":1})"},
        {R"({"CD":7,"TY":1})", R"(us RC {"ER":1})"},
        {R"({})", R"(us RC {"ER":1})"},
    };
    for (const Case& request : cases) {
        client.say("RC", request.payload);
        EXPECT_THAT(client.heard(), ElementsAre(request.answer)) << request.payload;
    }
    EXPECT_EQ(client.record()["potions"].asInt(), 50);
    // A code is used up for each player separately, so Bob still gets his 50.
    EXPECT_EQ(join("tablet", "bob").ask("RC", R"({"CD":"GEMS50","TY":1})")["PO"].asInt(), 50);
}

TEST_F(BoardUserRouteTest, TheProfileAndVideosChangeTheRecordWithoutAnAnswer)
{
    client.say("EP", R"({"UN":"Ann","AV":"avatar_3"})");
    // An empty "UN" keeps the name, while an empty "AV" clears the avatar, as the last "EP" below
    // shows.
    client.say("EP", R"({"UN":"","AV":"avatar_5"})");
    client.say("CD", R"({"coins":30})");
    for (const char* refused : {R"({"coins":-30})", R"({"coins":1000000})", R"({"coins":"30"})"}) {
        client.say("CD", refused);
    }
    EXPECT_THAT(client.heard(), IsEmpty());
    DynamicValueMap record = client.record();
    EXPECT_EQ(record["name"].asString(), "Ann");
    EXPECT_EQ(record["AV"].asString(), "avatar_5");
    EXPECT_EQ(record["coins"].asInt(), 230);
    client.say("EP", R"({"UN":"","AV":""})");
    EXPECT_EQ(client.record()["AV"].asString(), "");
    for (const char* key : {"GP", "2GW", "4GW", "TUGW", "WS"}) {
        EXPECT_EQ(record[key].getType(), DynamicValue::Type::Int) << key;
    }
}

} // namespace
} // namespace tavrun::server
