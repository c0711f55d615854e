// Something else has taken the server's port, and breaks the rules of the websocket itself.

#include "Engine/Storage/Base64.h"
#include "Network/NetworkController.h"
#include "Tests/Support/Engine/FullLength.h"
#include "Tests/Support/Hostile/RawSocket.h"
#include "Tests/Support/WholeGame/PlayOn.h"
#include "Tests/Support/WholeGame/WholeGameTest.h"

#include <openssl/sha.h>

namespace tavrun {
namespace {

using namespace std::string_literals;
using support::RawSocket;

/// What an honest server answers to the opening request.
std::string handshakeFor(const std::string& request)
{
    const std::string field = "Sec-WebSocket-Key: ";
    constexpr std::size_t kKeySize = 24;
    const std::string proof =
        request.substr(request.find(field) + field.size(), kKeySize) + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    std::string digest(SHA_DIGEST_LENGTH, '\0');
    SHA1(reinterpret_cast<const unsigned char*>(proof.data()), proof.size(),
         reinterpret_cast<unsigned char*>(digest.data()));
    return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: "
        + engine::encodeBase64(digest) + "\r\n\r\n";
}

class BrokenLine : public support::PuzzleScreenTest {
protected:
    void SetUp() override
    {
        PuzzleScreenTest::SetUp();
        server().stop();
        impostor = RawSocket::listeningOn(server().port());
    }

    /// Waits for the game to call again, and answers its request with what `answer` makes of the honest handshake.
    void answerNextCall(const std::function<std::string(std::string)>& answer)
    {
        std::optional<RawSocket> next;
        ASSERT_EQ(player().waitFor("a call", [&] { return (next = impostor->accept()).has_value(); }), std::nullopt);
        line = std::move(next);
        std::string request;
        const auto isWhole = [&] { return (request += line->receive()).ends_with("\r\n\r\n"); };
        ASSERT_EQ(player().waitFor("its request", isWhole), std::nullopt);
        line->send(answer(handshakeFor(request)));
        ASSERT_TRUE(play("wait 0.2"));
    }

    void expectPlayToGoOn()
    {
        line.reset();
        impostor.reset();
        ASSERT_EQ(server().start(), std::nullopt);
        EXPECT_EQ(faults::clearLevel(run()), std::nullopt);
    }

    std::optional<RawSocket> impostor;
    std::optional<RawSocket> line;
};

TEST_F(BrokenLine, ClosedInMidHandshake)
{
    const std::string join = engine::encodeBase64(R"({"RH":"JO"})");
    const std::string joinFrame = "\x81"s + static_cast<char>(join.size()) + join;
    const std::size_t stride = support::isFullLength() ? 1 : 12;
    bool whole = false;
    for (std::size_t sent = 0; !whole && !HasFailure(); sent += stride) {
        SCOPED_TRACE(sent);
        answerNextCall([&](const std::string& handshake) {
            whole = sent >= handshake.size() + joinFrame.size();
            return (handshake + joinFrame).substr(0, sent);
        });
        EXPECT_EQ(NetworkController::sharedController()->isConnected(), whole);
        line.reset();
    }
    expectPlayToGoOn();
}

// The impostor holds the line open, so each next call shows that the game has given up the last by itself.
TEST_F(BrokenLine, AnsweredWithNonsense)
{
    const std::string kAnswers[]{"", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\n",
                                 "HTTP/1.1 101 OK\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n\r\n",
                                 "HTTP/1.1 101 " + std::string(20'000, 'x'), "\xFF\0\r\n\r\n"s};
    for (const std::string& answer : kAnswers) {
        answerNextCall([&](const std::string&) { return answer; });
    }
    const std::string kFrames[]{
        "\x81\x02\xC0\xAF",                         // no UTF-8
        "\x81\x7F\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xFF", // endless
        "\x81\x05xy",                               // never finished
        "\x80\x01x",                                // continues nothing
        "\xF3\x01x",                                // reserved bits and kind
        "\x81\x81maskx",                            // masked, like a client's
        "\x88\x01x",                                // half a reason to close
    };
    for (const std::string& frame : kFrames) {
        answerNextCall([&](const std::string& handshake) { return handshake + frame; });
    }
    answerNextCall([](const std::string& handshake) { return handshake; });
    expectPlayToGoOn();
}

} // namespace
} // namespace tavrun
