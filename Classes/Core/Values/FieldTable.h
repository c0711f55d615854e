#pragma once

#include "Core/Values/ValueReading.h"

#include <optional>
#include <tuple>

// A struct that travels as a map lists its members once, each with its key, in a static `fields()`:
//
//     static auto fields() { return std::tuple{field(&DiceRoll::seat, "IN"), field(&DiceRoll::firstDie, "NM1")}; }
//
// `writeFields` and `readFields` then turn it into a map and back. Server messages and board events share this.

namespace tavrun {

/// What a member is on the wire. A value member is read and written under its keys; an optional one is written only
/// when it holds a value and holds one after a read only when the key was there; a flag is written as 1 when it is set
/// and read as whether its key is there at all.
enum class FieldKind { Value, Flag };

/// How a read takes an entry: converted to the member's type, as the game takes what its server says, or only when it
/// already is of that type (`readExactly`), as the server takes what a client says.
enum class Reading { Converting, Exactly };

template <typename Member>
bool readEntry(Member& value, const DynamicValueMap& map, std::string_view key, Reading reading)
{
    if constexpr (std::is_enum_v<Member>) {
        if (reading == Reading::Exactly) {
            int number = static_cast<int>(value);
            const bool found = readExactly(number, map, key);
            value = static_cast<Member>(number);
            return found;
        }
        return readInto(value, map, key);
    } else {
        return reading == Reading::Exactly ? readExactly(value, map, key) : readInto(value, map, key);
    }
}

/// A member with the key that it is read from and the one that it is written under. An empty key leaves that direction
/// out.
template <typename Owner, typename Member>
struct Field {
    void read(Owner& owner, const DynamicValueMap& map, Reading reading) const
    {
        if (readKey.empty()) {
            return;
        }
        Member& value = owner.*member;
        if constexpr (std::is_same_v<Member, bool>) {
            if (kind == FieldKind::Flag) {
                value = map.contains(readKey);
                return;
            }
        }
        readEntry(value, map, readKey, reading);
    }

    void write(const Owner& owner, DynamicValueMap& map) const
    {
        if (writeKey.empty()) {
            return;
        }
        const Member& value = owner.*member;
        if constexpr (std::is_same_v<Member, bool>) {
            if (kind == FieldKind::Flag) {
                if (value) {
                    map[writeKey] = 1;
                }
                return;
            }
        }
        map[writeKey] = value;
    }

    Member Owner::*member;
    std::string_view readKey;
    std::string_view writeKey;
    FieldKind kind = FieldKind::Value;
};

template <typename Owner, typename Member>
struct Field<Owner, std::optional<Member>> {
    void read(Owner& owner, const DynamicValueMap& map, Reading reading) const
    {
        Member value{};
        if (!readKey.empty() && readEntry(value, map, readKey, reading)) {
            owner.*member = std::move(value);
        }
    }

    void write(const Owner& owner, DynamicValueMap& map) const
    {
        if (!writeKey.empty() && (owner.*member).has_value()) {
            map[writeKey] = *(owner.*member);
        }
    }

    std::optional<Member> Owner::*member;
    std::string_view readKey;
    std::string_view writeKey;
    FieldKind kind = FieldKind::Value;
};

template <typename Owner, typename Member>
[[nodiscard]] constexpr Field<Owner, Member> field(Member Owner::*member, std::string_view key)
{
    return {member, key, key};
}

template <typename Owner, typename Member>
[[nodiscard]] constexpr Field<Owner, Member> renamed(Member Owner::*member, std::string_view readKey,
                                                     std::string_view writeKey)
{
    return {member, readKey, writeKey};
}

template <typename Owner, typename Member>
[[nodiscard]] constexpr Field<Owner, Member> readOnly(Member Owner::*member, std::string_view key)
{
    return {member, key, {}};
}

template <typename Owner, typename Member>
[[nodiscard]] constexpr Field<Owner, Member> writeOnly(Member Owner::*member, std::string_view key)
{
    return {member, {}, key};
}

template <typename Owner>
[[nodiscard]] constexpr Field<Owner, bool> flag(bool Owner::*member, std::string_view key)
{
    return {member, key, key, FieldKind::Flag};
}

/// The members of `owner` that a field table names, under their keys: its own `fields()`, or another table of the same
/// struct where it travels in two forms.
template <typename Owner, typename Table>
[[nodiscard]] DynamicValueMap writeFields(const Owner& owner, const Table& table)
{
    DynamicValueMap map;
    std::apply([&](const auto&... each) { (each.write(owner, map), ...); }, table);
    return map;
}

template <typename Owner>
[[nodiscard]] DynamicValueMap writeFields(const Owner& owner)
{
    return writeFields(owner, Owner::fields());
}

/// A member whose key is missing keeps its value.
template <typename Owner, typename Table>
void readFields(Owner& owner, const DynamicValueMap& map, const Table& table, Reading reading = Reading::Converting)
{
    std::apply([&](const auto&... each) { (each.read(owner, map, reading), ...); }, table);
}

template <typename Owner>
void readFields(Owner& owner, const DynamicValueMap& map, Reading reading = Reading::Converting)
{
    readFields(owner, map, Owner::fields(), reading);
}

/// A fresh `Owner` with what the map gives it.
template <typename Owner>
[[nodiscard]] Owner readFields(const DynamicValueMap& map, Reading reading = Reading::Converting)
{
    Owner owner;
    readFields(owner, map, reading);
    return owner;
}

} // namespace tavrun
