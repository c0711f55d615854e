#include "Server/Listener.h"

#include "Engine/Core/Clock.h"
#include "Engine/Net/Loopback.h"
#include "Engine/Storage/Base64.h"
#include "Server/Configuration.h"
#include "Server/Router.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <fcntl.h>
#include <sys/resource.h>

#include <algorithm>
#include <deque>
#include <limits>
#include <sstream>
#include <utility>
#include <vector>

namespace tavrun::server {

namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using asio::ip::tcp;
using boost::system::error_code;

/// Bounds one poll, so that a client that floods the line cannot hold up the game's frame.
constexpr int kMostStepsPerPoll = 256;
/// A client that leaves this much unread is given up: it would pin the server's memory.
constexpr std::size_t kLongestOutbox = std::size_t{4} << 20;
constexpr std::chrono::seconds kLongestDrain{1};
constexpr std::size_t kNonceSize = 16;
/// A handshake, or an HTTP request, that takes longer holds a descriptor for nothing.
constexpr engine::Clock::Seconds kLongestHandshake{10};
/// Four heartbeats without a word: the game answers each of them.
constexpr engine::Clock::Seconds kLongestSilence{20};
/// When accepting fails, as when the system runs out of descriptors, the next try waits this long rather than spin.
constexpr std::chrono::milliseconds kAcceptBackOff{100};

/// A program that this process starts must not keep the socket open.
void keepFromChildren(int descriptor)
{
    fcntl(descriptor, F_SETFD, FD_CLOEXEC);
}

int descriptorLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    return static_cast<int>(std::min<rlim_t>(limit.rlim_cur, std::numeric_limits<int>::max()));
}

} // namespace

struct Listener::Sockets {
    Router& router;
    const Configuration& configuration;
    asio::io_context io{1};
    /// While accepting is paused, nothing may be pending: a context out of work would stop for good.
    asio::executor_work_guard<asio::io_context::executor_type> keepsRunning = asio::make_work_guard(io);
    tcp::acceptor acceptor{io};
    asio::steady_timer backOff{io};
    std::vector<std::shared_ptr<Connection>> connections;
    // A poll comes with every message, and there may be hundreds of connections: it visits only those that have
    // something to write, sweeps for the ended only when one has ended, and for the stale only when one may be.
    std::vector<std::shared_ptr<Connection>> writers;
    bool someEnded = false;
    engine::Clock::Seconds nextStaleCheck{};
    bool cut = false;
    int descriptorLimit = 0;
    /// Until a connection ends: the next one would leave too few descriptors.
    bool acceptingPaused = false;
};

/// One accepted socket: an HTTP request, which is either answered or becomes a websocket. Its handlers keep it alive.
class Listener::Connection final : public Line, public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, Sockets& sockets)
        : sockets(sockets), stream(std::move(socket)), lastHeard(engine::clock().now())
    {
        error_code ignored;
        stream.next_layer().set_option(tcp::no_delay(true), ignored);
        keepFromChildren(stream.next_layer().native_handle());
        stream.read_message_max(kMessageSizeLimit);
        stream.auto_fragment(false);
    }

    void readRequest()
    {
        http::async_read(stream.next_layer(), incoming, request, unlessFailed([this] {
                             if (!websocket::is_upgrade(request) || request.target() != "/ws") {
                                 serveArchive();
                             } else if (hasNonce(request)) {
                                 upgrade();
                             } else {
                                 refuse(http::status::bad_request);
                             }
                         }));
    }

    void send(std::string frame) override
    {
        if (!closing) {
            outboxBytes += frame.size();
            outbox.push_back(std::move(frame));
            loopbackEnd->countSent();
            queueWrite();
        }
    }

    void close() override
    {
        if (!std::exchange(closing, true)) {
            loopbackEnd->countSent();
            queueWrite();
        }
    }

    /// Off the listener's list of writers.
    void unqueue() { queued = false; }

    [[nodiscard]] bool hasSomethingToWrite() const { return !writing && !ended && (closing || !outbox.empty()); }

    /// Starts on the outbox. The listener calls it once the reading is done: a failed write ends the reading too, and
    /// would lose the last messages of a client that has said them and gone.
    void write()
    {
        if (!hasSomethingToWrite()) {
            return;
        }
        writing = true;
        if (outbox.empty()) {
            stream.async_close(websocket::close_code::normal, unlessFailed([this] { end(); }));
            return;
        }
        stream.async_write(asio::buffer(outbox.front()), unlessFailed([this] {
                               outboxBytes -= outbox.front().size();
                               outbox.pop_front();
                               writing = false;
                               write();
                           }));
    }

    void end()
    {
        if (!std::exchange(ended, true)) {
            sockets.someEnded = true;
            sockets.router.forget(*this);
            error_code ignored;
            stream.next_layer().close(ignored);
            loopbackEnd.reset();
        }
    }

    [[nodiscard]] bool hasEnded() const { return ended; }
    /// Still in its handshake, or silent, for too long.
    [[nodiscard]] bool isStale(engine::Clock::Seconds now) const { return now > staleAfter(); }
    [[nodiscard]] engine::Clock::Seconds staleAfter() const
    {
        return lastHeard + (upgraded ? kLongestSilence : kLongestHandshake);
    }
    /// Checked on every poll that follows a send, whether or not anything else moves.
    [[nodiscard]] bool isOverflowing() const { return outboxBytes > kLongestOutbox; }
    [[nodiscard]] bool awaitsDelivery() const { return loopbackEnd && loopbackEnd->awaitsDelivery(); }
    /// Once the closing handshake has begun, no more messages can come.
    [[nodiscard]] bool awaitsMessage() const { return awaitsDelivery() && stream.is_open(); }

