#pragma once

#include "Core/Values/DynamicValue.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tavrun {

/// Gives `field` the map's entry under `key`, converted to the field's type, and answers whether it did. Without an
/// entry the field keeps its value. So does a list or a map when the entry is of another kind.
bool readInto(bool& field, const DynamicValueMap& map, std::string_view key);
bool readInto(int& field, const DynamicValueMap& map, std::string_view key);
bool readInto(std::int64_t& field, const DynamicValueMap& map, std::string_view key);
bool readInto(float& field, const DynamicValueMap& map, std::string_view key);
bool readInto(std::string& field, const DynamicValueMap& map, std::string_view key);
bool readInto(DynamicValueList& field, const DynamicValueMap& map, std::string_view key);
bool readInto(DynamicValueMap& field, const DynamicValueMap& map, std::string_view key);
bool readInto(DynamicValueIntKeyMap& field, const DynamicValueMap& map, std::string_view key);
/// Any entry, as it stands.
bool readInto(DynamicValue& field, const DynamicValueMap& map, std::string_view key);

[[nodiscard]] bool hasKeys(const DynamicValueMap& map, std::initializer_list<std::string_view> keys);

/// A code is read as its number.
template <typename Code>
    requires std::is_enum_v<Code>
bool readInto(Code& field, const DynamicValueMap& map, std::string_view key)
{
    int number = static_cast<int>(field);
    const bool found = readInto(number, map, key);
    field = static_cast<Code>(number);
    return found;
}

/// Gives `field` the map's entry under `key` only when the entry already is of the field's kind, and answers whether it
/// did: an int from an integer within its range, a 64-bit one from any integer, a text from a text, a flag from a flag.
/// What comes from outside is read so: "12" is no number. A code is read as its number (`readEntry`).
bool readExactly(bool& field, const DynamicValueMap& map, std::string_view key);
bool readExactly(int& field, const DynamicValueMap& map, std::string_view key);
bool readExactly(std::int64_t& field, const DynamicValueMap& map, std::string_view key);
bool readExactly(std::string& field, const DynamicValueMap& map, std::string_view key);

/// A list, a map or any value is read as by `readInto`, which takes nothing of another kind.
template <typename Whole>
    requires std::is_same_v<Whole, DynamicValueList> || std::is_same_v<Whole, DynamicValueMap>
    || std::is_same_v<Whole, DynamicValueIntKeyMap> || std::is_same_v<Whole, DynamicValue>
bool readExactly(Whole& field, const DynamicValueMap& map, std::string_view key)
{
    return readInto(field, map, key);
}

/// The entry under `key`, converted to the type of `fallback`, which stands in when there is none.
template <typename Value>
[[nodiscard]] Value readOr(const DynamicValueMap& map, std::string_view key, Value fallback)
{
    readInto(fallback, map, key);
    return fallback;
}

} // namespace tavrun
