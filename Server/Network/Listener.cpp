#include "Server/Network/Listener.h"

#include "Engine/Core/Clock.h"
#include "Engine/Net/Loopback.h"
#include "Engine/Storage/Base64.h"
#include "Server/Controllers/Router.h"
#include "Server/Network/Message.h"
#include "Server/Network/WebSocketFrames.h"
#include "Server/Storage/Configuration.h"
#include "Server/Storage/Portraits.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <functional>
#include <limits>
#include <queue>
#include <utility>
#include <vector>

namespace tavrun::server {

namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using asio::ip::tcp;
using boost::system::error_code;
using CloseCode = FrameReader::CloseCode;

/// Bounds one poll, so that a client that floods the line cannot hold up the game's frame: so many handlers of the
/// HTTP side, so many sockets that are ready, and so much read from each.
constexpr int kMostStepsPerPoll = 256;
constexpr int kMostReadyPerPoll = 64;
constexpr std::size_t kLongestRead = std::size_t{16} << 10;
/// A client that leaves this much unread is given up: it would pin the server's memory.
constexpr std::size_t kLongestOutbox = std::size_t{4} << 20;
constexpr std::chrono::seconds kLongestDrain{1};
constexpr std::size_t kNonceSize = 16;
constexpr std::string_view kWebSocketVersion = "13";
/// A handshake, or an HTTP request, that takes longer holds a descriptor for nothing.
constexpr engine::Clock::Seconds kLongestHandshake{10};
/// Four heartbeats without a word: the game answers each of them.
constexpr engine::Clock::Seconds kLongestSilence{20};
/// When accepting fails, as when the system runs out of descriptors, the next try waits this long rather than spin.
constexpr std::chrono::milliseconds kAcceptBackOff{100};

/// The acceptor and the sockets before their upgrade are served by the io context's handlers; the listener's own set
/// only wakes it for them, on every change, and leaves the rest to the context.
constexpr std::uint32_t kServedByHandlers = EPOLLIN | EPOLLOUT | EPOLLRDHUP | EPOLLET;
/// A websocket is read and written by the listener itself. Its set reports a socket as long as it has something to
/// read, so one read a wake-up does, however much has come.
constexpr std::uint32_t kReadable = EPOLLIN;
constexpr std::uint32_t kReadableOrWritable = EPOLLIN | EPOLLOUT;

/// A program that this process starts must not keep the socket open.
void keepFromChildren(int descriptor)
{
    fcntl(descriptor, F_SETFD, FD_CLOEXEC);
}

/// The lowest free number is the count of those in use, as the process opens its files one after another.
int descriptorsInUse()
{
    const int probe = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (probe >= 0) {
        ::close(probe);
    }
    return std::max(probe, 0);
}

int descriptorLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    return static_cast<int>(std::min<rlim_t>(limit.rlim_cur, std::numeric_limits<int>::max()));
}

bool isTransient(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

} // namespace

struct Listener::Sockets {
    Sockets(Router& router, const Configuration& configuration) : router(router), configuration(configuration) {}
    ~Sockets() { close(readiness); }
    Sockets(const Sockets&) = delete;
    Sockets& operator=(const Sockets&) = delete;

    void watch(int descriptor, std::uint32_t events, Connection* connection, int change) const
    {
        epoll_event interest{.events = events, .data = {.ptr = connection}};
        epoll_ctl(readiness, change, descriptor, &interest);
    }
    /// Reads the request of a socket that has just come.
    void serve(tcp::socket socket);
    /// Ends the oldest connection that has not yet said what it wants, other than the newest. False if there is none.
    bool makeRoom();

