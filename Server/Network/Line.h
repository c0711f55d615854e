#pragma once

#include "Engine/Core/Clock.h"
#include "Server/Network/Message.h"

#include <string>
#include <string_view>

namespace tavrun::server {

/// One client's connection, as the protocol sees it. None of its calls reports back from inside itself.
class Line {
public:
    virtual ~Line() = default;

    virtual void send(std::string frame) = 0;
    /// The frame `Message::toFrame(route, type, payloadJson, sequence)`. A line that frames its messages itself writes
    /// it straight where it goes, with no frame of its own in between.
    virtual void sendMessage(std::string_view route, std::string_view type, std::string_view payloadJson, int sequence)
    {
        send(Message::toFrame(route, type, payloadJson, sequence));
    }
    /// A frame that need not go at once, such as a heartbeat: it goes with the next frame sent, so that the two take
    /// one write, or on its own once it has waited `longest`. Where writing costs nothing, it goes now.
    virtual void sendWithin(std::string_view frame, engine::Clock::Seconds /*longest*/) { send(std::string(frame)); }
    /// Closes behind the frames already sent.
    virtual void close() = 0;
};

} // namespace tavrun::server
