#pragma once

#include "Engine/Net/WebSocket.h"
#include "Network/NetworkProtocol.h"

#include <memory>

namespace tavrun {

/// The transport over a websocket: each message is one text frame of base64. A frame that is not base64 is delivered
/// as an empty message.
class WebSocketProtocol final : public NetworkProtocol, private engine::WebSocket::Delegate {
public:
    ~WebSocketProtocol() override { close(); }

    bool initialize(NetworkProtocol::Delegate& listener, std::string_view url) override;
    void close() override;
    void send(std::string_view message) override;
    [[nodiscard]] std::string getRemoteEndpoint() const override { return {}; }

private:
    void onOpen(engine::WebSocket& source) override;
    void onMessage(engine::WebSocket& source, std::string_view data) override;
    void onClose(engine::WebSocket& source) override;
    void onError(engine::WebSocket& source, engine::WebSocket::Error error) override;

    /// Null once it has closed.
    std::unique_ptr<engine::WebSocket> socket = std::make_unique<engine::WebSocket>();
};

} // namespace tavrun