    Router& router;
    const Configuration& configuration;
    const Portraits portraits;
    asio::io_context io{1};
    /// While accepting is paused, nothing may be pending: a context out of work would stop for good.
    asio::executor_work_guard<asio::io_context::executor_type> keepsRunning = asio::make_work_guard(io);
    tcp::acceptor acceptor{io};
    /// What the listener sleeps on: every socket of its own, and those of the io context, which it then polls.
    int readiness = epoll_create1(EPOLL_CLOEXEC);
    std::array<epoll_event, kMostReadyPerPoll> ready{};
    /// What a wait found, for the poll that follows it.
    int readyCount = 0;
    bool isReadyKnown = false;
    /// Something of the io context's may be ready to run.
    bool handlersDue = true;
    /// Every websocket reads into these bytes, and keeps only what is left of a frame that has not wholly come.
    std::vector<char> received = std::vector<char>(kLongestRead);
    std::optional<std::chrono::steady_clock::time_point> acceptRetry;
    std::vector<std::shared_ptr<Connection>> connections;
    // A poll comes with every message, and there may be hundreds of connections: it visits only those that have
    // something to write, sweeps for the ended only when one has ended, and for the stale only when one may be.
    std::vector<std::shared_ptr<Connection>> writers;
    /// The writers that a poll is visiting, kept so that no poll allocates the list.
    std::vector<std::shared_ptr<Connection>> flushing;
    /// When the frames held back for the next write are due, the soonest first. A hold whose frames went with a write
    /// before it was due is let go when it comes up.
    using Hold = std::pair<engine::Clock::Seconds, std::shared_ptr<Connection>>;
    std::priority_queue<Hold, std::vector<Hold>, std::greater<>> holds;
    bool someEnded = false;
    engine::Clock::Seconds nextStaleCheck{};
    bool cut = false;
    int descriptorLimit = 0;
    /// Those that the process held before it accepted anything.
    int descriptorsBefore = 0;
    /// The connections that hold a descriptor: they hold it until they end.
    int openConnections = 0;
    /// Until a connection ends: the next one would leave too few descriptors.
    bool acceptingPaused = false;
};

