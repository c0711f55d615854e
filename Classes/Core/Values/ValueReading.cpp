/*
 * Copies entries of a string-keyed map into typed fields, where the type of the field picks the
 * overload and so the conversion or the test. The plain scalar reads convert whatever entry they
 * find, while the container reads and the exact reads look at the entry's kind first. In both
 * cases the field is written only when the answer is true, so a caller can fill it with a default
 * beforehand.
 */
#include "Core/Values/ValueReading.h"

#include <algorithm>
#include <utility>

namespace tavrun {
namespace {

// `convert` must return exactly `Field`, so a field paired with the wrong conversion does not
// compile.
template <typename Field>
bool convertInto(Field& field, const DynamicValueMap& map, std::string_view key, Field (DynamicValue::*convert)() const)
{
    // Looking the key up first keeps a missing entry apart from one that converts to zero or to an
    // empty text: the second does overwrite the field.
    const auto entry = map.find(key);
    if (entry == map.end()) {
        return false;
    }
    field = (entry->second.*convert)();
    return true;
}

} // namespace

bool readInto(bool& field, const DynamicValueMap& map, std::string_view key)
{
    return convertInto(field, map, key, &DynamicValue::asBool);
}

bool readInto(int& field, const DynamicValueMap& map, std::string_view key)
{
    return convertInto(field, map, key, &DynamicValue::asInt);
}

bool readInto(std::int64_t& field, const DynamicValueMap& map, std::string_view key)
{
    return convertInto(field, map, key, &DynamicValue::asLong);
}

bool readInto(float& field, const DynamicValueMap& map, std::string_view key)
{
    return convertInto(field, map, key, &DynamicValue::asFloat);
}

bool readInto(std::string& field, const DynamicValueMap& map, std::string_view key)
{
    return convertInto(field, map, key, &DynamicValue::asString);
}

bool readInto(DynamicValueList& field, const DynamicValueMap& map, std::string_view key)
{
    const DynamicValue& entry = map.get(key);
    if (entry.isList()) {
        field = entry.asValueVector();
    }
    return entry.isList();
}

bool readInto(DynamicValueMap& field, const DynamicValueMap& map, std::string_view key)
{
    const DynamicValue& entry = map.get(key);
    if (entry.isMap()) {
        field = entry.asValueMap();
    }
    return entry.isMap();
}

bool readInto(DynamicValueIntKeyMap& field, const DynamicValueMap& map, std::string_view key)
{
    const DynamicValue& entry = map.get(key);
    const bool isIntKeyMap = entry.getType() == DynamicValue::Type::IntKeyMap;
    if (isIntKeyMap) {
        field = entry.asIntKeyMap();
    }
    return isIntKeyMap;
}

bool readExactly(bool& field, const DynamicValueMap& map, std::string_view key)
{
    const DynamicValue& entry = map.get(key);
    const bool isFlag = entry.getType() == DynamicValue::Type::Bool;
    if (isFlag) {
        field = entry.asBool();
    }
    return isFlag;
}

bool readExactly(int& field, const DynamicValueMap& map, std::string_view key)
{
    // Read at 64 bits first, so that the range check sees the whole number. With a 32-bit int,
    // 3000000000 is refused and the field stays as it was, where a direct cast would have changed
    // the value.
    std::int64_t number = 0;
    if (!readExactly(number, map, key) || !std::in_range<int>(number)) {
        return false;
    }
    field = static_cast<int>(number);
    return true;
}

bool readExactly(std::int64_t& field, const DynamicValueMap& map, std::string_view key)
{
    const DynamicValue& entry = map.get(key);
    // Both kinds count, since the JSON parser makes an `Int` of any integer that fits one: a 5
    // meant for a 64-bit field arrives as an `Int`.
    const bool isInteger = entry.getType() == DynamicValue::Type::Int || entry.getType() == DynamicValue::Type::Long;
    if (isInteger) {
        field = entry.asLong();
    }
    return isInteger;
}

bool readExactly(std::string& field, const DynamicValueMap& map, std::string_view key)
{
    const DynamicValue& entry = map.get(key);
    if (entry.isString()) {
        field = entry.asString();
    }
    return entry.isString();
}

bool readInto(DynamicValue& field, const DynamicValueMap& map, std::string_view key)
{
    // There is no test of kind here, so being present is enough.
    const auto entry = map.find(key);
    if (entry == map.end()) {
        return false;
    }
    field = entry->second;
    return true;
}

bool hasKeys(const DynamicValueMap& map, std::initializer_list<std::string_view> keys)
{
    // Looks at presence only, not at the kind of an entry. An empty list of keys gives true.
    return std::ranges::all_of(keys, [&](std::string_view key) { return map.contains(key); });
}

} // namespace tavrun
