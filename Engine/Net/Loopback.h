#pragma once

#include <cstddef>
#include <cstdint>

// The bookkeeping behind `Pollable::hasTrafficInFlight`. A socket cannot tell a message that is on its way from one
// that will never come; when both ends live in this process, counting can.

namespace engine {

/// Declares, for as long as it lives, that this process answers requests to a loopback port without delay, so that a
/// client may wait for the answer. Any other peer may take for ever.
class AnsweredPort {
public:
    explicit AnsweredPort(std::uint16_t port);
    ~AnsweredPort();
    AnsweredPort(const AnsweredPort&) = delete;
    AnsweredPort& operator=(const AnsweredPort&) = delete;

    [[nodiscard]] static bool contains(std::uint16_t port);

private:
    std::uint16_t port;
};

/// One end of a loopback connection that carries messages; it goes when its socket closes. If the other end is in this
/// process too, the two find each other by their ports; an end whose local port is 0 has none.
class LoopbackEnd {
public:
    LoopbackEnd(std::uint16_t localPort, std::uint16_t remotePort);
    ~LoopbackEnd();
    LoopbackEnd(const LoopbackEnd&) = delete;
    LoopbackEnd& operator=(const LoopbackEnd&) = delete;

    /// A request to close counts as a message; it is never received, so it is due until the other end has gone.
    void countSent() { ++sent; }
    void countReceived() { ++received; }

    /// Whether a message from the other end, or the news that it has gone, has yet to be received.
    [[nodiscard]] bool awaitsDelivery() const { return peerHasGone || (peer != nullptr && peer->sent > received); }

private:
    std::uint16_t localPort;
    std::uint16_t remotePort;
    LoopbackEnd* peer = nullptr;
    bool peerHasGone = false;
    std::size_t sent = 0;
    std::size_t received = 0;
};

} // namespace engine
