#include "Server/Network/Message.h"

#include "Core/Names/Protocol.h"
#include "Core/Values/JsonController.h"
#include "Core/Values/Utf8.h"
#include "Engine/Storage/Base64.h"

#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

namespace tavrun::server {

namespace {

constexpr auto kSequenceKey = "SQ";
/// Below it, a byte of a text is written escaped.
constexpr unsigned char kFirstPlainByte = 0x20;

using Type = DynamicValue::Type;

/// Reads an envelope's members as they come, without making a value of the whole: its route, type and number are
/// taken over, and of its payload only where it lies, so that a payload with nothing in it costs nothing more. It
/// reads what the general reader reads, and as it does: the same reader checks the text, nesting stops at the same
/// depth, a number is an `Int` where it fits one, and a member that comes twice counts with its later value. The
/// general reader ends a text at its first U+0000, which would make "A\u0000B" an "A" that nobody sent: such a text
/// is none, so a route or type with one makes no envelope, and the payload's member that holds one is left out.
class EnvelopeReader : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, EnvelopeReader> {
public:
    EnvelopeReader(const char* start, const rapidjson::StringStream& stream) : start(start), stream(stream) {}

    bool Null() { return scalar(Kind::Null); }
    bool Bool(bool /*value*/) { return scalar(Kind::Other); }
    bool Int(int value) { return integer(value); }
    bool Uint(unsigned value) { return integer(value); }
    bool Int64(std::int64_t value) { return integer(value); }
    /// Beyond a `Long`, the general reader makes it null.
    bool Uint64(std::uint64_t value) { return std::in_range<std::int64_t>(value) ? integer(value) : Null(); }
    bool Double(double /*value*/) { return scalar(Kind::Other); }
    bool String(const char* text, rapidjson::SizeType length, bool /*copy*/)
    {
        const bool isWhole = strnlen(text, length) == length;
        // The text is the reader's copy, which lasts only until the next.
        if (depth == 1 && current == &route) {
            routeText.assign(text, length);
        } else if (depth == 1 && current == &type) {
            typeText.assign(text, length);
        } else if (!isWhole && depth > 1 && current == &payload) {
            spoilMember();
        }
        return scalar(isWhole ? Kind::Text : Kind::Other);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool /*copy*/)
    {
        const bool isWhole = strnlen(text, length) == length;
        if (depth == 2 && current == &payload) {
            // The general reader keys the member by what comes before a U+0000, and keeps its later value.
            member.assign(text, strnlen(text, length));
            std::erase(spoiled, member);
        }
        if (!isWhole && depth > 1 && current == &payload) {
            spoilMember();
        }
        if (depth == 1) {
            const std::string_view key(text, length);
            current = key == MID::ROUTE_HEADER ? &route
                : key == MID::PAYLOAD_URI      ? &type
                : key == MID::PAYLOAD          ? &payload
                : key == kSequenceKey          ? &sequence
                                               : nullptr;
        }
        return true;
    }
    bool StartObject()
    {
        if (depth == JsonController::kDeepestNesting) {
            return false;
        }
        isMap = isMap || depth == 0;
        if (depth == 1 && current == &payload) {
            // Just behind its brace.
            payloadAt = stream.Tell() - 1;
            spoiled.clear();
        }
        scalar(Kind::Map);
        ++depth;
        return true;
    }
    bool EndObject(rapidjson::SizeType memberCount)
    {
        if (--depth == 1 && current == &payload) {
            payloadText = std::string_view(start + payloadAt, stream.Tell() - payloadAt);
            isPayloadEmpty = memberCount == 0;
        }
        return true;
    }
    bool StartArray()
    {
        if (depth == JsonController::kDeepestNesting) {
            return false;
        }
        scalar(Kind::Other);
        ++depth;
        return true;
    }
    bool EndArray(rapidjson::SizeType /*size*/)
    {
        --depth;
        return true;
    }

    /// The message, if the text was an envelope whose members are of the right types.
    [[nodiscard]] std::optional<Message> message() &&
    {
        const auto isAbsentOr = [](Kind kind, Kind wanted) { return kind == Kind::Null || kind == wanted; };
        if (!isMap || route != Kind::Text || !isAbsentOr(type, Kind::Text) || !isAbsentOr(payload, Kind::Map)
            || !isAbsentOr(sequence, Kind::Int)) {
            return std::nullopt;
        }
        Message message{std::move(routeText),
                        type == Kind::Text ? std::move(typeText) : std::string(),
                        {},
                        sequence == Kind::Int ? sequenceNumber : 0};
        if (payload == Kind::Map && !isPayloadEmpty) {
            message.payload = JsonController::getValueFromJson(payloadText).asValueMap();
            for (const std::string& key : spoiled) {
                message.payload.erase(key);
            }
        }
        return message;
    }

private:
    /// What a member of the envelope held last; absent is null.
    enum class Kind { Null, Text, Map, Int, Other };

    bool scalar(Kind kind)
    {
        if (depth == 1 && current != nullptr) {
            *current = kind;
        }
        return true;
    }
    void spoilMember()
    {
        if (std::ranges::find(spoiled, member) == spoiled.end()) {
            spoiled.push_back(member);
        }
    }
    bool integer(std::int64_t value)
    {
        if (depth == 1 && current == &sequence) {
            sequenceNumber = static_cast<int>(value);
        }
        return scalar(std::in_range<int>(value) ? Kind::Int : Kind::Other);
    }

