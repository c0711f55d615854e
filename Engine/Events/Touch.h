#pragma once

#include "Engine/Core/Geometry.h"

#include <functional>

namespace engine {

/// The finger on the screen, in the stage's coordinates.
struct Touch {
    Vec2 location;
    /// Where it came down.
    Vec2 start;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// A node's interest in touches. It counts while the node is on stage, visible or not; nodes in front come first.
struct TouchListener {
    using Handler = std::function<void(const Touch&)>;

    /// With this set, the listener is offered each new touch and follows only those that it claims. Without it, the
    /// listener watches every touch that nobody swallows. Only a question: it may be asked of a touch that never
    /// comes, so what a claimed touch starts belongs in `began`.
    std::function<bool(const Touch&)> claims;
    /// Whether a claimed touch is kept from all that lies behind, and from the watchers.
    bool swallows = false;

    Handler began;
    Handler moved;
    Handler ended;
    Handler cancelled;
};

} // namespace engine