/// One accepted socket: an HTTP request, which is either answered or becomes a websocket. Until then its handlers keep
/// it alive; a websocket is the listener's own to read and write, and lives in its list of connections.
class Listener::Connection final : public Line, public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket accepted, Sockets& sockets)
        : sockets(sockets), socket(std::move(accepted)), lastHeard(engine::clock().now())
    {
        sockets.watch(socket.native_handle(), kServedByHandlers, nullptr, EPOLL_CTL_ADD);
    }

    ~Connection() override
    {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void readRequest()
    {
        // Nothing served here takes a body, and the HTTP library's reader of chunks stops the process on some
        // segmentations of a hostile one: a request that announces a body ends from its header, as it would have.
        http::async_read_header(socket, incoming, requestReader, unlessFailed([this] {
                                    if (requestReader.chunked() || requestReader.content_length().value_or(0) > 0) {
                                        end();
                                        return;
                                    }
                                    hasRequest = true;
                                    request = requestReader.release();
                                    if (!websocket::is_upgrade(request) || request.target() != "/ws") {
                                        serveObject();
                                    } else if (!isSoundHandshake(request)) {
                                        refuse(http::status::bad_request);
                                    } else if (const auto version = request[http::field::sec_websocket_version];
                                               std::string_view(version.data(), version.size()) != kWebSocketVersion) {
                                        response.set(http::field::sec_websocket_version, kWebSocketVersion);
                                        refuse(http::status::upgrade_required);
                                    } else {
                                        upgrade();
                                    }
                                }));
    }

    void send(std::string frame) override { sendText(frame); }

    void sendMessage(std::string_view route, std::string_view type, std::string_view payloadJson, int sequence) override
    {
        addFrame([&] { frames::appendBase64Text(outbox, Message::envelopeText(route, type, payloadJson, sequence)); });
    }

    void sendWithin(std::string_view frame, engine::Clock::Seconds longest) override
    {
        if (closing || ended) {
            return;
        }
        // A write that is due anyway takes it along.
        if (queued) {
            sendText(frame);
            return;
        }
        const engine::Clock::Seconds due = engine::clock().now() + longest;
        if (heldFrames == 0 || due < heldUntil) {
            heldUntil = due;
            sockets.holds.emplace(due, shared_from_this());
        }
        frames::append(held, frames::Opcode::Text, frame);
        ++heldFrames;
    }

    /// Writes what it holds if that is due by `now`.
    void releaseIfDue(engine::Clock::Seconds now)
    {
        if (heldFrames > 0 && (now >= heldUntil || closing || ended)) {
            releaseHeld();
        }
    }

    void close() override
    {
        if (!ended && !closing) {
            releaseHeld();
            closing = true;
            frames::appendClose(outbox, CloseCode::Normal);
            loopbackEnd->countSent();
            queueWrite();
        }
    }

    /// Off the listener's list of writers.
    void unqueue() { queued = false; }

    /// Hands the system all that is still to go in one write; what it cannot take yet waits until the socket drains.
    /// The listener calls it once the reading is done: a failed write ends the reading too, and would lose the last
    /// messages of a client that has said them and gone.
    void flush()
    {
        if (ended || awaitsDrain) {
            return;
        }
        if (!outbox.empty()) {
            const ssize_t written = ::send(descriptor, outbox.data(), outbox.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (written < 0 && !isTransient(errno)) {
                end();
                return;
            }
            outbox.erase(0, static_cast<std::size_t>(std::max<ssize_t>(written, 0)));
        }
        if (!outbox.empty()) {
            awaitsDrain = true;
            sockets.watch(descriptor, kReadableOrWritable, this, EPOLL_CTL_MOD);
        } else if (endsWhenFlushed) {
            end();
        }
    }

    void onReady(std::uint32_t events)
    {
        if ((events & EPOLLOUT) != 0 && awaitsDrain) {
            awaitsDrain = false;
            sockets.watch(descriptor, kReadable, this, EPOLL_CTL_MOD);
            flush();
        }
        if ((events & (EPOLLIN | EPOLLHUP | EPOLLERR)) != 0 && !ended) {
            readSome();
        }
    }

    void end()
    {
        if (!std::exchange(ended, true)) {
            sockets.someEnded = true;
            --sockets.openConnections;
            sockets.router.forget(*this);
            if (descriptor >= 0) {
                ::close(std::exchange(descriptor, -1));
            } else {
                // Its handlers hear of it.
                error_code ignored;
                socket.close(ignored);
                sockets.handlersDue = true;
            }
            loopbackEnd.reset();
        }
    }

    [[nodiscard]] bool hasEnded() const { return ended; }
    /// Connected, and has not yet said what it wants.
    [[nodiscard]] bool isHalfOpen() const { return !ended && !hasRequest; }
    /// Still in its handshake, or silent, for too long.
    [[nodiscard]] bool isStale(engine::Clock::Seconds now) const { return now > staleAfter(); }
    [[nodiscard]] engine::Clock::Seconds staleAfter() const
    {
        return lastHeard + (descriptor >= 0 ? kLongestSilence : kLongestHandshake);
    }
    /// Checked on every poll that follows a send, whether or not anything else moves.
    [[nodiscard]] bool isOverflowing() const { return outbox.size() > kLongestOutbox; }
    [[nodiscard]] bool awaitsDelivery() const { return loopbackEnd && loopbackEnd->awaitsDelivery(); }
    /// Once the closing handshake has begun, no more messages can come.
    [[nodiscard]] bool awaitsMessage() const { return awaitsDelivery() && !closing; }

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

    void sendText(std::string_view frame)
    {
        addFrame([&] { frames::append(outbox, frames::Opcode::Text, frame); });
    }

    /// Behind the held frames, which go first.
    template <typename Append>
    void addFrame(const Append& append)
    {
        if (!closing && !ended) {
            releaseHeld();
            append();
            loopbackEnd->countSent();
            queueWrite();
        }
    }

    /// The held frames go ahead of the next one, in the order in which they were sent.
    void releaseHeld()
    {
        if (closing || ended) {
            // Nothing may follow a close.
            held.clear();
            heldFrames = 0;
        }
        if (heldFrames == 0) {
            return;
        }
        outbox.append(held);
        held.clear();
        for (; heldFrames > 0; --heldFrames) {
            loopbackEnd->countSent();
        }
        queueWrite();
    }

    void queueWrite()
    {
        if (!std::exchange(queued, true)) {
            sockets.writers.push_back(shared_from_this());
        }
    }

    /// A handshake names one host, and one key: the base64 of 16 random bytes.
    static bool isSoundHandshake(const http::request<http::empty_body>& handshake)
    {
        if (handshake.count(http::field::host) != 1 || handshake.count(http::field::sec_websocket_key) != 1) {
            return false;
        }
        const auto key = handshake[http::field::sec_websocket_key];
        const std::optional<std::string> nonce = engine::decodeBase64(std::string_view(key.data(), key.size()));
        return nonce && nonce->size() == kNonceSize;
    }

    void refuse(http::status status)
    {
        response.result(status);
        response.keep_alive(false);
        response.prepare_payload();
        http::async_write(socket, response, unlessFailed([this] { end(); }));
    }

    /// An archive of the object store, or a picture of the social network's.
    void serveObject()
    {
        const std::string_view path(request.target().data(), request.target().size());
        const bool isGet = request.method() == http::verb::get;
        std::optional<std::string> archive = isGet ? sockets.configuration.archiveAt(path) : std::nullopt;
        std::optional<std::string> picture = isGet && !archive ? sockets.portraits.pictureAt(path) : std::nullopt;
        response.result(archive || picture ? http::status::ok : http::status::not_found);
        if (archive || picture) {
            response.set(http::field::content_type, archive ? "application/zip" : "image/png");
            response.body() = std::move(archive ? *archive : *picture);
        }
        response.keep_alive(false);
        response.prepare_payload();
        http::async_write(socket, response, unlessFailed([this] { end(); }));
    }

    /// From here on the socket is the listener's: the handshake is answered in the first write, and what came in the
    /// same packet as the handshake is the first frames.
    void upgrade()
    {
        error_code failed;
        // An adopted socket that is no TCP one has no ports: they read as 0.
        const std::uint16_t localPort = socket.local_endpoint(failed).port();
        const std::uint16_t remotePort = socket.remote_endpoint(failed).port();
        const int released = failed ? -1 : socket.release(failed);
        if (failed || released < 0) {
            end();
            return;
        }
        descriptor = released;
        fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_NONBLOCK);
        sockets.watch(descriptor, kReadable, this, EPOLL_CTL_MOD);
        loopbackEnd.emplace(localPort, remotePort);
        lastHeard = engine::clock().now();

        const auto key = request[http::field::sec_websocket_key];
        outbox = fmt::format("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                             "Sec-WebSocket-Accept: {}\r\n\r\n",
                             frames::acceptKey(std::string_view(key.data(), key.size())));
        queueWrite();
        const auto* first = static_cast<const char*>(incoming.data().data());
        leftOver.assign(first, first + incoming.size());
        incoming = {};
        std::span<char> bytes(leftOver);
        hear(bytes);
        keep(bytes);
    }

    /// One read a wake-up: the socket is reported again while anything is left in it.
    void readSome()
    {
        std::vector<char>& chunk = sockets.received;
        const ssize_t count = ::recv(descriptor, chunk.data(), chunk.size(), MSG_DONTWAIT);
        if (count == 0 || (count < 0 && !isTransient(errno))) {
            end();
            return;
        }
        if (count < 0) {
            return;
        }
        const auto size = static_cast<std::size_t>(count);
        if (leftOver.empty()) {
            // The usual case: whole frames, read where they arrived.
            std::span<char> bytes(chunk.data(), size);
            hear(bytes);
            keep(bytes);
        } else {
            leftOver.insert(leftOver.end(), chunk.data(), chunk.data() + size);
            std::span<char> bytes(leftOver);
            hear(bytes);
            keep(bytes);
        }
    }

    /// What has not yet made a whole frame, which may lie in the shared chunk or in `leftOver` itself.
    void keep(std::span<const char> rest)
    {
        // Nothing more is read once the connection closes for what the client sent.
        if (rest.empty() || ended || endsWhenFlushed) {
            leftOver.clear();
        } else if (rest.data() >= leftOver.data() && rest.data() < leftOver.data() + leftOver.size()) {
            leftOver.erase(leftOver.begin(), leftOver.begin() + (rest.data() - leftOver.data()));
        } else {
            leftOver.assign(rest.begin(), rest.end());
        }
    }

    void hear(std::span<char>& bytes)
    {
        bool heardMessage = false;
        while (!ended) {
            const std::optional<FrameReader::Heard> heard = reader.next(bytes);
            if (!heard) {
                break;
            }
            using Kind = FrameReader::Heard::Kind;
            if (heard->kind == Kind::Message) {
                loopbackEnd->countReceived();
                heardMessage = true;
                if (!closing) {
                    sockets.router.receive(*this, heard->payload);
                }
            } else if (heard->kind == Kind::Ping) {
                frames::append(outbox, frames::Opcode::Pong, heard->payload);
                queueWrite();
            } else if (heard->kind == Kind::Close && closing) {
                // The answer to the server's own close, or a close of the client's that crossed it.
                endsWhenFlushed = true;
                queueWrite();
            } else {
                // The client closes, and hears its own code back, or it broke the rules and hears which.
                closing = true;
                if (heard->kind == Kind::Close) {
                    frames::append(outbox, frames::Opcode::Close, heard->payload.substr(0, 2));
                } else {
                    frames::appendClose(outbox, heard->code);
                }
                endsWhenFlushed = true;
                queueWrite();
            }
        }
        if (heardMessage) {
            lastHeard = engine::clock().now();
        }
    }

    Sockets& sockets;
    /// Until the upgrade; then `descriptor` is the socket.
    tcp::socket socket;
    int descriptor = -1;
    boost::beast::flat_buffer incoming;
    http::request_parser<http::empty_body> requestReader;
    http::request<http::empty_body> request;
    http::response<http::string_body> response;
    FrameReader reader{kMessageSizeLimit};
    std::vector<char> leftOver;
    /// The frames for the client, as they will be written.
    std::string outbox;
    /// Frames that wait for the next write until `heldUntil`. They count as sent only once they are in the outbox, so
    /// that nobody waits for their delivery meanwhile.
    std::string held;
    int heldFrames = 0;
    engine::Clock::Seconds heldUntil{};
    /// There from the upgrade to the end, which is as long as the router knows the line.
    std::optional<engine::LoopbackEnd> loopbackEnd;
    engine::Clock::Seconds lastHeard;
    bool awaitsDrain = false;
    bool closing = false;
    bool endsWhenFlushed = false;
    bool ended = false;
    bool queued = false;
    bool hasRequest = false;
};

