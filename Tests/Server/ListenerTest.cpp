/*
 * Tests the listener mostly without a network: one end of a socketpair is adopted by the listener
 * and the test plays the client on the other. Nothing runs in the background, so bytes move only
 * when settle() alternates the router's update with the listener's poll. The usual path is
 * connect, send, settle, then read what was received. The last test alone opens a real port,
 * because the options it checks belong to internet sockets.
 */
#include "Server/Network/Listener.h"

#include "Tests/Server/RouterFixture.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <optional>

namespace tavrun::server {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

/// The listener with no port, served through socketpairs that it adopts.
struct ListenerTest : testing::Test {
    ListenerTest() { EXPECT_TRUE(players.open(":memory:")); }

    /// The client's end of a new connection.
    int connect()
    {
        // The listener takes over the second end; the first belongs to the caller, who has to
        // close it.
        std::array<int, 2> ends{-1, -1};
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()), 0);
        listener.adopt(ends[1]);
        return ends[0];
    }

    /// Polls as the local server does; nothing here has to wait.
    void settle()
    {
        // A fixed number of rounds is used because one message may need several: read it, let the
        // router answer, write the answer.
        for (int step = 0; step < 8; ++step) {
            router.update();
            listener.poll();
        }
    }

    static void send(int client, std::string_view bytes)
    {
        // Without MSG_NOSIGNAL, writing to an end that the listener has closed would kill the test
        // process with SIGPIPE instead of failing the check.
        EXPECT_EQ(::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL), std::ssize(bytes));
    }

    static std::string received(int client)
    {
        std::string bytes;
        std::array<char, 4096> chunk{};
        // The loop ends on 0, the peer has closed, and on -1, nothing is waiting. Callers cannot
        // tell the two apart from the text.
        for (ssize_t count = 0; (count = recv(client, chunk.data(), chunk.size(), MSG_DONTWAIT)) > 0;) {
            bytes.append(chunk.data(), static_cast<std::size_t>(count));
        }
        return bytes;
    }

    /// Masked with zeros, which leave the text as it is.
    static std::string textFrame(std::string_view text)
    {
        // 0x81 is a final text frame, and 0xFE is the mask bit plus 126, which announces a
        // two-byte length. A text of 300 bytes gives 0x01 0x2C. The length field holds at most
        // 65535.
        return std::string{'\x81', '\xFE', static_cast<char>(text.size() >> 8), static_cast<char>(text.size()), 0, 0,
                           0,      0}
        + std::string(text);
    }

    static constexpr std::string_view kHandshake = "GET /ws HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\n"
                                                   "Connection: Upgrade\r\nSec-WebSocket-Version: 13\r\n"
                                                   "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n";

    support::SteppedClock time;
    support::LogCapture log;
    PlayerStore players;
    Configuration configuration{""};
    // The router refers to the store and the configuration, and the listener to the router.
    // Declaration order builds them that way round and destroys them in reverse.
    Router router{players, configuration, 0};
    Listener listener{router, configuration};
};

TEST_F(ListenerTest, ServesAnAdoptedSocketAsOneFromItsPort)
{
    struct Case {
        std::string name;
        std::string request;
        /// Empty for none: the connection ends unanswered.
        std::string answerStart;
        /// Also in the answer.
        std::string heard;
    };
    for (const Case& each : {
             Case{"an archive that is not there", "GET /nothing.zip HTTP/1.1\r\n\r\n", "HTTP/1.1 404", ""},
             Case{"a request with a body", "POST / HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc", "", ""},
             Case{"a websocket that joins", std::string(kHandshake) + textFrame(joinFrame("phone")), "HTTP/1.1 101",
                  Message{"JO"}.toFrame()},
         }) {
        const int client = connect();
        send(client, each.request);
        settle();
        const std::string answer = received(client);
        // An empty start matches any text, so the case that expects no answer needs this
        // comparison to mean something.
        EXPECT_EQ(answer.empty(), each.answerStart.empty()) << each.name;
        EXPECT_THAT(answer, StartsWith(each.answerStart)) << each.name;
        EXPECT_THAT(answer, HasSubstr(each.heard)) << each.name;
        ::close(client);
        // The listener learns of the hang-up only by polling. Without this round the closed
        // connection could still count as traffic below.
        settle();
    }
    EXPECT_FALSE(listener.hasTrafficInFlight());
}

