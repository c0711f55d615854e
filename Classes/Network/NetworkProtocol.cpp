/*
 * Passes a transport's events to its delegate, together with the transport itself, and drops them
 * once `closed` is set. The delegate must be set before the first event.
 */
#include "Network/NetworkProtocol.h"

namespace tavrun {

void NetworkProtocol::onOpen()
{
    if (!closed) {
        delegate->onOpen(this);
    }
}

void NetworkProtocol::onMessage(std::string_view message)
{
    if (!closed) {
        delegate->onMessage(this, message);
    }
}

void NetworkProtocol::onClose()
{
    if (!closed) {
        delegate->onClose(this);
    }
}

void NetworkProtocol::onError(std::string_view error)
{
    if (!closed) {
        delegate->onError(this, error);
    }
}

} // namespace tavrun
