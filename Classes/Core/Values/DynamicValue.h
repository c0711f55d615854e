#pragma once

#include "Core/Values/Blocks.h"

#include <concepts>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tavrun {

class DynamicValue;
class DynamicValueMap;
class DynamicValueIntKeyMap;

/// Braces build one: `DynamicValueList{1, "two", 3.0}`. Copy one with `=` or parentheses; braces would nest it.
using DynamicValueList = std::vector<DynamicValue>;

/// The game's one dynamic type: every event payload, server message, configuration section and stored document is one.
///
/// A value owns what it holds: copies are deep, and a move leaves the source null. Reading never fails. A conversion
/// without a rule gives 0, false or "", and a missing key gives null, so `record["stats"]["wins"].asInt()` is safe on
/// anything a server may send.
class DynamicValue {
public:
    enum class Type : std::int32_t {
        Null,
        Byte,
        Int,
        Unsigned,
        Long,
        Float,
        Double,
        Bool,
        String,
        List,
        Map,
        IntKeyMap,
    };

    static const DynamicValue Null;

    constexpr DynamicValue() noexcept : integer(0) {}
    DynamicValue(std::uint8_t value) noexcept : type(Type::Byte), integer(value) {}
    DynamicValue(int value) noexcept : type(Type::Int), integer(value) {}
    DynamicValue(unsigned value) noexcept : type(Type::Unsigned), integer(value) {}
    /// Any 64-bit integer, however small its value, makes a `Long`.
    template <std::integral Integer>
        requires(sizeof(Integer) == sizeof(std::int64_t))
    DynamicValue(Integer value) noexcept : type(Type::Long), integer(static_cast<std::int64_t>(value))
    {
    }
    /// A code travels as its number.
    template <typename Code>
        requires std::is_enum_v<Code>
    DynamicValue(Code code) noexcept : DynamicValue(static_cast<int>(code))
    {
    }
    DynamicValue(float value) noexcept : type(Type::Float), real(value) {}
    DynamicValue(double value) noexcept : type(Type::Double), real(value) {}
    DynamicValue(bool value) noexcept : type(Type::Bool), integer(value ? 1 : 0) {}
    /// A null pointer gives the empty text.
    DynamicValue(const char* value);
    DynamicValue(std::string_view value);
    DynamicValue(std::string value) noexcept;
    DynamicValue(DynamicValueList value) noexcept;
    DynamicValue(DynamicValueMap value);
    DynamicValue(DynamicValueIntKeyMap value);
    /// Any other pointer would turn into a bool.
    DynamicValue(const void*) = delete;

    DynamicValue(const DynamicValue& other);
    DynamicValue(DynamicValue&& other) noexcept;
    /// By value, so that a value can be given one of its own elements.
    DynamicValue& operator=(DynamicValue other) noexcept;
    ~DynamicValue()
    {
        if (type >= Type::String) {
            clear();
        }
    }

    [[nodiscard]] Type getType() const { return type; }
    [[nodiscard]] bool isNull() const { return type == Type::Null; }
    [[nodiscard]] bool isString() const { return type == Type::String; }
    [[nodiscard]] bool isList() const { return type == Type::List; }
    [[nodiscard]] bool isMap() const { return type == Type::Map; }
    void clear() noexcept;

    /// Integers narrow to their low bits, fractions are cut and saturate, a text gives its leading number.
    [[nodiscard]] std::uint8_t asByte() const;
    [[nodiscard]] int asInt() const { return type == Type::Int ? static_cast<int>(integer) : convertToInt(); }
    [[nodiscard]] unsigned asUnsignedInt() const;
    [[nodiscard]] std::int64_t asLong() const;
    [[nodiscard]] float asFloat() const;
    /// Of a text, only seven decimals count.
    [[nodiscard]] double asDouble() const;
    /// Of the texts, only "0" and "false" are false.
    [[nodiscard]] bool asBool() const;
    /// A float shows 7 decimals, a double 16.
    [[nodiscard]] std::string asString() const;
    /// The text held, without a copy; empty for every other kind.
    [[nodiscard]] std::string_view asStringView() const;

    /// The container held, or an empty one.
    [[nodiscard]] const DynamicValueList& asValueVector() const&;
    [[nodiscard]] const DynamicValueMap& asValueMap() const&;
    [[nodiscard]] const DynamicValueIntKeyMap& asIntKeyMap() const&;

    /// The container, to change in place. A value of another kind becomes an empty container first.
    [[nodiscard]] DynamicValueList& asValueVector() &;
    [[nodiscard]] DynamicValueMap& asValueMap() &;
    [[nodiscard]] DynamicValueIntKeyMap& asIntKeyMap() &;

    /// A temporary hands its container over, so that a loop over it does not dangle.
    [[nodiscard]] DynamicValueList asValueVector() &&;
    [[nodiscard]] DynamicValueMap asValueMap() &&;
    [[nodiscard]] DynamicValueIntKeyMap asIntKeyMap() &&;

    /// The entry under `key`; null when there is none or this is no map. It never inserts.
    [[nodiscard]] const DynamicValue& operator[](std::string_view key) const;

    /// Values of different kinds are never equal: the int 1 is not the 64-bit 1.
    [[nodiscard]] bool operator==(const DynamicValue& other) const;

private:
    [[nodiscard]] int convertToInt() const;
    void takeFrom(DynamicValue& other) noexcept;

    Type type = Type::Null;
    // Texts and lists lie in place, so a list of short words costs one allocation in all.
    union {
        std::int64_t integer;
        double real;
        std::string text;
        DynamicValueList list;
        DynamicValueMap* map;
        DynamicValueIntKeyMap* intKeyMap;
    };
};

/// The order of bytes, as `std::less<>` compares texts, but written out: the keys of messages are a few letters long,
/// and a call to `memcmp` costs more than comparing them.
struct KeyOrder {
    using is_transparent = void;

    [[nodiscard]] bool operator()(std::string_view left, std::string_view right) const noexcept
    {
        const std::size_t common = left.size() < right.size() ? left.size() : right.size();
        for (std::size_t index = 0; index < common; ++index) {
            if (left[index] != right[index]) {
                return static_cast<unsigned char>(left[index]) < static_cast<unsigned char>(right[index]);
            }
        }
        return left.size() < right.size();
    }
};

/// Values by text key, in ascending key order. Braces build one: `DynamicValueMap{{"coins", -90}, {"id", id}}`.
class DynamicValueMap
    : public std::map<std::string, DynamicValue, KeyOrder, BlockAllocator<std::pair<const std::string, DynamicValue>>> {
public:
    using map::map;

    /// A value holds its map on the heap, so the map and its entries come out of the same kept blocks.
    [[nodiscard]] static void* operator new(std::size_t size) { return blocks::take(size); }
    static void operator delete(void* map, std::size_t size) noexcept { blocks::give(map, size); }

    /// The entry under `key`, or null. These never insert.
    [[nodiscard]] const DynamicValue& get(std::string_view key) const;
    [[nodiscard]] const DynamicValue& at(std::string_view key) const { return get(key); }
    [[nodiscard]] const DynamicValue& operator[](std::string_view key) const { return get(key); }

    /// The entry under `key`, which is inserted as null when it is missing.
    DynamicValue& operator[](std::string_view key);
};

/// Values by number, in ascending order.
class DynamicValueIntKeyMap : public std::map<int, DynamicValue> {
public:
    using map::map;

    /// The entry under `key`, or null. These never insert.
    [[nodiscard]] const DynamicValue& get(int key) const;
    [[nodiscard]] const DynamicValue& at(int key) const { return get(key); }
};

} // namespace tavrun
