/*
 * Builds client frames byte by byte, runs them through FrameReader and compares what comes out,
 * then checks the bytes that the `frames` functions write. frame() turns a payload and a Client
 * into wire bytes, and readAll() calls the reader until it has nothing more to give, turning each
 * thing heard into a word of text such as "ping p", so that the tables of cases compare plain
 * strings. A reader keeps its state between calls, so each case has its own, and bytes it leaves
 * over are offered again with those that follow.
 */
#include "Server/Network/WebSocketFrames.h"

#include "Engine/Storage/Base64.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace tavrun::server {
namespace {

using testing::ElementsAre;
using Code = FrameReader::CloseCode;

// Given to each reader as its limit for a message; the sizes of the refused messages below are
// derived from it.
constexpr std::size_t kLimit = 1000;
constexpr unsigned kFinal = 0x80;
// Four different bytes, none of them zero, so a payload unmasked with the wrong byte of the mask,
// or not at all, comes out as different text.
constexpr std::array<char, 4> kMask{'\x12', '\x34', '\x56', '\x78'};

/// A client's frame as the rules want it, or with the rule that `flags` breaks.
struct Client {
    unsigned opcode = 0x1;
    bool isFinal = true;
    bool isMasked = true;
    // Joined into the first byte as it is, so a bit has to be given in its place there: 0x40, not
    // 1.
    unsigned reserved = 0;
};

std::string frame(std::string_view payload, Client client = {})
{
    // Braces around a char make a string of that one byte. A final text frame starts with 0x80 |
    // 0x01 = 0x81.
    std::string bytes{static_cast<char>((client.isFinal ? kFinal : 0U) | client.reserved | client.opcode)};
    const unsigned masked = client.isMasked ? 0x80U : 0U;
    // The length takes the shortest of three forms: 126 or 127 in the second byte says that two or
    // eight bytes of length follow. A masked payload of 300 bytes, 0x012c, gives 0xfe 0x01 0x2c.
    if (payload.size() < 126) {
        bytes += static_cast<char>(masked | payload.size());
    } else if (payload.size() < (1U << 16)) {
        bytes += static_cast<char>(masked | 126U);
        bytes += static_cast<char>(payload.size() >> 8U);
        bytes += static_cast<char>(payload.size() & 0xffU);
    } else {
        bytes += static_cast<char>(masked | 127U);
        // Highest byte first, as the protocol sends numbers. The index is signed so that the loop
        // can end below zero.
        for (int index = 7; index >= 0; --index) {
            bytes += static_cast<char>((payload.size() >> (8U * static_cast<unsigned>(index))) & 0xffU);
        }
    }
    if (!client.isMasked) {
        return bytes + std::string(payload);
    }
    bytes.append(kMask.data(), kMask.size());
    for (std::size_t index = 0; index < payload.size(); ++index) {
        // XOR undoes itself: 'h', 0x68, goes out as 0x7a under the mask byte 0x12, and the same
        // step in the reader brings back 0x68.
        bytes += static_cast<char>(payload[index] ^ kMask[index % kMask.size()]);
    }
    return bytes;
}

/// What a reader heard from `bytes`, one word an item, and how many bytes it left for later.
struct Reading {
    std::vector<std::string> heard;
    std::size_t left = 0;
};

Reading readAll(FrameReader& reader, std::string& bytes)
{
    Reading reading;
    // next() moves the start of this span past what it has taken, so the size that remains after
    // the loop is what the reader left.
    std::span<char> rest(bytes);
    while (const std::optional<FrameReader::Heard> heard = reader.next(rest)) {
        using Kind = FrameReader::Heard::Kind;
        const std::string payload(heard->payload);
        switch (heard->kind) {
        case Kind::Message:
            reading.heard.push_back(payload);
            break;
        case Kind::Ping:
            reading.heard.push_back("ping " + payload);
            break;
        case Kind::Close:
            // Just the length is kept, because a close carries its code as two binary bytes: 2
            // means a bare code, 0 none.
            reading.heard.push_back(fmt::format("close {}", payload.size()));
            break;
        case Kind::Failure:
            reading.heard.push_back(fmt::format("failure {}", static_cast<int>(heard->code)));
            break;
        }
    }
    reading.left = rest.size();
    return reading;
}

// Works on its own copy, because the reader wants bytes it may change, and with a new reader, so
// that no case inherits half a message from another.
Reading readAll(std::string bytes)
{
    FrameReader reader{kLimit};
    return readAll(reader, bytes);
}

TEST(WebSocketFramesTest, ReadsWhatAClientMaySend)
{
    struct Case {
        std::string name;
        std::string bytes;
        std::vector<std::string> heard;
    };
    const std::string odd(13, 'o');
    const std::string wide(300, 'w');
    // The escape \xa9 ends at the t, which is no hex digit. Each accented letter takes two bytes,
    // so a cut after the first byte leaves two fragments that are not valid UTF-8 alone but are
    // when joined. Text can thus be judged only across the fragments.
    const std::string split = "\xc3\xa9t\xc3\xa9";
    for (const Case& read : {
             Case{"one frame", frame("hello"), {"hello"}},
             Case{"two in one read", frame("one") + frame("two"), {"one", "two"}},
             Case{"an empty message", frame(""), {""}},
             Case{"a length that no word of eight bytes divides", frame(odd), {odd}},
             Case{"a length of two bytes", frame(wide), {wide}},
             Case{"fragments with a ping between them",
                  frame("hel", {.isFinal = false}) + frame("p", {.opcode = 0x9})
                      + frame("lo", {.opcode = 0x0, .isFinal = false}) + frame(" world", {.opcode = 0x0}),
                  {"ping p", "hello world"}},
             Case{"a letter cut between fragments",
                  frame(split.substr(0, 1), {.isFinal = false}) + frame(split.substr(1), {.opcode = 0x0}),
                  {split}},
             Case{"a pong, which is not handed on", frame("x", {.opcode = 0xa}) + frame("after"), {"after"}},
             Case{"a close with its code, and nothing after it",
                  frame("\x03\xe8", {.opcode = 0x8}) + frame("late"),
                  {"close 2"}},
             Case{"a close without a code", frame("", {.opcode = 0x8}), {"close 0"}},
         }) {
        EXPECT_EQ(readAll(read.bytes).heard, read.heard) << read.name;
    }
}

TEST(WebSocketFramesTest, RefusesWhatBreaksTheRulesWithItsCodeAndReadsNoFurther)
{
    struct Case {
        std::string name;
        std::string bytes;
        Code code;
    };
    const std::string tooLong(kLimit + 1, 'a');
    // 501 bytes, so each fragment fits the limit of 1000 and only their sum, 1002, goes over it.
    const std::string half(kLimit / 2 + 1, 'a');
    for (const Case& refused : {
             Case{"an unmasked frame", frame("hi", {.isMasked = false}), Code::ProtocolError},
             Case{"a reserved bit", frame("hi", {.reserved = 0x40}), Code::ProtocolError},
             Case{"an unknown opcode", frame("hi", {.opcode = 0x3}), Code::ProtocolError},
             Case{"a binary message", frame("hi", {.opcode = 0x2}), Code::NotText},
             Case{"a continuation of nothing", frame("hi", {.opcode = 0x0}), Code::ProtocolError},
             Case{"a new message inside another", frame("a", {.isFinal = false}) + frame("b"), Code::ProtocolError},
             Case{"a ping in fragments", frame("p", {.opcode = 0x9, .isFinal = false}), Code::ProtocolError},
             Case{"a ping that is too long", frame(std::string(126, 'p'), {.opcode = 0x9}), Code::ProtocolError},
             Case{"a close of one byte", frame("x", {.opcode = 0x8}), Code::ProtocolError},
             Case{"a message over the limit", frame(tooLong), Code::TooLarge},
             Case{"fragments over the limit together", frame(half, {.isFinal = false}) + frame(half, {.opcode = 0x0}),
                  Code::TooLarge},
             Case{"text that is no UTF-8", frame("\xff\xfe"), Code::NotUtf8},
         }) {
        // A valid frame follows each bad one. A reader that went on after the failure would add
        // "after" to the list, and the match for exactly one item would fail.
        const Reading reading = readAll(refused.bytes + frame("after"));
        EXPECT_THAT(reading.heard, ElementsAre(fmt::format("failure {}", static_cast<int>(refused.code))))
            << refused.name;
    }
}

TEST(WebSocketFramesTest, WaitsForTheRestOfAFrameAndRefusesAnOversizedOneBeforeItsPayload)
{
    FrameReader reader{kLimit};
    // The second frame needs the two-byte length, so the 220 cuts through these 219 bytes also
    // fall inside a longer header, a mask and a payload.
    const std::string whole = frame("hello") + frame(std::string(200, 'x'));
    // Every cut of the bytes: nothing is heard of a frame until the whole of it is there.
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        FrameReader fresh{kLimit};
        std::string first = whole.substr(0, cut);
        const Reading early = readAll(fresh, first);
        // The tail that was left comes from `first` and not from `whole`, because the reader had a
        // mutable view of those bytes and must get them back as it left them. With a cut at 15 and
        // the 11 bytes of "hello" taken, the 4 left are joined to everything from 15 on.
        std::string rest = first.substr(first.size() - early.left) + whole.substr(cut);
        const Reading late = readAll(fresh, rest);
        std::vector<std::string> heard = early.heard;
        heard.insert(heard.end(), late.heard.begin(), late.heard.end());
        EXPECT_EQ(heard, (std::vector<std::string>{"hello", std::string(200, 'x')})) << cut;
        EXPECT_EQ(late.left, 0U) << cut;
    }

