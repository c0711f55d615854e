#include "Engine/Layout/LayoutValue.h"

#include "Engine/Graphics/Picture.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>

namespace engine::layouts {

namespace {

/// Far beyond any screen, and well within a float.
constexpr double kLargestNumber = 1e6;

template <typename Number, typename... Base>
std::optional<Number> parseWhole(std::string_view text, Base... base)
{
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base...);
    const bool whole = error == std::errc{} && end == text.data() + text.size();
    return whole && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

std::optional<float> toLength(const Json& value, float whole)
{
    const std::string_view text = toText(value).value_or("");
    const std::size_t percentSign = text.find('%');
    if (percentSign == std::string_view::npos) {
        return toNumber(value);
    }
    std::string_view rest = text.substr(percentSign + 1);
    if (rest.starts_with('+')) {
        rest.remove_prefix(1);
    }
    const auto share = parseWhole<float>(text.substr(0, percentSign));
    const auto offset = rest.empty() ? 0.0f : parseWhole<float>(rest);
    return share && offset ? std::optional(whole * *share / 100 + *offset) : std::nullopt;
}

std::optional<Vec2> both(std::optional<float> x, std::optional<float> y)
{
    return x && y ? std::optional(Vec2{*x, *y}) : std::nullopt;
}

} // namespace

const Json* member(const Json& object, std::string_view key)
{
    if (object.IsObject()) {
        for (const auto& each : object.GetObject()) {
            if (toText(each.name) == key) {
                return &each.value;
            }
        }
    }
    return nullptr;
}

std::span<const Json> oneOrMany(const Json& value)
{
    return value.IsArray() ? std::span(value.Begin(), value.End()) : std::span(&value, 1);
}

std::optional<bool> toFlag(const Json& value)
{
    return value.IsBool() ? std::optional(value.GetBool()) : std::nullopt;
}

std::optional<int> toInt(const Json& value)
{
    return value.IsInt() && toNumber(value) ? std::optional(value.GetInt()) : std::nullopt;
}

std::optional<float> toNumber(const Json& value)
{
    const bool sound = value.IsNumber() && std::abs(value.GetDouble()) <= kLargestNumber;
    return sound ? std::optional(static_cast<float>(value.GetDouble())) : std::nullopt;
}

std::optional<std::string_view> toText(const Json& value)
{
    return value.IsString() ? std::optional(std::string_view(value.GetString(), value.GetStringLength()))
                            : std::nullopt;
}

std::optional<Color> toColor(const Json& value)
{
    const std::string_view text = toText(value).value_or("");
    const bool hasAlpha = text.size() == 9;
    if (!text.starts_with('#') || (!hasAlpha && text.size() != 7)) {
        return std::nullopt;
    }
    const auto digits = parseWhole<std::uint32_t>(text.substr(1), 16);
    if (!digits) {
        return std::nullopt;
    }
    const std::uint32_t rgba = hasAlpha ? *digits : *digits << 8U | 0xFFU;
    const auto byteAt = [rgba](unsigned shift) { return static_cast<std::uint8_t>(rgba >> shift); };
    return Color{byteAt(24), byteAt(16), byteAt(8), byteAt(0)};
}

std::optional<Vec2> toPair(const Json& value)
{
    const std::span<const Json> numbers = oneOrMany(value);
    return numbers.size() == 1 || numbers.size() == 2 ? both(toNumber(numbers.front()), toNumber(numbers.back()))
                                                      : std::nullopt;
}

std::optional<Size> toSize(const Json& value)
{
    const auto pair = toPair(value);
    return pair ? std::optional(Size{pair->x, pair->y}) : std::nullopt;
}

std::optional<Vec2> toLengths(const Json& value, Size whole)
{
    const std::span<const Json> lengths = oneOrMany(value);
    return lengths.size() == 2 ? both(toLength(lengths[0], whole.width), toLength(lengths[1], whole.height))
                               : std::nullopt;
}

std::optional<std::string_view> toFrameName(const Json& value)
{
    const auto name = toText(value);
    return name && Picture::hasFrame(*name) ? name : std::nullopt;
}

std::string badValue(std::string_view key, const Json& value)
{
    return fmt::format("\"{}\" cannot be {}", key, value.IsString() ? fmt::format("\"{}\"", *toText(value)) : "that");
}

} // namespace engine::layouts
