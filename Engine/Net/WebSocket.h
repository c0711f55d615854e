#pragma once

#include "Engine/Core/Clock.h"
#include "Engine/Core/Pollable.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// The client's end of one plain ("ws") websocket connection.
///
/// The delegate is called from the frame loop, never from inside a call to the socket: `onOpen`, then the messages,
/// and last, exactly once, `onClose`. A failure is reported by `onError` just before that. The socket may be destroyed
/// from any of these calls; nothing is reported afterwards.
class WebSocket final : public Pollable {
public:
    enum class Error { TimedOut, ConnectionFailed, ConnectionLost, MessageTooLarge };

    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void onOpen(WebSocket& socket) = 0;
        /// A whole message, text or binary.
        virtual void onMessage(WebSocket& socket, std::string_view data) = 0;
        virtual void onClose(WebSocket& socket) = 0;
        virtual void onError(WebSocket& socket, Error error) = 0;
    };

    /// How long connecting, and closing, may take.
    static constexpr Clock::Seconds kTimeout{20};
    /// A larger incoming message ends the connection.
    static constexpr std::size_t kMessageSizeLimit = std::size_t{1} << 20;

    WebSocket();
    /// Hangs up at once. Messages already sent still arrive, as far as the system has taken them.
    ~WebSocket() override;

    /// Starts connecting to ws://host[:port]/path. False when the address is not of that form; the delegate then hears
    /// of a failed connection as well. The delegate must outlive the socket, or at least its `onClose`.
    bool open(Delegate& delegate, std::string_view url);

    /// Sends one text frame. It is dropped unless the connection is open.
    void send(std::string text);

    /// Starts closing, behind the messages already sent.
    void close();

    [[nodiscard]] bool isOpen() const;

    void poll() override;
    [[nodiscard]] bool hasTrafficInFlight() const override;

private:
    class Connection;

    Delegate* delegate = nullptr;
    std::shared_ptr<Connection> connection;
};

} // namespace engine
