/*
 * Checks that the match's messages agree with the wire in their keys, value kinds and type names.
 * A JSON text becomes a value map, readFields fills a message from it, writeFields turns the
 * message back into a map, and the text of that map is compared with what is expected. The table
 * of payloads goes through this under both reading modes. The other tests cover messages without a
 * payload, the room settings, whose mode has two keys, and values of the wrong kind.
 */
#include "Models/Match/Messages/GameMessages.h"

#include "Core/Values/JsonController.h"
#include "Models/Match/GameConfig.h"
#include "Models/Match/Messages/RoomData.h"
#include "Models/Rules/ParcheesiBoardHelper.h"

#include <gtest/gtest.h>

#include <functional>

// Each row is a payload as it goes over the wire today, taken from the game's and the server's logs. Read into its
// message and written back, it must come out the same: a key misspelt in a declaration is neither read nor written
// under the wire's name.

namespace tavrun {
namespace {

// The result holds just what the message declares and what was read: an undeclared key is lost on
// the way, and a field that was absent is not written. A TokenMove read from NM and TK alone comes
// back without PI and SP.
template <typename Message>
std::string throughMessage(std::string_view json, Reading reading)
{
    const auto message = readFields<Message>(JsonController::getValueMapFromJson(json), reading);
    return JsonController::getJsonStringFromValueMap(writeFields(message));
}

// The std::function hides the message type, so rows of different messages fit in one array and one
// loop can run them.
struct Recorded {
    const char* json;
    std::function<std::string(std::string_view, Reading)> roundTrip;
};

// Message cannot be deduced from the argument, so a row has to name it. The text is kept as a bare
// pointer, which suits string literals because they live as long as the program.
template <typename Message>
Recorded recorded(const char* json)
{
    return {json, &throughMessage<Message>};
}

// Rows are compared as text, so a new one must have the writer's form: no spaces between tokens,
// and keys in byte order, with digits before capitals before small letters. Several messages have
// two or more rows with different keys present, since an absent field must stay absent. Empty
// values count as present: the second DiceUndone row must keep its empty DR and RL.
const Recorded kWire[] = {
    // Both ways.
    recorded<msg::TokenMove>(R"({"NM":6,"PI":2,"SP":14,"TK":3})"),
    recorded<msg::TokenMove>(R"({"IN":0,"NM":6,"PI":2,"SP":14,"TK":3})"),
    recorded<msg::Taunt>(R"({"ID":7,"TY":1})"),
    recorded<msg::Taunt>(R"({"ID":7,"IN":1,"TY":0})"),
    recorded<msg::GameMsg>(R"({"IN":3,"MG":"well played"})"),
    // From the game.
    recorded<msg::RoomRequest>(
        R"({"CF":{"CS":500,"GM":1,"GT":0,"PP":4,"RM":0,"RT":1},"PI":{"NM":"Ana","UI":"17","snuid":""},"RE":true})"),
    recorded<msg::RoomRequest>(R"({"PI":{"NM":"Ana"},"RI":"ABCDEFG"})"),
    recorded<msg::Invite>(R"({"RI":"ABCDEFG","snuid":"fb1,fb2"})"),
    recorded<msg::PlayerInfoRequest>(R"({"UI":"17"})"),
    recorded<msg::BlockUser>(R"({"UI":"17","VL":1})"),
    // From the server.
    recorded<msg::JoinRefusal>(R"({"CO":100,"CS":500,"ER":2})"),
    recorded<msg::JoinRefusal>(R"({"ER":6,"MG":"There is no table with that code."})"),
    recorded<msg::RoomCode>(R"({"RI":"ABCDEFG"})"),
    recorded<msg::ReconnectAnswer>(R"({"ER":"This match is no longer played."})"),
    recorded<msg::ReconnectAnswer>(R"({"GO":{"MG":"Good Game!"},"PS":5})"),
    recorded<msg::UserJoin>(R"({"PI":{"IN":1,"NM":"Guest4821"}})"),
    recorded<msg::Left>(R"({"IN":2})"),
    recorded<msg::Left>(R"({"TU":1})"),
    recorded<msg::ForceStarted>(R"({"PL":{"17":2},"PP":3})"),
    recorded<msg::GameStart>(R"({"FM":false})"),
    recorded<msg::NextTurn>(R"({"IN":1,"RL":[3,6],"TU":0})"),
    recorded<msg::DiceRoll>(R"({"IN":1,"NM":4})"),
    recorded<msg::DiceRoll>(R"({"IN":1,"NM1":3,"NM2":5})"),
    recorded<msg::DiceGiven>(R"({"IN":0,"RL":[2,5]})"),
    recorded<msg::DiceUndone>(R"({"CD":0,"CS":1,"DR":[6],"IN":0,"NM":6,"RL":[4]})"),
    recorded<msg::DiceUndone>(R"({"CD":1,"CS":0,"DR":[],"IN":2,"NM1":2,"NM2":2,"RL":[]})"),
    recorded<msg::HumanAgain>(R"({"PS":3,"TL":20})"),
    recorded<msg::GameOver>(R"({"MG":"Good Game!","RK":{"1":{"CO":190,"IN":0,"XP":20},"2":{"CO":0,"IN":1}}})"),
    recorded<msg::GameOver>(R"({"OT":[{"CO":0,"IN":3}],"RK":{"1":{"CO":0,"IN":2}}})"),
    recorded<msg::Outcome>(R"({"CO":190,"IN":0,"XP":20})"),
    recorded<msg::PlayerCard>(R"({"2GW":1,"4GW":2,"CO":100,"GP":5,"TUGW":0,"UI":"17","WA":300,"WS":1,"XP":40})"),
    recorded<msg::Invitation>(R"({"CS":0,"GM":3,"NM":"Ana","RI":"ABCDEFG","RM":0,"RT":1,"fsnuid":"fb9"})"),
    // The room.
    recorded<msg::RoomData>(
        R"({"BR":{"CB":true,"CD":true,"FBCD":true,"RP":0},"CF":{"CS":0,"GT":3,"MO":1,"PP":2,"RM":0,"RT":7},"CI":1,)"
        R"("LR":2,"MT":20,"MTM":3,"PB":true,"PL":{"0":{"NM":"Ana"},"1":{"NM":"Guest4821"}},"RI":"ABCDEFG","RL":[3],)"
        R"("RS":3,"SI":0,"SM":false,"TI":{"PS":7},"TR":1})"),
    recorded<msg::RoomData>(R"({"CF":{"PP":3},"CI":0,"IN":2,"PL":{},"RD":4,"TRI":"HJKLMNP"})"),
    recorded<msg::TurnInfo>(R"({"CS":2,"DA":true,"DR":[],"DRS":[6,6],"LN":6,"PS":3,"TL":17,"UN":false})"),
    recorded<msg::TurnInfo>(R"({"CD":1,"DA":false,"DR":[2,2],"PS":8,"PTM":{"12":[0,1]},"TL":20})"),
    recorded<ParcheesiRules>(R"({"CB":false,"CD":true,"FBCD":false,"RP":20})"),
    recorded<msg::SeatCard>(R"({"AV":"a3","LV":7,"NM":"Ana","PT":3,"UI":"17","XP":1200,"snuid":"fb1"})"),
    recorded<msg::SeatCard>(R"({"IN":2,"LV":4,"NM":"Guest4821","PT":1,"UI":"4821"})"),
    recorded<msg::SeatCard>(R"({"AV":"","NM":"Bob","PT":2,"UC":1,"UI":"18","XP":0,"snuid":""})"),
    recorded<msg::StoredToken>(R"({"AO":1,"GI":57,"SL":2})"),
    recorded<msg::StoredToken>(R"({"GI":-1})"),
};

TEST(GameMessages, ComeBackAsTheyWentEitherWayTheyAreRead)
{
    // The recorded values already have the declared kinds, so converting has nothing to change and
    // both modes must give the same text.
    for (const auto& [json, roundTrip] : kWire) {
        EXPECT_EQ(roundTrip(json, Reading::Converting), json);
        EXPECT_EQ(roundTrip(json, Reading::Exactly), json);
    }
}

TEST(GameMessages, WithoutAPayloadAreTheirTypeAndWhetherTheGameNumbersThem)
{
    const std::pair<msg::Bare, msg::Bare> kBare[] = {
        {msg::kRoomJoinAck, {"RJA", true}},  {msg::kReconnect, {"RE", false}},   {msg::kLeaveGame, {"LG", false}},
        {msg::kForceStart, {"FS", true}},    {msg::kPreDiceRoll, {"PR", true}},  {msg::kGetDiceRoll, {"GDR", true}},
        {msg::kUndoDiceRoll, {"UDR", true}}, {msg::kConvertHuman, {"CH", true}}, {msg::kConvertBot, {"CB", false}},
    };
    for (const auto& [declared, wire] : kBare) {
        EXPECT_EQ(std::pair(declared.type, declared.numbered), std::pair(wire.type, wire.numbered)) << wire.type;
    }
    // For messages with a payload the flag is a constant of the type. Of these six, only TokenMove
    // is numbered.
    EXPECT_EQ(std::tuple(msg::TokenMove::kNumbered, msg::Taunt::kNumbered, msg::GameMsg::kNumbered,
                         msg::RoomRequest::kNumbered, msg::Invite::kNumbered, msg::PlayerInfoRequest::kNumbered),
              std::tuple(true, false, false, false, false, false));
}

TEST(GameMessages, TheRoomSettingsTravelWithTheModeUnderEachSidesKey)
{
    // The server writes the mode under "MO", where the game reads it; the game writes it under "GM".
    constexpr auto kServed = R"({"CS":500,"GT":3,"MO":3,"PP":4,"RM":1,"RT":7})";
    GameConfig config;
    config.readRoomSettings(JsonController::getValueMapFromJson(kServed));
    EXPECT_EQ(
        std::tuple(config.players, config.stake, config.gameType, config.gameMode, config.roomType, config.roomMode),
        std::tuple(4, std::int64_t{500}, GameType::PARCHEESI, GameMode::PRIVATE_TABLE, RoomType::CUSTOM,
                   RoomMode::TEAM));
    // The 3 that was read from "MO" goes out as "GM"; the other five keys keep their names.
    EXPECT_EQ(JsonController::getJsonStringFromValueMap(config.toMap()),
              R"({"CS":500,"GM":3,"GT":3,"PP":4,"RM":1,"RT":7})");
    // Writing through servedFields instead gives the server's form back, character for character.
    EXPECT_EQ(JsonController::getJsonStringFromValueMap(writeFields(config, GameConfig::servedFields())), kServed);
}

TEST(GameMessages, ReadExactlyTheyLeaveOutWhatIsOfAnotherKind)
{
    const auto exact = [](std::string_view json) { return throughMessage<msg::TokenMove>(json, Reading::Exactly); };
    // None of the four is a 32-bit integer as it stands: a text, a fraction, a number above
    // 2147483647 and a boolean. They are dropped rather than rounded or wrapped, which leaves the
    // message empty.
    EXPECT_EQ(exact(R"({"NM":"6","PI":2.5,"SP":5000000000,"TK":true})"), "{}");
    // Negative numbers and the lowest 32-bit value are still in range and stay.
    EXPECT_EQ(exact(R"({"NM":6,"PI":-1,"SP":-2147483648,"TK":1})"), R"({"NM":6,"PI":-1,"SP":-2147483648,"TK":1})");
    // Converting takes two of the kinds that Exactly drops: "6" becomes 6 and true becomes 1.
    EXPECT_EQ(throughMessage<msg::TokenMove>(R"({"NM":"6","TK":true})", Reading::Converting), R"({"NM":6,"TK":1})");
    EXPECT_EQ(throughMessage<msg::GameMsg>(R"({"MG":12})", Reading::Exactly), "{}");
    // ID has room for 64 bits, so the number that was too large for SP is kept here, while the
    // text given for TY is dropped.
    EXPECT_EQ(throughMessage<msg::Taunt>(R"({"ID":5000000000,"TY":"1"})", Reading::Exactly), R"({"ID":5000000000})");
}

} // namespace
} // namespace tavrun