TEST_F(ListenerTest, ABurstLongerThanOneReadIsReadToItsEndWithoutAnotherWord)
{
    const int client = connect();
    send(client, std::string(kHandshake) + textFrame(joinFrame("phone")));
    settle();
    EXPECT_THAT(received(client), HasSubstr(Message{"JO"}.toFrame()));

    // Each is answered, and all of them together are several times what one read takes.
    constexpr int kRequests = 30;
    // The spaces are padding inside the JSON: 30 requests of over 2000 bytes make more than 60000
    // bytes without changing what is asked.
    const std::string request = textFrame(frame("us", "RC", R"({"CD":"NOPE","TY":1)" + std::string(2000, ' ') + "}"));
    std::string burst;
    for (int index = 0; index < kRequests; ++index) {
        burst += request;
    }
    // Nothing is sent after the burst, so the listener has to carry on with what is left without a
    // new arrival to prompt it.
    send(client, burst);
    settle();
    const std::string answers = received(client);
    const std::string answer = Message{"us", "RC", {{"ER", 1}}}.toFrame();
    int heard = 0;
    for (std::size_t at = answers.find(answer); at != std::string::npos; at = answers.find(answer, at + 1)) {
        ++heard;
    }
    EXPECT_EQ(heard, kRequests);
    ::close(client);
    settle();
}

TEST_F(ListenerTest, ACutListenerDropsAnAdoptedSocketUnanswered)
{
    listener.setCut(true);
    const int client = connect();
    settle();
    std::array<char, 64> answer{};
    // Zero means that the other end was closed. A connection still open but silent would give -1.
    EXPECT_EQ(recv(client, answer.data(), answer.size(), MSG_DONTWAIT), 0);
    ::close(client);
}

TEST_F(ListenerTest, AdoptedWebsocketsAwaitNothingFromEachOther)
{
    // Neither has a port by which a peer could be found, so neither may take the other for its peer.
    const int first = connect();
    const int second = connect();
    for (const int client : {first, second}) {
        send(client, kHandshake);
    }
    settle();
    for (const int client : {first, second}) {
        EXPECT_THAT(received(client), StartsWith("HTTP/1.1 101"));
    }
    ::close(first);
    settle();
    // The second websocket is still open and idle here, and that alone does not count as traffic.
    EXPECT_FALSE(listener.hasTrafficInFlight());
    send(second, textFrame(joinFrame("phone")));
    settle();
    EXPECT_THAT(received(second), HasSubstr(Message{"JO"}.toFrame()));
    ::close(second);
}

/// The port of a socket's own end, or of its peer's.
std::optional<std::uint16_t> portOf(int descriptor, int (*name)(int, sockaddr*, socklen_t*))
{
    sockaddr_in address{};
    socklen_t size = sizeof address;
    const bool isInternet = name(descriptor, reinterpret_cast<sockaddr*>(&address), &size) == 0
        && size == sizeof address && address.sin_family == AF_INET;
    return isInternet ? std::optional(ntohs(address.sin_port)) : std::nullopt;
}

TEST_F(ListenerTest, ASocketFromItsPortSendsEachWriteAtOnceAndIsNotInherited)
{
    // Port 0 lets the system pick a free one, which port() then reports.
    ASSERT_EQ(listener.listen(0), std::nullopt);
    const int client = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address{
        .sin_family = AF_INET, .sin_port = htons(listener.port()), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    ASSERT_EQ(::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    settle();

    // The listener's end is the one whose peer is the client.
    const std::optional<std::uint16_t> clientPort = portOf(client, getsockname);
    std::optional<int> served;
    // The listener does not hand out its descriptors, so the process's own are searched for one
    // whose two ports match the connection. The client has a port, so a descriptor without one
    // cannot match it.
    for (int descriptor = 0; descriptor < 1024 && !served; ++descriptor) {
        if (descriptor != client && portOf(descriptor, getpeername) == clientPort
            && portOf(descriptor, getsockname) == listener.port()) {
            served = descriptor;
        }
    }
    ASSERT_TRUE(served);
    // Starts at 0 so that the check below rests on the option's value and not on a leftover.
    int noDelay = 0;
    socklen_t size = sizeof noDelay;
    EXPECT_EQ(getsockopt(*served, IPPROTO_TCP, TCP_NODELAY, &noDelay, &size), 0);
    EXPECT_NE(noDelay, 0);
    EXPECT_NE(fcntl(*served, F_GETFD) & FD_CLOEXEC, 0);
    ::close(client);
}

} // namespace
} // namespace tavrun::server