private:
    /// A completion handler: any failure ends the connection, and nothing goes on after the end.
    struct Step {
        void operator()(error_code error, std::size_t /*size*/ = 0) const
        {
            error || connection->ended ? connection->end() : next();
        }

        std::shared_ptr<Connection> connection;
        std::function<void()> next;
    };

    Step unlessFailed(std::function<void()> next) { return {shared_from_this(), std::move(next)}; }

    void queueWrite()
    {
        if (!std::exchange(queued, true)) {
            sockets.writers.push_back(shared_from_this());
        }
    }

    /// The key of a handshake is the base64 of 16 random bytes.
    static bool hasNonce(const http::request<http::empty_body>& handshake)
    {
        const auto key = handshake[http::field::sec_websocket_key];
        const std::optional<std::string> nonce = engine::decodeBase64(std::string_view(key.data(), key.size()));
        return nonce && nonce->size() == kNonceSize;
    }

    void refuse(http::status status)
    {
        response.result(status);
        response.keep_alive(false);
        response.prepare_payload();
        http::async_write(stream.next_layer(), response, unlessFailed([this] { end(); }));
    }

    void serveArchive()
    {
        const std::string_view path(request.target().data(), request.target().size());
        auto archive = request.method() == http::verb::get ? sockets.configuration.archiveAt(path) : std::nullopt;
        response.result(archive ? http::status::ok : http::status::not_found);
        if (archive) {
            response.set(http::field::content_type, "application/zip");
            response.body() = std::move(*archive);
        }
        response.keep_alive(false);
        response.prepare_payload();
        http::async_write(stream.next_layer(), response, unlessFailed([this] { end(); }));
    }

    void upgrade()
    {
        error_code ignored;
        const tcp::socket& socket = stream.next_layer();
        loopbackEnd.emplace(socket.local_endpoint(ignored).port(), socket.remote_endpoint(ignored).port());
        // What came in the same packet as the handshake is the first frame: the stream is handed the handshake again,
        // and the bytes after it.
        std::ostringstream handshake;
        handshake << request;
        std::string received = handshake.str();
        received.append(static_cast<const char*>(incoming.data().data()), incoming.size());
        incoming.clear();
        stream.async_accept(asio::buffer(received), unlessFailed([this] {
                                upgraded = true;
                                lastHeard = engine::clock().now();
                                readFrame();
                            }));
    }

    void readFrame()
    {
        incoming.clear();
        stream.async_read(
            incoming, unlessFailed([this] {
                loopbackEnd->countReceived();
                lastHeard = engine::clock().now();
                // Every message is text; a binary frame is no client of ours.
                if (!stream.got_text()) {
                    end();
                    return;
                }
                sockets.router.receive(*this, {static_cast<const char*>(incoming.data().data()), incoming.size()});
                readFrame();
            }));
    }

    Sockets& sockets;
    websocket::stream<tcp::socket, /*deflateSupported=*/false> stream;
    boost::beast::flat_buffer incoming;
    http::request<http::empty_body> request;
    http::response<http::string_body> response;
    /// There from the upgrade to the end, which is as long as the router knows the line.
    std::optional<engine::LoopbackEnd> loopbackEnd;
    std::deque<std::string> outbox;
    std::size_t outboxBytes = 0;
    engine::Clock::Seconds lastHeard;
    bool upgraded = false;
    bool writing = false;
    bool closing = false;
    bool ended = false;
    bool queued = false;
};