bool Listener::Sockets::makeRoom()
{
    // The newest is the one that needs the room.
    const auto newest = connections.end() - 1;
    const auto oldest = std::find_if(connections.begin(), newest, std::mem_fn(&Connection::isHalfOpen));
    if (oldest == newest) {
        return false;
    }
    (*oldest)->end();
    return true;
}

void Listener::Sockets::serve(tcp::socket socket)
{
    ++openConnections;
    auto connection = std::make_shared<Connection>(std::move(socket), *this);
    nextStaleCheck = std::min(nextStaleCheck, connection->staleAfter());
    connections.emplace_back(std::move(connection))->readRequest();
}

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
    if (sockets->readiness < 0) {
        return "no set of sockets to wait on";
    }
    if (acceptor.open(tcp::v4(), error) || acceptor.set_option(tcp::acceptor::reuse_address(true), error)
        || acceptor.bind({asio::ip::address_v4::loopback(), port}, error)
        || acceptor.listen(tcp::acceptor::max_listen_connections, error)) {
        return error.message();
    }
    keepFromChildren(acceptor.native_handle());
    sockets->watch(acceptor.native_handle(), kServedByHandlers, nullptr, EPOLL_CTL_ADD);
    sockets->descriptorLimit = descriptorLimit();
    sockets->descriptorsBefore = descriptorsInUse();
    acceptNext();
    return std::nullopt;
}

