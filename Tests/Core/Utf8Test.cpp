#include "Core/Values/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrun {
namespace {

using namespace std::string_literals;

/// Runs of ASCII are passed in blocks of eight and the last few bytes at once, so what breaks a text is put before, on
/// and after such a block's edge, and into texts shorter than a block.
TEST(Utf8, AnyBrokenSequenceFailsWhereverItLies)
{
    const std::string ascii = "abcdefg";
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"PU", true},
        {"\xc3\xa9", true},
        {"ab\xe2\x82\xac", true},
        {"\x80", false},
        {"abcdef\xff", false},
        {"a\xc0\xaf", false},
        {ascii + ascii + ascii, true},
        {"\0\0\0\0\0\0\0\0\0"s, true},
        {ascii + "\xc3\xa9" + ascii + "\xf0\x9f\x8e\xb2", true},
        {"abcdef\xe2\x82\xac" + ascii, true},
        {ascii + "\x80", false},
        {ascii + "a\x80", false},
        {ascii + "ab\x80", false},
        {ascii + ascii + "ab\xff", false},
        {ascii + "a\xe2\x82", false},
        {ascii + "a\xc0\xaf" + ascii, false},
        {ascii + ascii + "a\xed\xa0\x80", false},
        {ascii + "a\xf4\x90\x80\x80", false},
        {ascii + "\xc3\xa9\xc3" + ascii, false},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(isUtf8(text), expected) << text.size() << " bytes: " << text;
    }
}

} // namespace
} // namespace tavrun
