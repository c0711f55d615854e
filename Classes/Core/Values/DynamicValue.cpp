/*
 * Implements a tagged union whose kind decides which union member is alive, so each method looks
 * at the kind before it touches storage. Copying, moving and assigning keep the kind and the live
 * member in step through `takeFrom` and `clear`, which also put the integer back to zero. The
 * numeric readers lean on one another: unsigned, int and double fall back to `asLong`, and float,
 * bool and byte build on those. Lookups that find nothing return a reference to the shared `Null`.
 */
#include "Core/Values/DynamicValue.h"

#include "Engine/Core/Immortal.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <utility>

namespace tavrun {
namespace {

constexpr std::size_t kLongestNumberText = 256;
constexpr std::size_t kDecimalsRead = 7;

template <typename Integer>
Integer saturate(double value)
{
    using Limits = std::numeric_limits<Integer>;
    // NaN compares false with everything, so it would pass both range checks and reach a cast that
    // is undefined for it.
    if (std::isnan(value)) {
        return 0;
    }
    if (value <= static_cast<double>(Limits::min())) {
        return Limits::min();
    }
    // The largest 64-bit integer rounds up to 2^63 as a double, so `>=` is needed: 2^63 itself
    // would not fit the cast. For unsigned, -3.7 gives 0 and 5e9 gives 4294967295.
    return value >= static_cast<double>(Limits::max()) ? Limits::max() : static_cast<Integer>(value);
}

/// Too many digits give the largest value; a minus sign negates modulo 2^32.
unsigned parseUnsigned(const std::string& text)
{
    constexpr long long kLargest = std::numeric_limits<unsigned>::max();
    const long long number = std::strtoll(text.c_str(), nullptr, 10);
    // "-1" gives 4294967295, and so does "4294967296". `strtoll` stops at the 64-bit limits, so
    // even longer numbers land in the saturating branch.
    return static_cast<unsigned>(number > kLargest || number < -kLargest ? kLargest : number);
}

double parseReal(std::string_view text)
{
    text = text.substr(0, kLongestNumberText);
    if (const std::size_t point = text.find('.'); point != std::string_view::npos) {
        // Keeps the point and seven digits: "0.123456789" is read as 0.1234567.
        text = text.substr(0, point + 1 + kDecimalsRead);
    }
    // The copy supplies the terminating zero that `strtod` needs and a view does not promise.
    return std::strtod(std::string(text).c_str(), nullptr);
}

template <typename Real>
bool nearlyEqual(double left, double right)
{
    // Equality comes first because two equal infinities differ by NaN. The tolerance is absolute
    // and does not grow with the values: 0 and 1e-8 are equal as floats but not as doubles.
    return left == right || std::abs(left - right) <= std::numeric_limits<Real>::epsilon();
}

} // namespace

// Constant initialization makes this usable from other static initializers, whatever order they
// run in.
constinit const DynamicValue DynamicValue::Null;

DynamicValue::DynamicValue(const char* value) : type(Type::String), text(value != nullptr ? value : "") {}

DynamicValue::DynamicValue(std::string_view value) : type(Type::String), text(value) {}

DynamicValue::DynamicValue(std::string value) noexcept : type(Type::String), text(std::move(value)) {}

DynamicValue::DynamicValue(DynamicValueList value) noexcept : type(Type::List), list(std::move(value)) {}

// The value owns the raw pointer from here on; `clear` deletes it, or `takeFrom` passes it to
// another value.
DynamicValue::DynamicValue(DynamicValueMap value)
    : type(Type::Map), map(std::make_unique<DynamicValueMap>(std::move(value)).release())
{
}

DynamicValue::DynamicValue(DynamicValueIntKeyMap value)
    : type(Type::IntKeyMap), intKeyMap(std::make_unique<DynamicValueIntKeyMap>(std::move(value)).release())
{
}

// Starting with `integer` gives the union a live member. If a deep copy throws, the destructor
// does not run, so the kind set beforehand does no harm.
DynamicValue::DynamicValue(const DynamicValue& other) : type(other.type), integer(0)
{
    switch (type) {
    case Type::Float:
    case Type::Double:
        real = other.real;
        break;
    case Type::String:
        std::construct_at(&text, other.text);
        break;
    case Type::List:
        std::construct_at(&list, other.list);
        break;
    case Type::Map:
        map = std::make_unique<DynamicValueMap>(*other.map).release();
        break;
    case Type::IntKeyMap:
        intKeyMap = std::make_unique<DynamicValueIntKeyMap>(*other.intKeyMap).release();
        break;
    default:
        integer = other.integer;
    }
}

DynamicValue::DynamicValue(DynamicValue&& other) noexcept : integer(0)
{
    takeFrom(other);
}

DynamicValue& DynamicValue::operator=(DynamicValue other) noexcept
{
    // The argument is already a separate value, so clearing here cannot destroy the source, even
    // if it was copied from an element of this one.
    clear();
    takeFrom(other);
    return *this;
}

// Expects this value to own nothing, as whatever it held would be overwritten without being freed.
void DynamicValue::takeFrom(DynamicValue& other) noexcept
{
    type = std::exchange(other.type, Type::Null);
    switch (type) {
    case Type::Float:
    case Type::Double:
        real = other.real;
        break;
    case Type::String:
        std::construct_at(&text, std::move(other.text));
        // The source is already marked null, so its destructor will skip the moved-from text; it
        // has to be destroyed here.
        std::destroy_at(&other.text);
        break;
    case Type::List:
        std::construct_at(&list, std::move(other.list));
        std::destroy_at(&other.list);
        break;
    case Type::Map:
        map = other.map;
        break;
    case Type::IntKeyMap:
        intKeyMap = other.intKeyMap;
        break;
    default:
        integer = other.integer;
    }
    // Nulls are compared by `integer`, so a leftover number or pointer would make two of them
    // unequal.
    other.integer = 0;
}

void DynamicValue::clear() noexcept
{
    switch (std::exchange(type, Type::Null)) {
    case Type::String:
        std::destroy_at(&text);
        break;
    case Type::List:
        std::destroy_at(&list);
        break;
    case Type::Map:
        std::default_delete<DynamicValueMap>{}(map);
        break;
    case Type::IntKeyMap:
        std::default_delete<DynamicValueIntKeyMap>{}(intKeyMap);
        break;
    default:
        break;
    }
    integer = 0;
}

std::uint8_t DynamicValue::asByte() const
{
    const bool isReal = type == Type::Float || type == Type::Double;
    // Fractions saturate as unsigned before the low byte is taken: -5.0 gives 0, while 300.0 and
    // the int 300 both give 44.
    return static_cast<std::uint8_t>(isReal ? asUnsignedInt() : static_cast<unsigned>(asInt()));
}

int DynamicValue::convertToInt() const
{
    return type == Type::Float || type == Type::Double ? saturate<int>(real) : static_cast<int>(asLong());
}

unsigned DynamicValue::asUnsignedInt() const
{
    switch (type) {
    case Type::Float:
    case Type::Double:
        return saturate<unsigned>(real);
    case Type::String:
        return parseUnsigned(text);
    default:
        return static_cast<unsigned>(asLong());
    }
}

std::int64_t DynamicValue::asLong() const
{
    switch (type) {
    case Type::Byte:
    case Type::Int:
    case Type::Unsigned:
    case Type::Long:
    case Type::Bool:
        return integer;
    case Type::Float:
    case Type::Double:
        return saturate<std::int64_t>(real);
    case Type::String:
        return std::strtoll(text.c_str(), nullptr, 10);
    default:
        return 0;
    }
}

float DynamicValue::asFloat() const
{
    const double value = asDouble();
    constexpr double kLargest = std::numeric_limits<float>::max();
    // Casting a finite double beyond float's range is undefined, so 1e300 becomes the largest
    // float. Infinities and NaN pass through unchanged.
    return static_cast<float>(std::isfinite(value) ? std::clamp(value, -kLargest, kLargest) : value);
}

double DynamicValue::asDouble() const
{
    switch (type) {
    case Type::Float:
    case Type::Double:
        return real;
    case Type::String:
        return parseReal(text);
    default:
        return static_cast<double>(asLong());
    }
}

bool DynamicValue::asBool() const
{
    // The empty text is true, and so is "0.0". Lists and maps count as 0 and are false.
    return type == Type::String ? text != "0" && text != "false" : asDouble() != 0.0;
}

std::string DynamicValue::asString() const
{
    switch (type) {
    case Type::Byte:
        // A byte is a character here: 65 gives "A", not "65".
        return {static_cast<char>(integer)};
    case Type::Int:
    case Type::Unsigned:
    case Type::Long:
        return std::to_string(integer);
    case Type::Float:
        return fmt::format("{:.7f}", real);
    case Type::Double:
        return fmt::format("{:.16f}", real);
    case Type::Bool:
        return integer != 0 ? "true" : "false";
    case Type::String:
        return text;
    default:
        return {};
    }
}

std::string_view DynamicValue::asStringView() const
{
    return isString() ? std::string_view{text} : std::string_view{};
}

const DynamicValueList& DynamicValue::asValueVector() const&
{
    // A reference is returned, so the fallback has to outlive the call; a local empty list would
    // dangle.
    return isList() ? list : engine::immortal<const DynamicValueList>();
}

const DynamicValueMap& DynamicValue::asValueMap() const&
{
    return isMap() ? *map : engine::immortal<const DynamicValueMap>();
}

const DynamicValueIntKeyMap& DynamicValue::asIntKeyMap() const&
{
    return type == Type::IntKeyMap ? *intKeyMap : engine::immortal<const DynamicValueIntKeyMap>();
}

// Changing the kind discards the old content, and the reference holds only until this value is
// assigned or cleared.
DynamicValueList& DynamicValue::asValueVector() &
{
    if (!isList()) {
        *this = DynamicValueList();
    }
    return list;
}

DynamicValueMap& DynamicValue::asValueMap() &
{
    if (!isMap()) {
        *this = DynamicValueMap();
    }
    return *map;
}

DynamicValueIntKeyMap& DynamicValue::asIntKeyMap() &
{
    if (type != Type::IntKeyMap) {
        *this = DynamicValueIntKeyMap();
    }
    return *intKeyMap;
}

DynamicValueList DynamicValue::asValueVector() &&
{
    // Inside the method `*this` is an lvalue, so this calls the in-place overload, which turns
    // another kind into an empty list first.
    return std::move(asValueVector());
}

DynamicValueMap DynamicValue::asValueMap() &&
{
    return std::move(asValueMap());
}

DynamicValueIntKeyMap DynamicValue::asIntKeyMap() &&
{
    return std::move(asIntKeyMap());
}

const DynamicValue& DynamicValue::operator[](std::string_view key) const
{
    // A map keyed by numbers is not a map here and gives `Null` too.
    return isMap() ? map->get(key) : Null;
}

bool DynamicValue::operator==(const DynamicValue& other) const
{
    // Besides saving a deep comparison, this makes a value holding NaN equal to itself.
    if (this == &other) {
        return true;
    }
    if (type != other.type) {
        return false;
    }
    switch (type) {
    case Type::Float:
        return nearlyEqual<float>(real, other.real);
    case Type::Double:
        return nearlyEqual<double>(real, other.real);
    case Type::String:
        return text == other.text;
    case Type::List:
        return list == other.list;
    case Type::Map:
        return *map == *other.map;
    case Type::IntKeyMap:
        return *intKeyMap == *other.intKeyMap;
    default:
        return integer == other.integer;
    }
}

const DynamicValue& DynamicValueMap::get(std::string_view key) const
{
    // `KeyOrder` is transparent, so the view is compared directly and no string is made for the
    // search.
    const auto entry = find(key);
    return entry != end() ? entry->second : DynamicValue::Null;
}

DynamicValue& DynamicValueMap::operator[](std::string_view key)
{
    const auto next = lower_bound(key);
    if (next != end() && next->first == key) {
        return next->second;
    }
    // `next` is the first entry after the key, which makes it the right hint: "b" goes in just
    // before "c" without a second search. The empty tuple default-constructs the value as null.
    return emplace_hint(next, std::piecewise_construct, std::forward_as_tuple(key), std::tuple{})->second;
}

// Unlike this, the `operator[]` inherited from `std::map` inserts a missing number.
const DynamicValue& DynamicValueIntKeyMap::get(int key) const
{
    const auto entry = find(key);
    return entry != end() ? entry->second : DynamicValue::Null;
}

} // namespace tavrun
