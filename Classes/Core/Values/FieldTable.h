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

/// A member with the key that it is read from and the one that it is written under. An empty key leaves that direction
/// out.
template <typename Owner, typename Member>
struct Field {
    void read(Owner& owner, const DynamicValueMap& map) const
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
        readInto(value, map, readKey);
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
    void read(Owner& owner, const DynamicValueMap& map) const
    {
        Member value{};
        if (!readKey.empty() && readInto(value, map, readKey)) {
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

/// The members of `owner` that its field table names, under their keys.
template <typename Owner>
[[nodiscard]] DynamicValueMap writeFields(const Owner& owner)
{
    DynamicValueMap map;
    std::apply([&](const auto&... each) { (each.write(owner, map), ...); }, Owner::fields());
    return map;
}

/// A member whose key is missing keeps its value.
template <typename Owner>
void readFields(Owner& owner, const DynamicValueMap& map)
{
    std::apply([&](const auto&... each) { (each.read(owner, map), ...); }, Owner::fields());
}

} // namespace tavrun
