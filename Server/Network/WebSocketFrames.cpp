/*
 * Reads websocket frames from a client in place and writes the server's own, unmasked, onto a
 * string. `next` judges a header, waits until the frame is whole, unmasks and takes it, then
 * either answers a control frame at once or gathers fragments until the final one completes a
 * message. The reader carries its position inside a fragmented message from call to call, so one
 * reader must see one connection's bytes in order. The functions in `frames` keep no state and
 * only append to or build strings.
 */
#include "Server/Network/WebSocketFrames.h"

#include "Core/Values/Utf8.h"
#include "Engine/Storage/Base64.h"

#include <openssl/evp.h>

#include <array>
#include <cstring>

namespace tavrun::server {

namespace {

// The first header byte splits into the final flag, three reserved bits and the opcode; the second
// into `kMasked` and `kShortSize`.
constexpr unsigned kFinal = 0x80;
constexpr unsigned kReserved = 0x70;
constexpr unsigned kOpcode = 0x0f;
constexpr unsigned kMasked = 0x80;
constexpr unsigned kShortSize = 0x7f;
// This bit is set in 0x8, 0x9 and 0xa, the control frames, and clear in the data opcodes 0x0 to
// 0x2.
constexpr unsigned kControl = 0x8;
constexpr unsigned kContinuation = 0x0;
constexpr unsigned kBinary = 0x2;
/// Sizes from here on take two bytes, and from `kShortest64` on eight.
constexpr std::size_t kShortest16 = 126;
constexpr std::size_t kShortest64 = std::size_t{1} << 16;
constexpr std::size_t kLongestControl = 125;
constexpr std::size_t kMaskSize = 4;
constexpr std::string_view kHandshakeGuid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

// Binary counts as known so that `next` can refuse it with `NotText` rather than as a protocol
// error.
bool isKnown(unsigned opcode)
{
    using frames::Opcode;
    return opcode == kContinuation || opcode == kBinary || opcode == static_cast<unsigned>(Opcode::Text)
        || opcode == static_cast<unsigned>(Opcode::Close) || opcode == static_cast<unsigned>(Opcode::Ping)
        || opcode == static_cast<unsigned>(Opcode::Pong);
}

/// Eight bytes at a time: a message of a few hundred bytes would otherwise take longer to unmask than to route.
void unmask(std::span<char> payload, const char* key)
{
    // Two copies of the key fill one word. Key and payload both go through `memcpy`, so neither
    // byte order nor alignment matters.
    std::array<char, 2 * kMaskSize> twice{};
    std::memcpy(twice.data(), key, kMaskSize);
    std::memcpy(twice.data() + kMaskSize, key, kMaskSize);
    std::uint64_t wide = 0;
    std::memcpy(&wide, twice.data(), sizeof wide);
    std::size_t at = 0;
    for (; at + sizeof wide <= payload.size(); at += sizeof wide) {
        std::uint64_t word = 0;
        std::memcpy(&word, payload.data() + at, sizeof word);
        word ^= wide;
        std::memcpy(payload.data() + at, &word, sizeof word);
    }
    // `at` is a multiple of 8 here, so the key stays in step: of 13 bytes, the last five take key
    // bytes 0, 1, 2, 3, 0.
    for (; at < payload.size(); ++at) {
        payload[at] = static_cast<char>(payload[at] ^ key[at % kMaskSize]);
    }
}

} // namespace

std::optional<FrameReader::Heard> FrameReader::next(std::span<char>& bytes)
{
    const auto fail = [this](CloseCode code) {
        isOver = true;
        return Heard{Heard::Kind::Failure, {}, code};
    };
    // Cleared on the call after a joined message, not when it is returned, because the returned
    // payload points into `fragments`.
    if (!isInMessage) {
        fragments.clear();
    }
    while (!isOver) {
        const auto byte = [&](std::size_t index) { return static_cast<unsigned char>(bytes[index]); };
        if (bytes.size() < 2) {
            return std::nullopt;
        }
        const bool isFinal = (byte(0) & kFinal) != 0;
        const unsigned opcode = byte(0) & kOpcode;
        const bool isControl = (opcode & kControl) != 0;
        std::uint64_t size = byte(1) & kShortSize;
        std::size_t header = 2;
        const std::size_t extended = size == kShortest16 ? 2 : size == kShortSize ? 8 : 0;
        if (bytes.size() < header + extended) {
            return std::nullopt;
        }
        // The size comes high byte first, and the first byte replaces the marker: 126, 0x01, 0x2c
        // gives 1, then 256 + 44 = 300.
        for (std::size_t index = 0; index < extended; ++index) {
            size = (index == 0 ? 0 : size << 8U) | byte(header + index);
        }
        header += extended;
        // Everything that the header alone gives away is refused before the payload has come.
        if ((byte(0) & kReserved) != 0 || (byte(1) & kMasked) == 0 || !isKnown(opcode)
            || (isControl && (!isFinal || size > kLongestControl))
            || (!isControl && (opcode == kContinuation) != isInMessage)) {
            // The last test lets a continuation come only inside a message and a new data frame
            // only outside one; control frames may come between fragments.
            return fail(CloseCode::ProtocolError);
        }
        if (opcode == kBinary) {
            return fail(CloseCode::NotText);
        }
        // `fragments` never outgrows the limit, since each piece passed this test, so the
        // subtraction cannot wrap. Adding `size` instead could overflow with an eight-byte size.
        if (!isControl && size > messageSizeLimit - fragments.size()) {
            return fail(CloseCode::TooLarge);
        }
        // Nothing has been taken or unmasked yet, so the next call can start again from the same
        // header.
        if (bytes.size() < header + kMaskSize || bytes.size() - header - kMaskSize < size) {
            return std::nullopt;
        }
        const std::span<char> payload = bytes.subspan(header + kMaskSize, static_cast<std::size_t>(size));
        unmask(payload, bytes.data() + header);
        // Taken straight after unmasking, before the opcode is looked at: a frame left in `bytes`
        // would be unmasked twice, which masks it again.
        bytes = bytes.subspan(header + kMaskSize + payload.size());
        const std::string_view text(payload.data(), payload.size());

        if (opcode == static_cast<unsigned>(frames::Opcode::Ping)) {
            return Heard{Heard::Kind::Ping, text};
        }
        if (opcode == static_cast<unsigned>(frames::Opcode::Close)) {
            // A close frame's payload is nothing, or a code of two bytes and a reason.
            if (payload.size() == 1) {
                return fail(CloseCode::ProtocolError);
            }
            isOver = true;
            return Heard{Heard::Kind::Close, text};
        }
        // Only a pong gets this far; it is dropped and the next frame is tried.
        if (isControl) {
            continue;
        }
        std::string_view message = text;
        // A message in a single frame skips this and is handed on uncopied. "Hel" without the
        // final flag followed by a final "lo" is joined here to "Hello".
        if (!isFinal || isInMessage) {
            fragments.append(text);
            isInMessage = !isFinal;
            if (isInMessage) {
                continue;
            }
            message = fragments;
        }
        // Checked on the joined message, since a character's bytes may be split between two
        // fragments.
        if (!isUtf8(message)) {
            return fail(CloseCode::NotUtf8);
        }
        return Heard{Heard::Kind::Message, message};
    }
    return std::nullopt;
}

namespace frames {

namespace {

// The final flag is always set, so each call starts a complete frame. A size of 300 is written as
// 126, 0x01, 0x2c, the order that `next` reads.
void appendHeader(std::string& bytes, Opcode opcode, std::size_t size)
{
    bytes += static_cast<char>(kFinal | static_cast<unsigned>(opcode));
    if (size < kShortest16) {
        bytes += static_cast<char>(size);
    } else {
        const int sizeBytes = size < kShortest64 ? 2 : 8;
        bytes += static_cast<char>(sizeBytes == 2 ? kShortest16 : kShortSize);
        for (int index = sizeBytes - 1; index >= 0; --index) {
            bytes += static_cast<char>((size >> (8U * static_cast<unsigned>(index))) & 0xffU);
        }
    }
}

} // namespace

void append(std::string& bytes, Opcode opcode, std::string_view payload)
{
    appendHeader(bytes, opcode, payload.size());
    bytes.append(payload);
}

void appendBase64Text(std::string& bytes, std::string_view content)
{
    // The header goes first, so `base64Size` has to give exactly the length that `appendBase64`
    // then writes.
    appendHeader(bytes, Opcode::Text, engine::base64Size(content.size()));
    engine::appendBase64(bytes, content);
}

void appendClose(std::string& bytes, FrameReader::CloseCode code)
{
    // The code goes high byte first: 1002 becomes 0x03, 0xea.
    const auto value = static_cast<std::uint16_t>(code);
    const std::array<char, 2> payload{static_cast<char>(value >> 8U), static_cast<char>(value & 0xffU)};
    append(bytes, Opcode::Close, std::string_view(payload.data(), payload.size()));
}

// Hashes the key followed by the protocol's fixed GUID with SHA-1, then encodes the raw digest,
// not its hexadecimal form.
std::string acceptKey(std::string_view key)
{
    const std::string keyed = std::string(key) + std::string(kHandshakeGuid);
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned size = 0;
    EVP_Digest(keyed.data(), keyed.size(), digest.data(), &size, EVP_sha1(), nullptr);
    return engine::encodeBase64(std::string_view(reinterpret_cast<const char*>(digest.data()), size));
}

} // namespace frames

} // namespace tavrun::server
