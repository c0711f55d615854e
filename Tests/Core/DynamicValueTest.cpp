/*
 * Pins down DynamicValue, which holds nothing, a number, a bool, a text, a list or a map. The
 * tests go from conversions between kinds, through equality, ownership and access to missing
 * contents, to the memory of maps across threads. Several of the expected results are quirks that
 * callers may lean on, so a failure here means a change of behaviour and not just of precision.
 */
#include "Core/Values/DynamicValue.h"

#include "Tests/Support/Game/GameTest.h"

#include <cmath>
#include <limits>
#include <thread>

namespace tavrun {
namespace {

using Type = DynamicValue::Type;

constexpr int kLargestInt = std::numeric_limits<int>::max();
constexpr unsigned kLargestUnsigned = std::numeric_limits<unsigned>::max();
constexpr std::int64_t kLargestLong = std::numeric_limits<std::int64_t>::max();

TEST(DynamicValue, ConvertsEveryKind)
{
    struct Case {
        DynamicValue value;
        int asInt;
        unsigned asUnsigned;
        std::int64_t asLong;
        double asDouble;
        bool asBool;
        std::string asString;
    };
    // Whole numbers keep their low 32 bits when narrowed: 3000000000 - 4294967296 = -1294967296,
    // and 5000000000 leaves 705032704. Negative integers wrap to unsigned, but -2.5 gives 0. A
    // text is read up to the first character that is not part of the number, and asUnsignedInt()
    // of "5000000000" saturates although asInt() wraps. Only the exact spellings "false" and "0"
    // make a text false here; "False" is true.
    const Case cases[] = {
        {{}, 0, 0, 0, 0, false, ""},
        {DynamicValueList{1}, 0, 0, 0, 0, false, ""},
        {std::uint8_t{65}, 65, 65, 65, 65, true, "A"},
        {-5, -5, 4294967291U, -5, -5, true, "-5"},
        {3000000000U, -1294967296, 3000000000U, 3000000000, 3e9, true, "3000000000"},
        {std::int64_t{5000000000}, 705032704, 705032704, 5000000000, 5e9, true, "5000000000"},
        {0.1F, 0, 0, 0, 0.1F, true, "0.1000000"},
        {0.0F, 0, 0, 0, 0, false, "0.0000000"},
        {-2.5, -2, 0, -2, -2.5, true, "-2.5000000000000000"},
        {true, 1, 1, 1, 1, true, "true"},
        {" 42abc", 42, 42, 42, 42, true, " 42abc"},
        {"0.123456789", 0, 0, 0, 0.1234567, true, "0.123456789"},
        {"", 0, 0, 0, 0, true, ""},
        {"False", 0, 0, 0, 0, true, "False"},
        {"false", 0, 0, 0, 0, false, "false"},
        {"0", 0, 0, 0, 0, false, "0"},
        {"-90", -90, 4294967206U, -90, -90, true, "-90"},
        {"5000000000", 705032704, kLargestUnsigned, 5000000000, 5e9, true, "5000000000"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::PrintToString(row.value));
        EXPECT_EQ(row.value.asInt(), row.asInt);
        // A byte is the low eight bits of the int, so -5 gives 251. Doubles are the exception:
        // -2.5 gives 0, not the 254 that -2 would.
        EXPECT_EQ(row.value.asByte(), row.value.getType() == Type::Double ? 0 : row.asInt & 0xFF);
        EXPECT_EQ(row.value.asUnsignedInt(), row.asUnsigned);
        EXPECT_EQ(row.value.asLong(), row.asLong);
        // The comparison is exact. The row for 0.1F therefore expects the widened float and not
        // 0.1, and the text "0.123456789" counts only up to its seventh decimal, cut and not
        // rounded.
        EXPECT_EQ(row.value.asDouble(), row.asDouble);
        EXPECT_EQ(row.value.asBool(), row.asBool);
        EXPECT_EQ(row.value.asString(), row.asString);
    }
}

TEST(DynamicValue, NumbersOutOfRangeSaturate)
{
    EXPECT_EQ(DynamicValue{"99999999999999999999"}.asLong(), kLargestLong);
    EXPECT_EQ(DynamicValue{1e300}.asInt(), kLargestInt);
    EXPECT_EQ(DynamicValue{1e300}.asUnsignedInt(), kLargestUnsigned);
    // The smallest value has no positive counterpart in 64 bits, so it is reached by subtracting
    // one from the negated largest.
    EXPECT_EQ(DynamicValue{-1e300}.asLong(), -kLargestLong - 1);
    EXPECT_EQ(DynamicValue{1e300}.asFloat(), std::numeric_limits<float>::max());
    // NaN is neither too large nor too small, so it has no end to saturate at and becomes 0.
    EXPECT_EQ(DynamicValue{std::nan("")}.asInt(), 0);
}

TEST(DynamicValue, EqualValuesHaveOneKindAndTheSameContents)
{
    // No two entries may be equal. The kind counts, so 1 as int, as 64-bit integer, as double and
    // as float all differ, and so do a list and a longer one that starts the same.
    const DynamicValueList distinct{
        DynamicValue{},
        1,
        std::int64_t{1},
        1.0,
        1.0F,
        true,
        "1",
        DynamicValueList{1},
        DynamicValueList{1, 2},
        DynamicValueMap{},
        DynamicValueMap{{"a", 1}},
        DynamicValueMap{{"a", 2}},
        DynamicValueMap{{"a", 1}, {"b", 2}},
        DynamicValueIntKeyMap{{1, 1}},
        DynamicValueIntKeyMap{{1, 1}, {2, 2}},
    };
    // Comparing with copies shows that equality looks at the contents and not at the address.
    const DynamicValueList copies = distinct;
    for (std::size_t left = 0; left < distinct.size(); ++left) {
        for (std::size_t right = 0; right < copies.size(); ++right) {
            EXPECT_EQ(distinct[left] == copies[right], left == right) << left << " and " << right;
        }
    }
    // In doubles 0.1 + 0.2 is not exactly 0.3, so equality has to allow a tiny difference. A
    // difference of about 0.000001 between floats must still count.
    EXPECT_EQ(DynamicValue{0.1 + 0.2}, DynamicValue{0.3});
    EXPECT_NE(DynamicValue{0.1F}, DynamicValue{0.100001F});
}

TEST(DynamicValue, OwnsWhatItHolds)
{
    DynamicValue first = DynamicValueMap{{"list", DynamicValueList{1, "a text too long to lie in place"}}};
    DynamicValue copy = first;
    // A copy is deep: emptying its list must leave the list of the first value with both items.
    copy.asValueMap()["list"].asValueVector().clear();
    ASSERT_EQ(first["list"].asValueVector().size(), 2U);

    DynamicValue moved = std::move(first);
    EXPECT_TRUE(first.isNull()); // NOLINT(bugprone-use-after-move)

    // The new value lies inside the one being replaced. Assignment must secure it before it
    // releases the old map, or it would read freed memory.
    moved = moved["list"].asValueVector()[1];
    EXPECT_EQ(moved, "a text too long to lie in place");
    EXPECT_EQ(DynamicValue{static_cast<const char*>(nullptr)}, "");
}

TEST(DynamicValue, AViewOfAnotherKindIsEmptyAndSharedWithNobody)
{
    DynamicValue written = 7;
    // Writing to a view of the wrong kind must not end up in a common empty container, or the next
    // value viewed that way would show the key and the item written here.
    written.asValueMap()["key"] = 1;
    written.asValueVector().emplace_back(1);

    DynamicValue other = "text";
    EXPECT_TRUE(std::as_const(other).asValueMap().empty());
    EXPECT_TRUE(other.asValueVector().empty());
    EXPECT_TRUE(other.asValueMap().empty());
}

TEST(DynamicValue, ReadingAMissingKeyInsertsNothing)
{
    DynamicValueMap map{{"a", 1}};
    // get() gives a null value for a missing key, and reading on through a null value gives null
    // again, so a chain of lookups needs no checks between.
    EXPECT_TRUE(map.get("b")["c"]["d"].isNull());
    // Unlike at() of a standard map, this one does not throw for a missing key.
    EXPECT_TRUE(map.at("b").isNull());
    EXPECT_EQ(map.size(), 1U);
    // The index operator on a map does insert, as the size shows next.
    EXPECT_TRUE(map["b"].isNull());
    EXPECT_EQ(map.size(), 2U);
}

/// The maps' memory is kept by each thread for its next: it must survive a map that moves to another thread, and the
/// thread that made it ending first, in either direction and in numbers beyond what a thread keeps.
TEST(DynamicValue, AMapMayEndOnAnotherThreadThanTheOneThatMadeIt)
{
    // Each item holds an outer and an inner map, so a count of 2000 makes 4000 maps.
    const auto makeMaps = [](int count) {
        DynamicValueList maps;
        for (int index = 0; index < count; ++index) {
            maps.emplace_back(DynamicValueMap{{"index", index}, {"inner", DynamicValueMap{{"name", "x"}}}});
        }
        return maps;
    };
    DynamicValueList fromThere;
    std::thread{[&] {
        fromThere = makeMaps(2000);
        // The result is dropped at once, so these maps are freed on the thread that made them,
        // just before it ends. The 2000 in fromThere outlive it.
        makeMaps(700);
    }}.join();
    DynamicValueList fromHere = makeMaps(2000);
    std::thread{[&] {
        // Maps of the main thread end here, and the same thread then makes new ones, which may get
        // the memory just released.
        fromHere.clear();
        const DynamicValueList again = makeMaps(2000);
        EXPECT_EQ(again.back()["inner"]["name"].asStringView(), "x");
    }}.join();
    EXPECT_EQ(fromThere[1999]["index"].asInt(), 1999);
    // The thread that made these maps is gone by now. More maps are made afterwards than were
    // freed, so both reused and fresh memory can be in play.
    fromThere.clear();
    const DynamicValueList reused = makeMaps(3000);
    EXPECT_EQ(reused[2999]["index"].asInt(), 2999);
}

} // namespace
} // namespace tavrun