    const char* start;
    const rapidjson::StringStream& stream;
    int depth = 0;
    bool isMap = false;
    Kind route = Kind::Null;
    Kind type = Kind::Null;
    Kind payload = Kind::Null;
    Kind sequence = Kind::Null;
    /// The member whose value comes next, if it is one of the envelope's.
    Kind* current = nullptr;
    std::string routeText;
    std::string typeText;
    int sequenceNumber = 0;
    std::size_t payloadAt = 0;
    std::string_view payloadText;
    bool isPayloadEmpty = true;
    /// The payload's member that is being read, and those that hold a text with U+0000.
    std::string member;
    std::vector<std::string> spoiled;
};

/// The UTF-16 unit of the escape "\uXXXX" at `at`, if there is one.
std::optional<unsigned> escapedUnit(std::string_view json, std::size_t at)
{
    constexpr std::size_t kEscapeSize = 6;
    if (at + kEscapeSize > json.size() || json.substr(at, 2) != "\\u") {
        return std::nullopt;
    }
    unsigned unit = 0;
    const char* end = json.data() + at + kEscapeSize;
    const auto read = std::from_chars(json.data() + at + 2, end, unit, 16);
    return read.ec == std::errc() && read.ptr == end ? std::optional(unit) : std::nullopt;
}

/// The general reader refuses a whole envelope for an escaped high surrogate without its low one, and takes a lone low
/// one for bytes that are no UTF-8. Either is a text that is no text, as one with U+0000 is, and becomes that escape:
/// the message is still read, and still answered, with only the member that held it left out.
void markLoneSurrogates(std::string& json)
{
    constexpr unsigned kFirstHigh = 0xD800;
    constexpr unsigned kFirstLow = 0xDC00;
    constexpr unsigned kLastLow = 0xDFFF;
    constexpr std::size_t kEscapeSize = 6;
    const auto isLow = [&](std::optional<unsigned> unit) { return unit && *unit >= kFirstLow && *unit <= kLastLow; };
    // Every backslash of a JSON text begins an escape within a text.
    for (std::size_t at = json.find('\\'); at != std::string::npos; at = json.find('\\', at)) {
        const std::optional<unsigned> unit = escapedUnit(json, at);
        if (!unit) {
            at += 2;
        } else if (*unit >= kFirstHigh && *unit < kFirstLow && isLow(escapedUnit(json, at + kEscapeSize))) {
            at += 2 * kEscapeSize;
        } else {
            if (*unit >= kFirstHigh && *unit <= kLastLow) {
                json.replace(at + 2, 4, "0000");
            }
            at += kEscapeSize;
        }
    }
}

/// A text as the general writer writes it, which ends it at a NUL as well. One that needs no escape, as the routes and
/// types always are, goes as it stands; the writer takes any other.
void appendText(std::string& json, std::string_view text)
{
    text = text.substr(0, text.find('\0'));
    const bool isPlain = std::ranges::none_of(text, [](char letter) {
        return static_cast<unsigned char>(letter) < kFirstPlainByte || letter == '"' || letter == '\\';
    });
    if (isPlain) {
        json.append(1, '"').append(text).append(1, '"');
        return;
    }
    rapidjson::StringBuffer buffer;
    JsonController::Writer writer(buffer);
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    json.append(buffer.GetString(), buffer.GetSize());
}

} // namespace

std::optional<Message> Message::fromFrame(std::string_view frame)
{
    // Its room is kept from one frame to the next, as a message is read before the next one comes.
    thread_local std::string json;
    constexpr std::size_t kLargestKeptText = std::size_t{64} << 10;
    if (json.capacity() > kLargestKeptText) {
        std::string().swap(json);
    }
    // The reader would take a zero byte for the end of the text and overlook what follows.
    if (!engine::decodeBase64(frame, json) || json.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    markLoneSurrogates(json);
    rapidjson::StringStream stream(json.c_str());
    EnvelopeReader envelope(json.c_str(), stream);
    // Its room for texts is kept from one message to the next.
    thread_local rapidjson::Reader reader;
    if (reader.Parse(stream, envelope).IsError()) {
        return std::nullopt;
    }
    return std::move(envelope).message();
}

std::string Message::toFrame() const
{
    return toFrame(route, type, JsonController::getJsonStringFromValueMap(payload), sequence);
}

std::string Message::toFrame(std::string_view route, std::string_view type, std::string_view payloadJson, int sequence)
{
    return engine::encodeBase64(envelopeText(route, type, payloadJson, sequence));
}

std::string_view Message::envelopeText(std::string_view route, std::string_view type, std::string_view payloadJson,
                                       int sequence)
{
    // The members in the order of their keys, as a map of them would be written. The room is kept from one frame to
    // the next, unless a frame has made it large; the text is read after the return, so that gives it back at the next
    // call.
    constexpr std::size_t kLargestKeptRoom = std::size_t{64} << 10;
    thread_local std::string json;
    if (json.capacity() > kLargestKeptRoom) {
        std::string().swap(json);
    }
    json.assign(R"({")").append(MID::PAYLOAD_URI).append(R"(":)");
    appendText(json, type);
    json.append(R"(,")").append(MID::PAYLOAD).append(R"(":)").append(payloadJson);
    json.append(R"(,")").append(MID::ROUTE_HEADER).append(R"(":)");
    appendText(json, route);
    if (sequence > 0) {
        std::array<char, std::numeric_limits<int>::digits10 + 2> digits{};
        const auto written = std::to_chars(digits.begin(), digits.end(), sequence).ptr;
        json.append(R"(,")").append(kSequenceKey).append(R"(":)").append(digits.data(), written);
    }
    json += '}';
    return json;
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
    return soundText(value.isString() ? std::optional(value.asString()) : std::nullopt, longest);
}

std::optional<std::string> Message::soundText(std::optional<std::string> text, std::size_t longest)
{
    const bool isSound = text && text->size() <= longest && isUtf8(*text);
    return isSound ? std::move(text) : std::nullopt;
}

} // namespace tavrun::server
