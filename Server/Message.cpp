/*
 * Translates between frames, which are base64 around a JSON envelope, and messages holding a
 * route, a type, a payload and a sequence number. Reading checks the kinds of the envelope's
 * members but not what the payload holds. That is left to the typed getters, which answer nothing
 * for a value of the wrong kind, so a caller must test each result before using it.
 */
#include "Server/Message.h"

#include "Core/Names/Protocol.h"
#include "Core/Values/JsonController.h"
#include "Core/Values/Utf8.h"
#include "Engine/Storage/Base64.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace tavrun::server {

namespace {

constexpr auto kSequenceKey = "SQ";

using Type = DynamicValue::Type;

// A JSON null passes too, just as a missing member does.
bool isAbsentOr(Type type, const DynamicValue& value)
{
    return value.isNull() || value.getType() == type;
}

} // namespace

std::optional<Message> Message::fromFrame(std::string_view frame)
{
    DynamicValue envelope = JsonController::getValueFromJson(engine::decodeBase64(frame).value_or(""));
    const DynamicValue& route = envelope[MID::ROUTE_HEADER];
    const DynamicValue& type = envelope[MID::PAYLOAD_URI];
    const DynamicValue& payload = envelope[MID::PAYLOAD];
    const DynamicValue& sequence = envelope[kSequenceKey];
    // Only the route is required. A sequence sent as the text "7" refuses the whole frame, while
    // one left out does not.
    if (!route.isString() || !isAbsentOr(Type::String, type) || !isAbsentOr(Type::Map, payload)
        || !isAbsentOr(Type::Int, sequence)) {
        return std::nullopt;
    }
    Message message{route.asString(), std::string(type.asStringView()), {}, sequence.asInt()};
    // The route and type are copied out before this, and `payload` refers into the envelope, so it
    // must not be read after the move.
    if (payload.isMap()) {
        // Taken over rather than copied: the envelope goes with this call.
        message.payload = std::move(envelope.asValueMap()[MID::PAYLOAD]).asValueMap();
    }
    return message;
}

std::string Message::toFrame() const
{
    return toFrame(route, type, JsonController::getJsonStringFromValueMap(payload), sequence);
}

std::string Message::toFrame(std::string_view route, std::string_view type, std::string_view payloadJson, int sequence)
{
    // The members in the order of their keys, as a map of them would be written; a text ends at a NUL, likewise.
    const auto text = [](JsonController::Writer& writer, std::string_view value) {
        value = value.substr(0, value.find('\0'));
        writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    };
    rapidjson::StringBuffer buffer;
    JsonController::Writer writer(buffer);
    writer.StartObject();
    writer.Key(MID::PAYLOAD_URI);
    text(writer, type);
    writer.Key(MID::PAYLOAD);
    // The writer copies this text in unchecked, so it must already be one complete JSON object, or
    // the whole frame is malformed.
    writer.RawValue(payloadJson.data(), payloadJson.size(), rapidjson::kObjectType);
    writer.Key(MID::ROUTE_HEADER);
    text(writer, route);
    // Zero or less means unnumbered, and the member is left out.
    if (sequence > 0) {
        writer.Key(kSequenceKey);
        writer.Int(sequence);
    }
    writer.EndObject();
    return engine::encodeBase64(std::string_view(buffer.GetString(), buffer.GetSize()));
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
    // The limit counts bytes, not characters: "é" takes two, so a `longest` of 1 refuses it.
    const bool isSound = value.isString() && value.asStringView().size() <= longest && isUtf8(value.asStringView());
    return isSound ? std::optional(value.asString()) : std::nullopt;
}

} // namespace tavrun::server