Listener::Listener(Router& router, const Configuration& configuration)
    : sockets(std::make_unique<Sockets>(router, configuration))
{
}

Listener::~Listener()
{
    setCut(true);
}

std::optional<std::string> Listener::listen(std::uint16_t port)
{
    tcp::acceptor& acceptor = sockets->acceptor;
    error_code error;
    if (acceptor.open(tcp::v4(), error) || acceptor.set_option(tcp::acceptor::reuse_address(true), error)
        || acceptor.bind({asio::ip::address_v4::loopback(), port}, error)
        || acceptor.listen(tcp::acceptor::max_listen_connections, error)) {
        return error.message();
    }
    keepFromChildren(acceptor.native_handle());
    sockets->descriptorLimit = descriptorLimit();
    acceptNext();
    return std::nullopt;
}

std::uint16_t Listener::port() const
{
    error_code ignored;
    return sockets->acceptor.local_endpoint(ignored).port();
}

void Listener::poll()
{
    runHandlers();
    endStale();
    const std::vector<std::shared_ptr<Connection>> writers = std::exchange(sockets->writers, {});
    for (const auto& connection : writers) {
        connection->unqueue();
        if (connection->isOverflowing()) {
            connection->end();
        } else {
            connection->write();
        }
    }
    if (!writers.empty()) {
        runHandlers();
    }
    if (std::exchange(sockets->someEnded, false)) {
        std::erase_if(sockets->connections, std::mem_fn(&Connection::hasEnded));
        if (std::exchange(sockets->acceptingPaused, false)) {
            acceptNext();
        }
    }
}

void Listener::wait(std::chrono::milliseconds longest)
{
    // Whatever has something to write is among the writers.
    if (sockets->writers.empty()) {
        sockets->io.run_one_for(longest);
    }
}

void Listener::drain()
{
    const auto deadline = std::chrono::steady_clock::now() + kLongestDrain;
    while ((runHandlers() || std::ranges::any_of(sockets->connections, &Connection::awaitsMessage))
           && std::chrono::steady_clock::now() < deadline) {
    }
    poll();
}

bool Listener::hasTrafficInFlight() const
{
    return std::ranges::any_of(sockets->connections, &Connection::awaitsDelivery);
}

void Listener::setCut(bool cut)
{
    sockets->cut = cut;
    if (cut) {
        std::ranges::for_each(sockets->connections, &Connection::end);
    }
}

void Listener::acceptNext()
{
    sockets->acceptor.async_accept([this](error_code error, tcp::socket socket) {
        if (error == asio::error::operation_aborted) {
            return;
        }
        if (error) {
            sockets->backOff.expires_after(kAcceptBackOff);
            sockets->backOff.async_wait([this](error_code waited) {
                if (!waited) {
                    acceptNext();
                }
            });
            return;
        }
        if (sockets->cut) {
            acceptNext();
            return;
        }
        // A new socket takes the lowest free number: none below it is free, and the server opens its other files
        // before it accepts, or closes them again, so those above it are.
        const int freeDescriptors = sockets->descriptorLimit - 1 - socket.native_handle();
        auto connection = std::make_shared<Connection>(std::move(socket), *sockets);
        sockets->nextStaleCheck = std::min(sockets->nextStaleCheck, connection->staleAfter());
        sockets->connections.emplace_back(std::move(connection))->readRequest();
        if (freeDescriptors > kSpareDescriptors) {
            acceptNext();
        } else {
            // The clients wait in the kernel's queue meanwhile.
            sockets->acceptingPaused = true;
        }
    });
}

void Listener::endStale()
{
    const engine::Clock::Seconds now = engine::clock().now();
    if (now < sockets->nextStaleCheck) {
        return;
    }
    // A connection is heard from later and later, never earlier, so none is stale before the next check.
    engine::Clock::Seconds next = engine::Clock::Seconds::max();
    for (const auto& connection : sockets->connections) {
        if (connection->isStale(now)) {
            connection->end();
        } else if (!connection->hasEnded()) {
            next = std::min(next, connection->staleAfter());
        }
    }
    sockets->nextStaleCheck = next;
}

bool Listener::runHandlers()
{
    int steps = 0;
    while (steps < kMostStepsPerPoll && sockets->io.poll_one() != 0) {
        ++steps;
    }
    return steps > 0;
}

} // namespace tavrun::server
