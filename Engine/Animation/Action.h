#pragma once

#include "Engine/Core/Ref.h"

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

/// A change of a node over time. It keeps its progress, so it runs on one node at a time, but it can be run again.
class Action : public RefCounted {
public:
    /// Goes back to the beginning.
    virtual void start(Node& node) = 0;

    /// Moves on by `seconds`. Once the action is over, it answers the time that it did not need.
    virtual std::optional<float> advance(const ActionRun& run, float seconds) = 0;

    /// The action no longer runs on that node: it was stopped, or it is over. The node may be on its way out, and is
    /// only to be compared.
    virtual void stop(const Node& /*node*/) {}
};

} // namespace engine
