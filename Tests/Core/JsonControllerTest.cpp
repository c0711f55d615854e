/*
 * Pins how JSON text becomes DynamicValues and back. Reading is strict, and a text that fails
 * gives null or an empty container. Text from outside goes through its own entry point, which
 * drops strings that are not valid UTF-8, while the ordinary one keeps their bytes. Writing leaves
 * out what it cannot express, so a value does not always survive the way out and back.
 */
#include "Core/Values/JsonController.h"

#include "Tests/Support/Game/GameTest.h"

#include <rapidjson/document.h>

#include <cmath>

namespace tavrun {
namespace {

using namespace std::string_literals;

std::string nestedLists(std::size_t depth)
{
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonController, ReadsEachJsonValueAsItsKind)
{
    const std::pair<const char*, DynamicValue> cases[] = {
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::int64_t{2147483648}},
        {"-10000000000", std::int64_t{-10000000000}},
        {"18446744073709551615", {}},
        {"1e2", 100.0},
        {" true ", true},
        {R"("cut\u0000here")", "cut"},
        {R"({"k\u0000ey":"v\u0000w","kz":["\\u0000"]})",
         DynamicValueMap{{"k", "v"}, {"kz", DynamicValueList{"\\u0000"}}}},
        {R"({"a":1,"b":null,"a":[2]})", DynamicValueMap{{"a", DynamicValueList{2}}, {"b", {}}}},
        {R"({"z":1,"b":{"y":2,"a":[3]},"m":{},"b":{"c":[4]},"a":"x","z":5})",
         DynamicValueMap{
             {"a", "x"}, {"b", DynamicValueMap{{"c", DynamicValueList{4}}}}, {"m", DynamicValueMap{}}, {"z", 5}}},
        {R"([{"a":{}},[],1,2,3,4,5,6,7,["x"]])",
         DynamicValueList{DynamicValueMap{{"a", DynamicValueMap{}}}, DynamicValueList{}, 1, 2, 3, 4, 5, 6, 7,
                          DynamicValueList{"x"}}},
        {R"({"k":[[1,[2]],{"m":[3,{"n":[]}]},"s"],"z":[4]})",
         DynamicValueMap{
             {"k",
              DynamicValueList{DynamicValueList{1, DynamicValueList{2}},
                               DynamicValueMap{{"m", DynamicValueList{3, DynamicValueMap{{"n", DynamicValueList{}}}}}},
                               "s"}},
             {"z", DynamicValueList{4}}}},
    };
    for (const auto& [json, expected] : cases) {
        EXPECT_EQ(JsonController::getValueFromJson(json), expected) << json;
        // The same text parsed by rapidjson and then converted must give the same result, so a
        // change to one way has to be made in the other too.
        EXPECT_EQ(JsonController::parseValueFromJsonValue(rapidjson::Document{}.Parse(json)), expected) << json;
    }
}

TEST(JsonController, AnythingButOneStrictValueIsNull)
{
    // The s suffix keeps the length of the literal. Without it, the text with a zero character in
    // the middle would end there and look like a valid object. The 500'000 nested lists could
    // exhaust the stack of a reader that recursed without a limit.
    for (const std::string& json : {""s, " "s, "{"s, "[1,]"s, "{} x"s, "NaN"s, "[1] // one"s, "{\"a\":1}\0junk"s,
                                    nestedLists(129), nestedLists(500'000)}) {
        EXPECT_TRUE(JsonController::getValueFromJson(json).isNull()) << json.substr(0, 20);
        // Nothing of a text that broke off is left for the next.
        EXPECT_EQ(JsonController::getValueFromJson("[[5],6]"), (DynamicValueList{DynamicValueList{5}, 6}));
    }
    // This text breaks off three containers deep with items already read at each level, so the
    // check after it would show leftovers from any of them.
    EXPECT_TRUE(JsonController::getValueFromJson(R"([1,[2,{"a":[3)").isNull());
    EXPECT_EQ(JsonController::getValueFromJson("[[5],6]"), (DynamicValueList{DynamicValueList{5}, 6}));
    // 128 levels are the most that is accepted; 129 was refused above.
    EXPECT_TRUE(JsonController::getValueFromJson(nestedLists(128)).isList());
    // Valid JSON of the wrong kind gives an empty container, the same as a failure, so a caller
    // cannot tell the two apart.
    EXPECT_TRUE(JsonController::getValueMapFromJson("[1]").empty());
    EXPECT_TRUE(JsonController::getValueVectorFromJson(R"({"a":1})").empty());
}

TEST(JsonController, TextFromOutsideThatIsNotUtf8IsLeftOutWithItsKeyOrItsPlace)
{
    // The bad sequences include an overlong form, an encoded surrogate, a code point above
    // U+10FFFF, a sequence cut short and a lone continuation byte. A bad key takes its whole value
    // with it, however deep; a bad list item closes the gap. In the last case the bad second "a"
    // also removes the good first one, because the later entry decides.
    const std::pair<std::string, DynamicValue> cases[] = {
        {"{\"NM\": \"ab\xc0\xaf\", \"CO\": 5}", DynamicValueMap{{"CO", 5}}},
        {"[\"a\", \"\xed\xa0\x80\", \"\xf4\x90\x80\x80\", \"\xe2\x82\", \"\x80\", \"\xc3\xa9\xf0\x9f\x8e\xb2\", 1]",
         DynamicValueList{"a", "\xc3\xa9\xf0\x9f\x8e\xb2", 1}},
        {"{\"\xff\": {\"\xfe\": {\"x\": 1}, \"y\": [2]}, \"a\": {\"b\": \"\xc0\x80\", \"c\": \"d\"}}",
         DynamicValueMap{{"a", DynamicValueMap{{"c", "d"}}}}},
        {"\"\xf8\x88\x80\x80\x80\"", {}},
        {R"({"escaped": "\u00e9\ud83c\udfb2"})", DynamicValueMap{{"escaped", "\xc3\xa9\xf0\x9f\x8e\xb2"}}},
        {"{\"a\": [1], \"b\": 2, \"a\": \"\xc0\xaf\", \"c\": {\"\xff\": [{\"d\": 3}], \"e\": [\"\xff\", 4]}}",
         DynamicValueMap{{"b", 2}, {"c", DynamicValueMap{{"e", DynamicValueList{4}}}}}},
    };
    for (const auto& [json, expected] : cases) {
        EXPECT_EQ(JsonController::getValueFromOutsideJson(json), expected) << json;
    }
    EXPECT_EQ(JsonController::getValueFromJson("[\"ab\xc0\xaf\"]"), DynamicValueList{"ab\xc0\xaf"})
        << "the game's own files are read as they stand";
}

TEST(JsonController, WritesCompactlyAndLeavesOutWhatJsonCannotHold)
{
    // Null, NaN, the unsigned number and the map with integer keys are missing from the expected
    // text, and so is the null inside the list. The text ends at its zero character. 0.1F is
    // written as the double it widens to, which explains the long row of digits.
    const DynamicValueMap map{
        {"text", "a \"b\"\n/é\0cut"s},
        {"long", std::int64_t{1} << 40},
        {"double", 2.0},
        {"float", 0.1F},
        {"list", DynamicValueList{1, DynamicValue{}, false}},
        {"null", {}},
        {"nan", std::nan("")},
        {"unsigned", 1U},
        {"seats", DynamicValueIntKeyMap{{1, 1}}},
    };
    EXPECT_EQ(JsonController::getJsonStringFromValueMap(map),
              R"({"double":2.0,"float":0.10000000149011612,"list":[1,false],"long":1099511627776,)"
              R"("text":"a \"b\"\n/é"})");
    EXPECT_EQ(JsonController::getJsonStringFromValueVector({}), "[]");
    // The line break after the nested list is part of the exact output.
    EXPECT_EQ(JsonController::getJsonStringFromValueVector({"a", DynamicValueList{1}}), "[\"a\",[1]\n]");
}

using JsonFiles = support::GameTest;

TEST_F(JsonFiles, AreFoundOnTheSearchPaths)
{
    overrideResource("list.json", "[1]");
    EXPECT_EQ(JsonController::getValueVectorFromJsonFile("list.json"), DynamicValueList{1});
    EXPECT_TRUE(JsonController::getValueMapFromJsonFile("missing.json").empty());
}

} // namespace
} // namespace tavrun
