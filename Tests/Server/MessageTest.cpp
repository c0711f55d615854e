#include "Server/Network/Message.h"

#include "Core/Values/JsonController.h"
#include "Engine/Storage/Base64.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

namespace tavrun::server {
namespace {

/// What the server makes of an envelope's text: `route type #sequence payload`, or "dropped".
std::string read(std::string_view json)
{
    const std::optional<Message> message = Message::fromFrame(engine::encodeBase64(json));
    if (!message) {
        return "dropped";
    }
    return fmt::format("{}|{}|#{}|{}", message->route, message->type, message->sequence,
                       JsonController::getJsonStringFromValueMap(message->payload));
}

struct Case {
    const char* json;
    const char* read;
};

TEST(MessageTest, AnEnvelopeIsReadAsTheGeneralReaderReadsIt)
{
    const Case cases[] = {
        {R"({"RH":"ga","PU":"PR","PY":{},"SQ":12})", "ga|PR|#12|{}"},
        {R"({"SQ":3,"PY":{"TK":2,"NM":6,"PI":0,"SP":14},"PU":"TM","RH":"ga"})",
         R"(ga|TM|#3|{"NM":6,"PI":0,"SP":14,"TK":2})"},
        // A payload keeps what it nests, texts with escapes included, and lists stay lists.
        {R"({"RH":"ga","PY":{"PI":{"NM":"A\"b\\c","L":[1,[2,{}]]},"CF":{"PP":2}}})",
         R"(ga||#0|{"CF":{"PP":2},"PI":{"L":[1,[2,{}]],"NM":"A\"b\\c"}})"},
        {R"(  {"RH" : "hb" }  )", "hb||#0|{}"},
        // The form in which the game writes most messages, and what differs from it only a little.
        {R"({"PU":"PR","PY":{},"RH":"ga","SQ":12})", "ga|PR|#12|{}"},
        {R"({"PU":"","PY":{},"RH":"ha"})", "ha||#0|{}"},
        {"{\"PU\":\"\xc3\xa9\x7f\",\"PY\":{},\"RH\":\"ga\",\"SQ\":1}", "ga|\xc3\xa9\x7f|#1|{}"},
        {R"({"PU":"P\"R","PY":{},"RH":"g\u0061"})", R"(ga|P"R|#0|{})"},
        {"{\"PU\":\"P\tR\",\"PY\":{},\"RH\":\"ga\"}", "dropped"},
        {R"({"PU":"PR","PY":{},"RH":"ga","SQ":0})", "ga|PR|#0|{}"},
        {R"({"PU":"PR","PY":{},"RH":"ga","SQ":-3})", "ga|PR|#-3|{}"},
        {R"({"PU":"PR","PY":{},"RH":"ga","SQ":012})", "dropped"},
        {R"({"PU":"PR","PY":{},"RH":"ga","SQ":12.5})", "dropped"},
        {R"({"PU":"PR","PY":{},"RH":"ga","SQ":2147483648})", "dropped"},
        {R"({"PU":"PR","PY":{},"RH":"ga","SQ":1,"SQ":2})", "ga|PR|#2|{}"},
        {R"({"PU":"PR","PY":{},"RH":"ga"} )", "ga|PR|#0|{}"},
        {R"({"PU":"PR","PY":{},"RH":"ga"}})", "dropped"},
        {R"({"PU":"PR","PY":{},"RH":"ga")", "dropped"},
        // Absent and null members are the same; other members are passed over, whatever they hold.
        {R"({"RH":"ha","PU":null,"PY":null,"SQ":null,"XX":{"RH":5,"PY":[1]},"YY":[{"SQ":"x"}]})", "ha||#0|{}"},
        // A member that comes twice counts with its later value.
        {R"({"RH":5,"RH":"us","PU":"WH","PU":"CL","PY":{"a":1},"PY":{"b":2}})", R"(us|CL|#0|{"b":2})"},
        {R"({"RH":"us","RH":5})", "dropped"},
        {R"({"RH":"us","PY":{},"PY":[]})", "dropped"},
        // A text that holds U+0000 or a lone surrogate is none: the member of the payload that holds it is left out, as
        // a missing one, and a route or type with it makes no envelope. A key with U+0000 is no key of the envelope.
        {R"({"RH":"us","PY":{"NM":"a\u0000b","CO":1}})", R"(us||#0|{"CO":1})"},
        {R"({"RH":"us","PY":{"PI":{"L":["\u0000"]},"a\u0000b":1,"CF":{"PP":2}}})", R"(us||#0|{"CF":{"PP":2}})"},
        {R"({"RH":"us","PY":{"NM":"a\u0000","NM":"b"}})", R"(us||#0|{"NM":"b"})"},
        {R"({"RH":"ga\u0000junk"})", "dropped"},
        {R"({"RH":"us","PU":"W\u0000H"})", "dropped"},
        {R"({"RH":"us","RH\u0000x":"ga"})", "us||#0|{}"},
        {R"({"RH":"us","PY":{"CD":"\udc00","TY":1}})", R"(us||#0|{"TY":1})"},
        {R"({"RH":"us","PY":{"CD":"x\ud800","TY":1}})", R"(us||#0|{"TY":1})"},
        {R"({"RH":"us","PY":{"CD":"\ud800\u0041","TY":1}})", R"(us||#0|{"TY":1})"},
        {R"({"RH":"us","PY":{"CD":"\ude00\ud83d","TY":1}})", R"(us||#0|{"TY":1})"},
        {R"({"RH":"us","PY":{"CD":"\ud83d\ude00","TY":1}})", "us||#0|{\"CD\":\"\xf0\x9f\x98\x80\",\"TY\":1}"},
        {R"({"RH":"us","PY":{"CD":"\\ud800","TY":1}})", R"(us||#0|{"CD":"\\ud800","TY":1})"},
        // Numbers: an integer that fits, and nothing else.
        {R"({"RH":"ga","SQ":-4})", "ga||#-4|{}"},
        {R"({"RH":"ga","SQ":2147483647})", "ga||#2147483647|{}"},
        {R"({"RH":"ga","SQ":2147483648})", "dropped"},
        {R"({"RH":"ga","SQ":18446744073709551615})", "ga||#0|{}"},
        {R"({"RH":"ga","SQ":1.0})", "dropped"},
        {R"({"RH":"ga","SQ":"1"})", "dropped"},
        // Wrong types.
        {R"({"PU":"PR"})", "dropped"},
        {R"({"RH":null})", "dropped"},
        {R"({"RH":{"RH":"ga"}})", "dropped"},
        {R"({"RH":"ga","PU":7})", "dropped"},
        {R"({"RH":"ga","PU":["PR"]})", "dropped"},
        {R"({"RH":"ga","PY":"{}"})", "dropped"},
        {R"({"RH":"ga","PY":true})", "dropped"},
        {R"(["RH","ga"])", "dropped"},
        {R"("ga")", "dropped"},
        // What is no JSON, or not only JSON.
        {R"({"RH":"ga","PY":{"a":}})", "dropped"},
        {R"({"RH":"ga","PY":{"a":1})", "dropped"},
        {R"({"RH":"ga"} {"RH":"us"})", "dropped"},
        {R"({"RH":"ga"}x)", "dropped"},
        {"", "dropped"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(read(each.json), each.read) << each.json;
    }
}

