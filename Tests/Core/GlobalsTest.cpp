/*
 * Pins the edge cases of the helpers in Globals: which bounds a random draw includes, how tokens
 * and separators are treated, how durations are written, and when a screen counts as a tablet.
 */
#include "Core/Globals.h"

#include "Tests/Support/Game/GameTest.h"

#include <set>

namespace tavrun {
namespace {

TEST(Globals, OnlyTheUniformDrawReachesItsMaximum)
{
    std::set<long> seeded;
    std::set<long> uniform;
    // With four values, the chance that 300 draws miss a given one is about 3 in 10 to the power
    // of 38, so the sets can be compared exactly.
    for (int draw = 0; draw < 300; ++draw) {
        seeded.insert(Globals::getRand(1, 4));
        uniform.insert(Globals::getUniformRand(1, 4));
    }
    EXPECT_EQ(seeded, (std::set<long>{1, 2, 3}));
    EXPECT_EQ(uniform, (std::set<long>{1, 2, 3, 4}));
    EXPECT_EQ(Globals::getRand(3, 3), 3);
}

TEST(Globals, ReplacesEachTokenOnceInKeyOrder)
{
    // The pass for %A% gives "<%A%%B%> <%A%%B%> %B%" and does not look again at the %A% it
    // inserted. The pass for %B% then also replaces those that came in with the first.
    EXPECT_EQ(Globals::replaceTokens("%A% %A% %B%", {{"%A%", "<%A%%B%>"}, {"%B%", "%A%"}, {"", "x"}}),
              "<%A%%A%> <%A%%A%> %A%");
}

TEST(Globals, SplitsWithoutAnEmptyLastPiece)
{
    EXPECT_EQ(Globals::splitString(",a,,b,", ','), (DynamicValueList{"", "a", "", "b"}));
    EXPECT_TRUE(Globals::splitString("", ',').empty());
}

TEST(Globals, WritesDurations)
{
    struct Case {
        std::int64_t seconds;
        const char* easy;
        const char* simple;
    };
    // 93'784 seconds are 1 day, 2 hours, 3 minutes and 4 seconds; once there are days, the seconds
    // are dropped. The simple form leaves out units that are zero and ends with a space.
    for (const Case& row : {Case{5, ": 05", ""},
                            {65, "01: 05", "1 Min "},
                            {3600, "01 : 00: 00", "1 Hr "},
                            {93'784, "1d 02 : 03", "1 Day 2 Hrs 3 Mins "},
                            {172'800, "2d 00 : 00", "2 Days "}}) {
        EXPECT_EQ(Globals::formatTimeEasy(row.seconds), row.easy);
        EXPECT_EQ(Globals::formatTimeSimple(row.seconds), row.simple);
    }
    // Hours are folded into the minutes and the fraction is cut: 3665 = 61 * 60 + 5.
    EXPECT_EQ(Globals::getTimeZeroZeroFormat(3665.7F), "61:05");
}

using Screen = support::GameTest;

TEST_F(Screen, WiderThanTwoToThreeIsATablet)
{
    EXPECT_FALSE(Globals::isTablet());
    // 768 / 1024 is 0.75, above the limit of two thirds.
    engine::stage().setFrameSize({768, 1024});
    EXPECT_TRUE(Globals::isTablet());
}

} // namespace
} // namespace tavrun