    // The header of a message of a gigabyte is enough to refuse it.
    std::string header{'\x81', '\xff', 0, 0, 0, 0, '\x40', 0, 0, 0};
    // The ten bytes hold a masked text header with the length 0x40000000 and neither mask nor
    // payload, so the refusal can rest on the length alone. 1009 is the protocol's code for a
    // message that is too big.
    EXPECT_THAT(readAll(reader, header).heard, ElementsAre("failure 1009"));
}

TEST(WebSocketFramesTest, WritesTheShortestHeaderForEachSize)
{
    struct Case {
        std::size_t size;
        std::string header;
    };
    // The sizes lie on both sides of each step: 125 fits the second byte, 126 needs two more,
    // 65536 needs eight. The headers are built from lists of chars because a string literal would
    // end at its first zero byte.
    for (const Case& written : {
             Case{0, std::string{'\x81', '\x00'}},
             Case{125, std::string{'\x81', '\x7d'}},
             Case{126, std::string{'\x81', '\x7e', '\x00', '\x7e'}},
             Case{65535, std::string{'\x81', '\x7e', '\xff', '\xff'}},
             Case{65536, std::string{'\x81', '\x7f', 0, 0, 0, 0, 0, '\x01', 0, 0}},
         }) {
        // Six bytes that have to survive, since append() adds behind what is already there.
        std::string bytes = "before";
        frames::append(bytes, frames::Opcode::Text, std::string(written.size, 'a'));
        EXPECT_EQ(bytes.substr(6, written.header.size()), written.header) << written.size;
        EXPECT_EQ(bytes.size(), 6 + written.header.size() + written.size) << written.size;
    }
    // A message's base64 is written where it goes, behind the header of its own size: the sizes on either side of
    // each step of the header, and one whose base64 ends in padding.
    for (const std::size_t contentSize : {0, 1, 93, 94, 49149, 49150}) {
        // Base64 makes 4 characters of each 3 bytes begun: 93 gives 124 and 94 gives 128, around
        // the step at 126; 49149 gives 65532 and 49150 gives 65536, around the step at 65536.
        const std::string content(contentSize, '\xfe');
        std::string expected = "before";
        frames::append(expected, frames::Opcode::Text, engine::encodeBase64(content));
        std::string bytes = "before";
        frames::appendBase64Text(bytes, content);
        EXPECT_EQ(bytes, expected) << contentSize;
    }
    std::string close;
    frames::appendClose(close, Code::TooLarge);
    // A final close frame, unmasked as a server sends it, with two bytes of payload: 0x03f1 is
    // 1009.
    EXPECT_EQ(close, (std::string{'\x88', '\x02', '\x03', '\xf1'}));
}

// The answer is the base64 of a SHA-1 over the key and the protocol's fixed text, so one known
// pair checks the whole calculation.
TEST(WebSocketFramesTest, AnswersAHandshakeKeyAsEveryClientChecksIt)
{
    // The example that every implementation of the handshake is checked against.
    EXPECT_EQ(frames::acceptKey("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
}

} // namespace
} // namespace tavrun::server
