#pragma once

#include "Engine/Core/Ref.h"

#include <string>
#include <string_view>

namespace tavrun {

/// A pipe that carries whole text messages, good for one connection. Once it is closed, from either end, it sends
/// nothing and never calls its delegate again.
class NetworkProtocol : public engine::RefCounted {
public:
    /// Each call names its transport, since a delegate may have several. It may let go of that transport in the call.
    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void onOpen(NetworkProtocol* /*protocol*/) {}
        virtual void onMessage(NetworkProtocol* /*protocol*/, std::string_view /*message*/) {}
        /// Only when the other end has closed.
        virtual void onClose(NetworkProtocol* /*protocol*/) {}
        virtual void onError(NetworkProtocol* /*protocol*/, std::string_view /*error*/) {}
    };

    /// Starts connecting; the outcome is reported on a later frame. The delegate must last until the transport closes.
    virtual bool initialize(Delegate& listener, std::string_view url) = 0;
    virtual void close() = 0;
    /// A failure is silent.
    virtual void send(std::string_view message) = 0;
    [[nodiscard]] virtual std::string getRemoteEndpoint() const = 0;

protected:
    /// These tell the delegate, unless the transport is closed.
    void onOpen();
    void onMessage(std::string_view message);
    void onClose();
    void onError(std::string_view error);

    Delegate* delegate = nullptr;
    bool closed = false;
};

} // namespace tavrun
