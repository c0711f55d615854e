#pragma once

#include "Core/Names/Protocol.h"
#include "Core/Values/DynamicValue.h"
#include "Core/Values/FieldTable.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavrun::server {

/// One message of either direction. On the wire it is a text frame: the base64 of a JSON envelope.
struct Message {
    /// Longer than any honest id or name.
    static constexpr std::size_t kLongestText = 256;
    /// For tokens and lists of ids.
    static constexpr std::size_t kLongestToken = 4096;

    /// Nothing when the frame is no envelope, or one of its members has the wrong type.
    [[nodiscard]] static std::optional<Message> fromFrame(std::string_view frame);
    [[nodiscard]] std::string toFrame() const;
    /// The frame of an envelope whose payload is already JSON text, as `JsonController` writes a map: a payload that
    /// goes to several lines, each with its own sequence number, is written once.
    [[nodiscard]] static std::string toFrame(std::string_view route, std::string_view type,
                                             std::string_view payloadJson, int sequence = 0);
    /// The JSON of that envelope, of which its frame is the base64. It lies in room that the next call writes over.
    [[nodiscard]] static std::string_view envelopeText(std::string_view route, std::string_view type,
                                                       std::string_view payloadJson, int sequence = 0);

    /// A field of the payload; nothing when it is missing, of another type, too long or, for a text, not UTF-8. Unlike
    /// the game, the server converts nothing: "12" is no number.
    [[nodiscard]] std::optional<std::int64_t> integer(std::string_view key) const;
    [[nodiscard]] std::optional<std::string> text(std::string_view key, std::size_t longest = kLongestText) const;
    /// The payload as a message of the router "ga" (Models/Match/Messages), read as exactly; its texts still have to be
    /// checked with `soundText`.
    template <typename Typed>
    [[nodiscard]] Typed read() const
    {
        return readFields<Typed>(payload, Reading::Exactly);
    }
    /// The text, unless it is too long or not UTF-8.
    [[nodiscard]] static std::optional<std::string> soundText(std::optional<std::string> text,
                                                              std::size_t longest = kLongestText);
    /// A message of the router "ga" under its own type.
    template <typename Typed>
    [[nodiscard]] static Message of(const Typed& typed)
    {
        return of(Typed::kType, typed);
    }
    template <typename Typed>
    [[nodiscard]] static Message of(std::string_view type, const Typed& typed)
    {
        return {ROUTE_HEADER::GAME, std::string(type), writeFields(typed)};
    }

    std::string route;
    std::string type;
    DynamicValueMap payload;
    /// 0 for none.
    int sequence = 0;
};

} // namespace tavrun::server
