#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tavrun::server {

/// The server's end of a websocket once its handshake is done: the frames that a client sends, read from bytes as they
/// arrive, and those that the server sends, written onto the bytes still to go. The server frames its messages itself
/// so that all that a connection is sent in one turn goes to the system in one write, and so that a frame read is a
/// message handed on from where it was received, without a copy.
class FrameReader {
public:
    /// Why a connection ends, as its close frame says.
    enum class CloseCode : std::uint16_t {
        Normal = 1000,
        ProtocolError = 1002,
        /// Every message of ours is text.
        NotText = 1003,
        NotUtf8 = 1007,
        TooLarge = 1009,
    };

    struct Heard {
        enum class Kind {
            /// A whole text message, its fragments joined.
            Message,
            Ping,
            /// The client closes; the payload is its code and reason.
            Close,
            /// The client broke the rules: the connection is closed with the code.
            Failure,
        };

        Kind kind;
        std::string_view payload;
        CloseCode code = CloseCode::Normal;
    };

    explicit FrameReader(std::size_t messageSizeLimit) : messageSizeLimit(messageSizeLimit) {}

    /// The next thing heard from the front of `bytes`, which loses the frames that it took. A frame's payload is
    /// unmasked where it lies, and stays valid until the bytes change or the next call. Nothing while a frame has not
    /// wholly arrived: what is left of `bytes` is kept for the next call, with what arrives behind it. After a close
    /// or a failure nothing more is read.
    [[nodiscard]] std::optional<Heard> next(std::span<char>& bytes);

private:
    std::size_t messageSizeLimit;
    /// The fragments of a message so far; empty unless one was begun.
    std::string fragments;
    bool isInMessage = false;
    bool isOver = false;
};

namespace frames {

enum class Opcode : unsigned { Text = 0x1, Close = 0x8, Ping = 0x9, Pong = 0xa };

/// A server's frame, which is never masked, on the end of `bytes`.
void append(std::string& bytes, Opcode opcode, std::string_view payload);
/// The text frame of the base64 of `content`, as `append` writes it, encoded where it goes.
void appendBase64Text(std::string& bytes, std::string_view content);
void appendClose(std::string& bytes, FrameReader::CloseCode code);

/// The "Sec-WebSocket-Accept" that answers a handshake's key.
[[nodiscard]] std::string acceptKey(std::string_view key);

} // namespace frames

} // namespace tavrun::server
