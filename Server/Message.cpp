#include "Server/Message.h"

#include "Core/Names/Protocol.h"
#include "Core/Values/JsonController.h"
#include "Engine/Storage/Base64.h"

namespace tavrun::server {

namespace {

constexpr auto kSequenceKey = "SQ";

using Type = DynamicValue::Type;

/// Strict: no overlong forms, no surrogates, nothing above U+10FFFF. A text that fails would be stored and served, and
/// a strict parser would refuse every later message that carries it.
bool isUtf8(std::string_view text)
{
    for (std::size_t index = 0; index < text.size();) {
        const auto lead = static_cast<unsigned char>(text[index]);
        const int length = lead < 0x80 ? 1
            : (lead >> 5) == 0x6       ? 2
            : (lead >> 4) == 0xE       ? 3
            : (lead >> 3) == 0x1E      ? 4
                                       : 0;
        if (length == 0 || index + static_cast<std::size_t>(length) > text.size()) {
            return false;
        }
        std::uint32_t code = length == 1 ? lead : lead & (0x7FU >> length);
        for (int next = 1; next < length; ++next) {
            const auto continuation = static_cast<unsigned char>(text[index + static_cast<std::size_t>(next)]);
            if ((continuation >> 6) != 0x2) {
                return false;
            }
            code = (code << 6) | (continuation & 0x3FU);
        }
        constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        index += static_cast<std::size_t>(length);
    }
    return true;
}

bool isAbsentOr(Type type, const DynamicValue& value)
{
    return value.isNull() || value.getType() == type;
}

} // namespace

std::optional<Message> Message::fromFrame(std::string_view frame)
{
    const DynamicValue envelope = JsonController::getValueFromJson(engine::decodeBase64(frame).value_or(""));
    const DynamicValue& route = envelope[MID::ROUTE_HEADER];
    const DynamicValue& type = envelope[MID::PAYLOAD_URI];
    const DynamicValue& payload = envelope[MID::PAYLOAD];
    const DynamicValue& sequence = envelope[kSequenceKey];
    if (!route.isString() || !isAbsentOr(Type::String, type) || !isAbsentOr(Type::Map, payload)
        || !isAbsentOr(Type::Int, sequence)) {
        return std::nullopt;
    }
    return Message{route.asString(), std::string(type.asStringView()), payload.asValueMap(), sequence.asInt()};
}

std::string Message::toFrame() const
{
    DynamicValueMap envelope{{MID::ROUTE_HEADER, route}, {MID::PAYLOAD_URI, type}, {MID::PAYLOAD, payload}};
    if (sequence > 0) {
        envelope[kSequenceKey] = sequence;
    }
    return engine::encodeBase64(JsonController::getJsonStringFromValueMap(envelope));
}

std::optional<std::int64_t> Message::integer(std::string_view key) const
{
    const DynamicValue& value = payload[key];
    const bool isInteger = value.getType() == Type::Int || value.getType() == Type::Long;
    return isInteger ? std::optional(value.asLong()) : std::nullopt;
}

std::optional<std::string> Message::text(std::string_view key, std::size_t longest) const
{
    const DynamicValue& value = payload[key];
    const bool isSound = value.isString() && value.asStringView().size() <= longest && isUtf8(value.asStringView());
    return isSound ? std::optional(value.asString()) : std::nullopt;
}

} // namespace tavrun::server