std::uint16_t Listener::port() const
{
    error_code ignored;
    return sockets->acceptor.local_endpoint(ignored).port();
}

void Listener::adopt(int descriptor)
{
    tcp::socket socket(sockets->io);
    error_code failed;
    // While cut, it is dropped as one from the port would be.
    if (sockets->cut || socket.assign(tcp::v4(), descriptor, failed)) {
        ::close(descriptor);
        return;
    }
    sockets->serve(std::move(socket));
    sockets->handlersDue = true;
}

void Listener::poll()
{
    hearReady();
    runHandlers();
    if (sockets->acceptRetry && std::chrono::steady_clock::now() >= *sockets->acceptRetry) {
        sockets->acceptRetry.reset();
        acceptNext();
    }
    endStale();
    releaseDueHolds();
    write();
}

void Listener::write()
{
    std::vector<std::shared_ptr<Connection>>& flushing = sockets->flushing;
    flushing.swap(sockets->writers);
    for (const auto& connection : flushing) {
        connection->unqueue();
        if (connection->isOverflowing()) {
            connection->end();
        } else {
            connection->flush();
        }
    }
    flushing.clear();
    runHandlers();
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
    if (!sockets->writers.empty() || sockets->isReadyKnown || sockets->handlersDue) {
        return;
    }
    if (sockets->acceptRetry) {
        longest = std::min(
            longest,
            std::chrono::ceil<std::chrono::milliseconds>(*sockets->acceptRetry - std::chrono::steady_clock::now()));
    }
    const int count = epoll_wait(sockets->readiness, sockets->ready.data(), static_cast<int>(sockets->ready.size()),
                                 static_cast<int>(std::max<std::int64_t>(longest.count(), 0)));
    sockets->readyCount = std::max(count, 0);
    sockets->isReadyKnown = true;
}

