#include "Engine/Net/WebSocket.h"

#include "Engine/Net/Loopback.h"
#include "Engine/Net/Url.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <fcntl.h>
#include <fmt/core.h>

#include <deque>
#include <optional>
#include <utility>

namespace engine {

namespace {

namespace asio = boost::asio;
namespace websocket = boost::beast::websocket;
using asio::ip::tcp;
using boost::system::error_code;

constexpr std::uint16_t kDefaultPort = 80;

/// Bounds one poll, so that a peer that floods the line cannot hold up the frame.
constexpr int kMostStepsPerPoll = 256;

} // namespace

/// The socket's working half. Its completion handlers only queue events, and the delegate hears of them once Asio has
/// returned: that is what lets the delegate destroy the socket.
class WebSocket::Connection {
public:
    struct Event {
        enum class Kind { Opened, Message, Failed, Closed };

        Kind kind;
        std::string data;
        Error error{};
    };

    bool start(std::string_view address)
    {
        const std::optional<Url> parsed = Url::parse(address);
        if (!parsed || parsed->scheme != "ws") {
            finish(Error::ConnectionFailed);
            return false;
        }
        url = *parsed;
        deadline = clock().now() + kTimeout;
        stream.read_message_max(kMessageSizeLimit);
        stream.auto_fragment(false);
        resolve();
        return true;
    }

    void send(std::string text)
    {
        if (isOpen()) {
            countSent();
            outbox.push_back(std::move(text));
            writeNext();
            flush();
        }
    }

    void close()
    {
        if (isOpen()) {
            state = State::Closing;
            deadline = clock().now() + kTimeout;
            countSent();
            writeNext();
        } else if (state != State::Closing) {
            finish();
        }
    }

    void advance()
    {
        for (int steps = 0; steps < kMostStepsPerPoll && step(); ++steps) {
        }
        if (!isOpen() && clock().now() >= deadline) {
            finish(Error::TimedOut);
        }
    }

    /// Writes what it can without waiting, and hangs up.
    void abandon()
    {
        close();
        flush();
        finish();
        events.clear();
    }

    [[nodiscard]] bool isOpen() const { return state == State::Open; }

    [[nodiscard]] bool isInFlight() const
    {
        if (!events.empty()) {
            return true;
        }
        switch (state) {
        case State::Connecting:
            // A loopback connection is made or refused at once, whoever listens.
            return url.isLoopback();
        case State::Handshaking:
            return loopbackEnd && AnsweredPort::contains(port());
        default:
            return loopbackEnd && loopbackEnd->awaitsDelivery();
        }
    }

    std::deque<Event> events;

private:
    enum class State { Connecting, Handshaking, Open, Closing, Closed };

    [[nodiscard]] std::uint16_t port() const { return url.port.value_or(kDefaultPort); }

    /// Runs one handler that is ready; false when there is none.
    bool step() { return state != State::Closed && io.poll_one() != 0; }

    /// Hands the outbox to the system now, so that a message does not depend on there being another frame.
    void flush()
    {
        for (int steps = 0; steps < kMostStepsPerPoll && !outbox.empty() && step(); ++steps) {
        }
    }

    void resolve()
    {
        // Asio's resolver runs on a thread of its own, which a numeric address does not need.
        error_code notNumeric;
        const asio::ip::address address = asio::ip::make_address(url.host, notNumeric);
        if (!notNumeric) {
            candidates.emplace_back(address, port());
            connectToNext();
            return;
        }
        resolver.async_resolve(url.host, std::to_string(port()), [this](error_code, const auto& results) {
            candidates.assign(results.begin(), results.end());
            connectToNext();
        });
    }

    void connectToNext()
    {
        if (candidates.empty()) {
            finish(Error::ConnectionFailed);
            return;
        }
        hangUp();
        stream.next_layer().async_connect(candidates.front(), [this](error_code error) {
            candidates.pop_front();
            error ? connectToNext() : shakeHands();
        });
    }

