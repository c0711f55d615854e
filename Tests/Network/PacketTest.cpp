/*
 * Checks the two layers of a message: the envelope, read from and written to JSON text, and the
 * typed packets built from a value map according to its "PTY" entry. Members of the wrong kind
 * count as absent, but an envelope without a usable router is refused with a null packet.
 */
#include "Core/Values/JsonController.h"
#include "Network/IPacket.h"
#include "Network/Packets/UserPackets.h"
#include "Network/Packets/WordDuelPackets.h"
#include "Tests/Support/Engine/LogCapture.h"
#include "Tests/Support/Game/GameTest.h"

namespace tavrun {
namespace {

engine::Ref<Packet> packetOf(std::string_view json)
{
    return Packet::getPacket(JsonController::getValueMapFromJson(json));
}

TEST(Envelope, WritesItsMembersInOrderAndASequenceNumberOnlyFromOne)
{
    // A sequence number of 0 means none and is left out, while 1 is written as "SQ".
    EXPECT_EQ(IPacket::createSendPacket("us", "WH", 0, {{"coins", -90}})->serialize(),
              R"({"RH":"us","PU":"WH","PY":{"coins":-90}})");
    EXPECT_EQ(IPacket::createSendPacket("ga", "\"", 1, {})->serialize(), R"({"RH":"ga","PU":"\"","SQ":1,"PY":{}})");
}

TEST(Envelope, ReadsMembersOfTheWrongKindAsAbsent)
{
    // Input order does not matter, since output order is fixed. A payload number beyond 32 bits is
    // kept, but 4294967297 as a sequence number is one too: cut to 32 bits it would pass for 1, so
    // it is read as absent.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"PY":{"n":5000000000},"SQ":4,"PU":"DR","RH":"ga"})",
         R"({"RH":"ga","PU":"DR","SQ":4,"PY":{"n":5000000000}})"},
        {R"({"RH":"hb"} )", R"({"RH":"hb","PU":"","PY":{}})"},
        {R"({"RH":"us","PU":7,"SQ":"5","PY":[1]})", R"({"RH":"us","PU":"","PY":{}})"},
        {R"({"RH":"us","SQ":4294967297})", R"({"RH":"us","PU":"","PY":{}})"},
    };
    for (const auto& [received, meaning] : cases) {
        EXPECT_EQ(IPacket::createReceivedPacket(received)->serialize(), meaning);
    }
}

TEST(Envelope, RefusesWhatIsNotOneObjectWithARouter)
{
    const support::LogCapture log;
    for (const char* text : {"", "{", R"({"RH":"us"} {"RH":"us"})", "[1,2]", R"({"PU":"UR"})", R"({"RH":5})"}) {
        EXPECT_FALSE(IPacket::createReceivedPacket(text)) << text;
    }
    // Six texts are refused but only three lines are logged, so a refusal does not always leave a
    // trace.
    EXPECT_EQ(
        log.lines,
        (std::vector<std::string>{"invalid params packet", "invalid route header type", "invalid route header type"}));
}

TEST(TypedPackets, OnlyIncomingTypesAreBuilt)
{
    for (const char* type : {"GR", "UR", "GS", "OS", "WL", "MR", "ja", "GRN", "RFS", "PSA", "RCS"}) {
        EXPECT_EQ(Packet::getPacket({{"PTY", type}})->getType(), type);
    }
    for (const char* type : {"jp", "GSA", "GG", "gw", "ws", "ug", "mb", "RF", "RC", "EU", ""}) {
        EXPECT_FALSE(Packet::getPacket({{"PTY", type}})) << type;
    }
    EXPECT_FALSE(Packet::getPacket({}));
}

TEST(TypedPackets, MissingFieldsKeepTheirDefaults)
{
    const auto purchase = packetOf(R"({"PTY": "PSA", "CO": 5000000000, "pkgId": "my_xpboost_1"})");
    const auto& ack = dynamic_cast<const PurchaseAckPacket&>(*purchase);
    EXPECT_EQ(ack.coins, 5'000'000'000);
    // "SU" is missing, so success stays false, and an id that merely contains "xpboost" does not
    // make a booster.
    EXPECT_FALSE(ack.success || ack.isXpBooster());

    const auto reconnection = packetOf(R"({"PTY": "GRN", "WL": "word", "OS": "12"})");
    const auto& duel = dynamic_cast<const GameReconnectPkt&>(*reconnection);
    EXPECT_EQ(duel.gameState, 1);
    // A number sent as text is converted, while a word list that is not a list leaves the field
    // empty.
    EXPECT_EQ(duel.oppScore, 12);
    EXPECT_TRUE(duel.wordList.empty());
}

TEST(TypedPackets, EachFieldIsWrittenUnderItsOwnKeyOrNotAtAll)
{
    // The keys differ by direction: "po" and "co" are read, "potion" and "coin" are written.
    EXPECT_EQ(packetOf(R"({"PTY": "MR", "po": 2, "co": 50, "xp": 10})")->serialize(),
              (DynamicValueMap{{"coin", 50}, {"potion", 2}, {"xp", 10}}));
    EXPECT_TRUE(packetOf(R"({"PTY": "OS", "OS": 2})")->serialize().empty());

    EditUsername request;
    request.username = "Robin";
    EXPECT_EQ(request.serialize(), (DynamicValueMap{{"UN", "Robin"}}));
}

} // namespace
} // namespace tavrun
