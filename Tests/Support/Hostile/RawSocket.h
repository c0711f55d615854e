#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace support {

/// A loopback TCP socket that speaks no protocol, for a peer that breaks the rules of one. It never waits for the other
/// end, which lives on the same thread.
class RawSocket {
public:
    [[nodiscard]] static RawSocket connectedTo(std::uint16_t port);
    [[nodiscard]] static RawSocket listeningOn(std::uint16_t port);
    /// Two ends of a socketpair within the process: this one, and the descriptor of the other for whoever serves it.
    [[nodiscard]] static std::pair<RawSocket, int> paired();

    RawSocket(RawSocket&& other) noexcept : descriptor(std::exchange(other.descriptor, -1)) {}
    RawSocket& operator=(RawSocket&& other) noexcept;
    ~RawSocket();

    [[nodiscard]] std::optional<RawSocket> accept() const;
    /// What the other end does not take at once is lost.
    void send(std::string_view bytes) const;
    /// What has arrived since the last call.
    [[nodiscard]] std::string receive() const;

private:
    explicit RawSocket(int descriptor) : descriptor(descriptor) {}
    /// Sends each write at once, and leaves its port free for the next when it closes. The ends of a socketpair have
    /// neither option, and were only refused them.
    static RawSocket overTcp(int descriptor);

    int descriptor;
};

} // namespace support
