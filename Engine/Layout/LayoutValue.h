#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Geometry.h"

#include <rapidjson/document.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The pieces of a layout file, read without trusting their types: each reader answers nothing for a value of another
// shape.
namespace engine::layouts {

using Json = rapidjson::Value;

/// What is wrong, in words for the log; nothing when all is well.
using Problem = std::optional<std::string>;

/// Null when `object` has no such member, or is no object.
[[nodiscard]] const Json* member(const Json& object, std::string_view key);
/// A list's elements; any other value stands for a list of itself.
[[nodiscard]] std::span<const Json> oneOrMany(const Json& value);

[[nodiscard]] std::optional<bool> toFlag(const Json& value);
[[nodiscard]] std::optional<int> toInt(const Json& value);
[[nodiscard]] std::optional<float> toNumber(const Json& value);
[[nodiscard]] std::optional<std::string_view> toText(const Json& value);
/// "#RRGGBB" or "#RRGGBBAA".
[[nodiscard]] std::optional<Color> toColor(const Json& value);
/// Two numbers, or one that stands for both.
[[nodiscard]] std::optional<Vec2> toPair(const Json& value);
[[nodiscard]] std::optional<Size> toSize(const Json& value);
/// Two lengths, each a number or a share of `whole` such as "100%-12".
[[nodiscard]] std::optional<Vec2> toLengths(const Json& value, Size whole);
/// The name of a frame that exists.
[[nodiscard]] std::optional<std::string_view> toFrameName(const Json& value);

/// The enumerator whose word the value is; `words` follows the order of the enumeration.
template <typename Enum>
[[nodiscard]] std::optional<Enum> toChoice(const Json& value, std::initializer_list<std::string_view> words)
{
    int index = 0;
    for (const std::string_view word : words) {
        if (toText(value) == word) {
            return Enum{index};
        }
        ++index;
    }
    return std::nullopt;
}

/// The complaint about a key whose value will not do.
[[nodiscard]] std::string badValue(std::string_view key, const Json& value);

} // namespace engine::layouts
