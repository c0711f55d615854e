/*
 * Wraps a socket descriptor that is closed with its object, and opens it as a client, a listener
 * or one end of a pair. Setting up is checked by expectations, which fail the test but let it run
 * on. Sending and receiving report no errors, and pass a flag with each call so as not to wait,
 * whatever the mode of the descriptor.
 */
#include "Tests/Support/Hostile/RawSocket.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace support {
namespace {

constexpr int kOn = 1;

/// Calls `bind` or `connect`.
int atLoopback(int (*call)(int, const sockaddr*, socklen_t), int descriptor, std::uint16_t port)
{
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    return call(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

} // namespace

RawSocket RawSocket::overTcp(int descriptor)
{
    setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &kOn, sizeof kOn);
    setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &kOn, sizeof kOn);
    return RawSocket(descriptor);
}

RawSocket RawSocket::connectedTo(std::uint16_t port)
{
    RawSocket client = overTcp(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // It ends with a reset. After an orderly close its port would stay taken for a minute, and a fuzzer needs them all.
    const linger abrupt{.l_onoff = kOn, .l_linger = 0};
    setsockopt(client.descriptor, SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
    // libFuzzer's timer may interrupt the call.
    EXPECT_EQ(TEMP_FAILURE_RETRY(atLoopback(connect, client.descriptor, port)), 0) << "errno " << errno;
    return client;
}

RawSocket RawSocket::listeningOn(std::uint16_t port)
{
    // Non-blocking, so that `accept` returns at once when nobody has connected.
    RawSocket server = overTcp(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    EXPECT_EQ(atLoopback(bind, server.descriptor, port), 0);
    EXPECT_EQ(listen(server.descriptor, SOMAXCONN), 0);
    return server;
}

// The second descriptor is a bare number that no RawSocket owns, so whoever takes it has to close
// it.
std::pair<RawSocket, int> RawSocket::paired()
{
    std::array<int, 2> ends{-1, -1};
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()), 0) << "errno " << errno;
    return {RawSocket(ends[0]), ends[1]};
}

RawSocket& RawSocket::operator=(RawSocket&& other) noexcept
{
    // The descriptor held until now goes to `other`, whose destructor closes it.
    std::swap(descriptor, other.descriptor);
    return *this;
}

RawSocket::~RawSocket()
{
    // A moved-from socket holds -1, as does one that could not be opened.
    if (descriptor >= 0) {
        close(descriptor);
    }
}

std::optional<RawSocket> RawSocket::accept() const
{
    const int accepted = accept4(descriptor, nullptr, nullptr, SOCK_CLOEXEC);
    return accepted >= 0 ? std::optional(overTcp(accepted)) : std::nullopt;
}

// Without MSG_NOSIGNAL, writing to a connection that the other end has closed would raise SIGPIPE
// and end the process.
void RawSocket::send(std::string_view bytes) const
{
    ::send(descriptor, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
}

std::string RawSocket::receive() const
{
    std::string bytes;
    std::array<char, 4096> chunk{};
    // Stops at 0, when the other end has closed, and at -1, when nothing is waiting or the
    // connection failed. An empty result therefore does not tell these apart.
    for (ssize_t count = 0; (count = recv(descriptor, chunk.data(), chunk.size(), MSG_DONTWAIT)) > 0;) {
        bytes.append(chunk.data(), static_cast<std::size_t>(count));
    }
    return bytes;
}

} // namespace support
