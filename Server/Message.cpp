#include "Server/Message.h"

#include "Core/Names/Protocol.h"
#include "Core/Values/JsonController.h"
#include "Core/Values/Utf8.h"
#include "Engine/Storage/Base64.h"

namespace tavrun::server {

namespace {

constexpr auto kSequenceKey = "SQ";

using Type = DynamicValue::Type;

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
