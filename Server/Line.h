#pragma once

#include "Engine/Core/Clock.h"

#include <string>
#include <utility>

namespace tavrun::server {

/// One client's connection, as the protocol sees it. None of its calls reports back from inside itself.
class Line {
public:
    virtual ~Line() = default;

    virtual void send(std::string frame) = 0;
    /// A frame that need not go at once, such as a heartbeat: it goes with the next frame sent, so that the two take
    /// one write, or on its own once it has waited `longest`. Where writing costs nothing, it goes now.
    virtual void sendWithin(std::string frame, engine::Clock::Seconds /*longest*/) { send(std::move(frame)); }
    /// Closes behind the frames already sent.
    virtual void close() = 0;
};

} // namespace tavrun::server
