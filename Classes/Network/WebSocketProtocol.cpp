#include "Network/WebSocketProtocol.h"

#include "Engine/Storage/Base64.h"

namespace tavrun {

bool WebSocketProtocol::initialize(NetworkProtocol::Delegate& listener, std::string_view url)
{
    delegate = &listener;
    return !closed && socket->open(*this, url);
}

void WebSocketProtocol::close()
{
    if (!closed) {
        closed = true;
        socket->close();
    }
}

void WebSocketProtocol::send(std::string_view message)
{
    if (!closed) {
        socket->send(engine::encodeBase64(message));
    }
}

// The delegate may let go of us in any of these reports, so each holds on until it is over.

void WebSocketProtocol::onOpen(engine::WebSocket& /*source*/)
{
    const engine::Ref<NetworkProtocol> held = this;
    NetworkProtocol::onOpen();
}

void WebSocketProtocol::onMessage(engine::WebSocket& /*source*/, std::string_view data)
{
    const engine::Ref<NetworkProtocol> held = this;
    NetworkProtocol::onMessage(engine::decodeBase64(data).value_or(""));
}

void WebSocketProtocol::onClose(engine::WebSocket& /*source*/)
{
    const engine::Ref<NetworkProtocol> held = this;
    NetworkProtocol::onClose();
    closed = true;
    socket.reset();
}

void WebSocketProtocol::onError(engine::WebSocket& /*source*/, engine::WebSocket::Error error)
{
    const engine::Ref<NetworkProtocol> held = this;
    NetworkProtocol::onError(std::to_string(static_cast<int>(error)));
}

} // namespace tavrun