    void shakeHands()
    {
        state = State::Handshaking;
        error_code ignored;
        stream.next_layer().set_option(tcp::no_delay(true), ignored);
        // A program that the app starts must not keep the line open.
        fcntl(stream.next_layer().native_handle(), F_SETFD, FD_CLOEXEC);
        if (url.isLoopback()) {
            loopbackEnd.emplace(stream.next_layer().local_endpoint(ignored).port(), port());
        }
        const bool isIpV6 = url.host.find(':') != std::string::npos;
        const std::string host = fmt::format("{}:{}", isIpV6 ? '[' + url.host + ']' : url.host, port());
        stream.async_handshake(host, url.target, [this](error_code error) {
            if (error) {
                finish(Error::ConnectionFailed);
                return;
            }
            state = State::Open;
            events.push_back({Event::Kind::Opened});
            readNext();
        });
    }

    /// The read that is always under way is also the one to notice the end of the connection, whatever its cause.
    void readNext()
    {
        stream.async_read(incoming, [this](error_code error, std::size_t size) {
            if (error == websocket::error::closed || (error && state == State::Closing)) {
                finish();
            } else if (error) {
                finish(error == websocket::error::message_too_big ? Error::MessageTooLarge : Error::ConnectionLost);
            } else {
                const auto* bytes = static_cast<const char*>(incoming.data().data());
                events.push_back({Event::Kind::Message, std::string(bytes, bytes + size)});
                incoming.clear();
                if (loopbackEnd) {
                    loopbackEnd->countReceived();
                }
                readNext();
            }
        });
    }

    void writeNext()
    {
        if (writing || (outbox.empty() && state != State::Closing)) {
            return;
        }
        writing = true;
        if (outbox.empty()) {
            stream.async_close(websocket::close_code::normal, [this](error_code) { finish(); });
            return;
        }
        stream.async_write(asio::buffer(outbox.front()), [this](error_code error, std::size_t) {
            outbox.pop_front();
            if (!error) {
                writing = false;
                writeNext();
            }
        });
    }

    void countSent()
    {
        if (loopbackEnd) {
            loopbackEnd->countSent();
        }
    }

    void hangUp()
    {
        error_code ignored;
        stream.next_layer().close(ignored);
        loopbackEnd.reset();
    }

    /// No handler runs after this, since `step` leaves a closed connection alone.
    void finish(std::optional<Error> error = std::nullopt)
    {
        if (std::exchange(state, State::Closed) == State::Closed) {
            return;
        }
        hangUp();
        if (error) {
            events.push_back({.kind = Event::Kind::Failed, .error = *error});
        }
        events.push_back({Event::Kind::Closed});
    }

    asio::io_context io{1};
    tcp::resolver resolver{io};
    websocket::stream<tcp::socket, /*deflateSupported=*/false> stream{io};
    Url url;
    std::deque<tcp::endpoint> candidates;
    State state = State::Connecting;
    Clock::Seconds deadline{};
    std::optional<LoopbackEnd> loopbackEnd;
    boost::beast::flat_buffer incoming;
    std::deque<std::string> outbox;
    bool writing = false;
};

WebSocket::WebSocket() = default;

WebSocket::~WebSocket()
{
    if (connection) {
        connection->abandon();
    }
}

bool WebSocket::open(Delegate& listener, std::string_view url)
{
    if (connection) {
        connection->abandon();
    }
    delegate = &listener;
    connection = std::make_shared<Connection>();
    return connection->start(url);
}

void WebSocket::send(std::string text)
{
    if (connection) {
        connection->send(std::move(text));
    }
}

void WebSocket::close()
{
    if (connection) {
        connection->close();
    }
}

bool WebSocket::isOpen() const
{
    return connection && connection->isOpen();
}

void WebSocket::poll()
{
    if (!connection) {
        return;
    }
    // A callback that destroys the socket empties the queue, and so ends the loop.
    const std::shared_ptr<Connection> held = connection;
    held->advance();
    for (std::size_t due = held->events.size(); due > 0 && !held->events.empty(); --due) {
        const Connection::Event event = std::move(held->events.front());
        held->events.pop_front();
        switch (event.kind) {
        case Connection::Event::Kind::Opened:
            delegate->onOpen(*this);
            break;
        case Connection::Event::Kind::Message:
            delegate->onMessage(*this, event.data);
            break;
        case Connection::Event::Kind::Failed:
            delegate->onError(*this, event.error);
            break;
        case Connection::Event::Kind::Closed:
            delegate->onClose(*this);
            break;
        }
    }
}

bool WebSocket::hasTrafficInFlight() const
{
    return connection && connection->isInFlight();
}

} // namespace engine