TEST(MessageTest, AFrameThatIsNoEnvelopeIsDropped)
{
    const std::string zeroInside = engine::encodeBase64(std::string(R"({"RH":"ga"})") + '\0' + "junk");
    const std::string frames[] = {"not base64", "eyJSSCI6ImdhIn0", zeroInside, engine::encodeBase64("{")};
    for (const std::string& frame : frames) {
        EXPECT_FALSE(Message::fromFrame(frame)) << frame;
    }
    EXPECT_TRUE(Message::fromFrame(engine::encodeBase64(R"({"RH":"ga"})")));
}

TEST(MessageTest, NestingStopsWhereTheGeneralReaderStops)
{
    // The envelope is the first of the containers that may be nested.
    const auto payloadNested = [](int depth) {
        return fmt::format(R"({{"RH":"ga","PY":{{"a":{}1{}}}}})", std::string(depth - 2, '['),
                           std::string(depth - 2, ']'));
    };
    const int deepest = JsonController::kDeepestNesting;
    EXPECT_EQ(read(payloadNested(deepest)).substr(0, 5), "ga||#");
    EXPECT_EQ(read(payloadNested(deepest + 1)), "dropped");
    EXPECT_EQ(read(fmt::format(R"({{"RH":"ga","XX":{}{}}})", std::string(deepest, '['), std::string(deepest, ']'))),
              "dropped");
    // A hundred thousand open lists are refused without a deep descent.
    EXPECT_EQ(read(R"({"RH":"ga","PY":{"a":)" + std::string(100000, '[')), "dropped");
}

TEST(MessageTest, AnEnvelopeIsWrittenAsTheGeneralWriterWritesIt)
{
    struct Written {
        std::string route;
        std::string type;
        std::string payloadJson;
        int sequence;
    };
    const Written cases[] = {
        {"ga", "DR", R"({"IN":2,"NM":5})", 20},
        {"hb", "", "{}", 0},
        {"ga", "NT", R"({"IN":0,"RL":[1,4,2]})", 2147483647},
        // Texts that need escapes, one that ends at a NUL, and one beyond ASCII.
        {"g\"a", "P\\R", "{}", 1},
        {"ga\n", std::string("P\0junk", 6), "{}", 9},
        {"\x01\x1f", "\x7f", "{}", 1},
        {"शब्द", "é", R"({"MG":"\"hi\""})", 3},
    };
    for (const Written& each : cases) {
        DynamicValueMap envelope{
            {"PU", each.type}, {"PY", JsonController::getValueFromJson(each.payloadJson)}, {"RH", each.route}};
        if (each.sequence > 0) {
            envelope["SQ"] = each.sequence;
        }
        const std::string expected = JsonController::getJsonStringFromValueMap(envelope);
        EXPECT_EQ(Message::envelopeText(each.route, each.type, each.payloadJson, each.sequence), expected)
            << each.route;
        EXPECT_EQ(Message::toFrame(each.route, each.type, each.payloadJson, each.sequence),
                  engine::encodeBase64(expected));
    }
}

} // namespace
} // namespace tavrun::server
