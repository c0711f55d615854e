#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tavrun::server {

class Configuration;
class Router;

/// The server's sockets: one loopback port that serves websockets at "/ws" to the router, and the object store's
/// archives and the social network's pictures over HTTP. It does nothing between calls. The HTTP side runs on the io
/// context's handlers; a websocket is read and written by the listener itself, one read a socket that is ready and one
/// write a connection a poll.
class Listener {
public:
    /// A larger message closes its connection.
    static constexpr std::size_t kMessageSizeLimit = std::size_t{64} << 10;
    /// Connections never take the last descriptors: the record store, the object store's files and the sanitizers'
    /// checks need some of their own, and would fail where a client can wait.
    static constexpr int kSpareDescriptors = 16;

    Listener(Router& router, const Configuration& configuration);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    /// Port 0 takes a free one. Answers what went wrong, if anything.
    [[nodiscard]] std::optional<std::string> listen(std::uint16_t port);
    [[nodiscard]] std::uint16_t port() const;
    /// Serves a socket that is already connected, such as one end of a socketpair, as one accepted from the port, and
    /// takes the descriptor: a peer within this process speaks HTTP and websockets to it without loopback TCP. The
    /// descriptor comes with its options, closed on exec among them; no TCP ones are set.
    void adopt(int descriptor);

    /// Does what can be done without blocking.
    void poll();
    /// Only writes what the connections have been sent since, as after a run of the matches' clocks; what has come
    /// waits for the next poll.
    void write();
    /// Sleeps until there is something to do, or for `longest`. What it finds is dealt with by the next poll.
    void wait(std::chrono::milliseconds longest);
    /// Deals with the messages that clients have already sent.
    void drain();
    [[nodiscard]] bool hasTrafficInFlight() const;

    /// While cut, every connection is dropped without a word, new ones included.
    void setCut(bool cut);

private:
    class Connection;
    struct Sockets;

    void acceptNext();
    /// Ends the connections that have been silent for too long, or still shake hands.
    void endStale();
    /// Writes the frames that have waited long enough for another to go with. They may wait until the first poll after
    /// that, which the server's wait for work does not shorten: a heartbeat may be that late.
    void releaseDueHolds();
    /// Reads the websockets that are ready, from what the last wait found or else from a look now. False when none
    /// was.
    bool hearReady();
    /// False when there was nothing to do.
    bool runHandlers();

    std::unique_ptr<Sockets> sockets;
};

} // namespace tavrun::server
