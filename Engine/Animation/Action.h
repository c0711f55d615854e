#pragma once

#include "Engine/Core/Ref.h"

#include <algorithm>
#include <optional>

namespace engine {

class Node;

/// One running of an action on a node.
struct ActionRun {
    Node* node = nullptr;
    bool stopped = false;
    /// Counts the runner's passes, so that an action that runs on several nodes moves on once a pass.
    unsigned pass = 0;

    /// To be asked after calling out to the game, which may have stopped the action, or removed or destroyed the node.
    /// Once it answers true, the action returns without touching the node.
    [[nodiscard]] bool isInterrupted() const;
};

/// What a step of an action answers: nothing while the action runs on, and once it is over, the time that it did not
/// need. It is one number, less than zero for nothing, so that it comes back in a register: an optional comes back
/// through memory, which stalls each of the thousands of steps that a frame may take.
class Leftover {
public:
    /// The action runs on.
    constexpr Leftover(std::nullopt_t /*runsOn*/) {}
    /// The action is over, with that time to spare; less than none counts as none.
    constexpr Leftover(float seconds) : seconds(std::max(seconds, 0.0f)) {}

    [[nodiscard]] constexpr bool isOver() const { return seconds >= 0; }
    /// Of an action that is over.
    [[nodiscard]] constexpr float time() const { return seconds; }

private:
    float seconds = -1;
};

/// A change of a node over time. It keeps its progress, so it runs on one node at a time, but it can be run again.
class Action : public RefCounted {
public:
    /// Goes back to the beginning.
    virtual void start(Node& node) = 0;

    /// Moves on by `seconds`. Once the action is over, it answers the time that it did not need.
    virtual Leftover advance(const ActionRun& run, float seconds) = 0;

    /// The action no longer runs on that node: it was stopped, or it is over. The node may be on its way out, and is
    /// only to be compared.
    virtual void stop(const Node& /*node*/) {}
};

} // namespace engine