void Listener::drain()
{
    const auto deadline = std::chrono::steady_clock::now() + kLongestDrain;
    const auto busy = [this] {
        const bool heard = hearReady();
        const bool ran = runHandlers();
        return heard || ran || std::ranges::any_of(sockets->connections, &Connection::awaitsMessage);
    };
    while (busy() && std::chrono::steady_clock::now() < deadline) {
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
    sockets->handlersDue = true;
    sockets->acceptor.async_accept([this](error_code error, tcp::socket socket) {
        if (error == asio::error::operation_aborted) {
            return;
        }
        if (error) {
            sockets->acceptRetry = std::chrono::steady_clock::now() + kAcceptBackOff;
            return;
        }
        if (sockets->cut) {
            acceptNext();
            return;
        }
        error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        keepFromChildren(socket.native_handle());
        // A new socket takes the lowest free number: none below it is free, and the server opens its other files
        // before it accepts, or closes them again. Those above it are free but for the connections that came while a
        // lower one was still open, which their count tells.
        const int freeDescriptors =
            std::min(sockets->descriptorLimit - 1 - socket.native_handle(),
                     sockets->descriptorLimit - sockets->descriptorsBefore - sockets->openConnections - 1);
        sockets->serve(std::move(socket));
        // Clients that connect and say nothing would otherwise hold up every other one until their time runs out.
        if (freeDescriptors > kSpareDescriptors || sockets->makeRoom()) {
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

void Listener::releaseDueHolds()
{
    auto& holds = sockets->holds;
    if (holds.empty()) {
        return;
    }
    const engine::Clock::Seconds now = engine::clock().now();
    while (!holds.empty() && holds.top().first <= now) {
        holds.top().second->releaseIfDue(now);
        holds.pop();
    }
}

bool Listener::hearReady()
{
    if (!std::exchange(sockets->isReadyKnown, false)) {
        const int count =
            epoll_wait(sockets->readiness, sockets->ready.data(), static_cast<int>(sockets->ready.size()), 0);
        sockets->readyCount = std::max(count, 0);
    }
    const int count = std::exchange(sockets->readyCount, 0);
    // A connection that ends on the way stays in the list until the poll's sweep, so every pointer here is good.
    for (const epoll_event& event : std::span(sockets->ready).first(static_cast<std::size_t>(count))) {
        auto* connection = static_cast<Connection*>(event.data.ptr);
        if (connection == nullptr) {
            sockets->handlersDue = true;
        } else if (!connection->hasEnded()) {
            connection->onReady(event.events);
        }
    }
    return count > 0;
}

bool Listener::runHandlers()
{
    if (!std::exchange(sockets->handlersDue, false)) {
        return false;
    }
    int steps = 0;
    while (steps < kMostStepsPerPoll && sockets->io.poll_one() != 0) {
        ++steps;
    }
    sockets->handlersDue = steps == kMostStepsPerPoll;
    return steps > 0;
}

} // namespace tavrun::server
