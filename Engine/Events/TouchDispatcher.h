#pragma once

#include "Engine/Events/Touch.h"
#include "Engine/Scene/Node.h"

namespace engine {

/// Takes the one finger to the touch listeners of the nodes on stage. Points are in the stage's coordinates.
class TouchDispatcher {
public:
    void press(Vec2 location);
    /// Also delivers points on the way there, so that a fast drag skips nothing that it passes over.
    void moveTo(Vec2 location);
    void release();
    void cancel();

    [[nodiscard]] bool isPressed() const { return pressed; }

    /// The trees whose listeners hear touches, the front one first. The stage installs them.
    void setRoots(std::function<std::vector<Node*>()> trees) { roots = std::move(trees); }

    /// Whether the touch in progress goes to a listener of this node.
    [[nodiscard]] bool reaches(const Node& node) const;
    /// Whether a touch that came down at this point now would go to a listener of this node. Nothing hears of it.
    [[nodiscard]] bool wouldReach(const Node& node, Vec2 location) const;
    /// The node that swallowed the touch in progress, or null.
    [[nodiscard]] Node* swallower() const;

private:
    struct Receiver {
        Ref<Node> node;
        std::shared_ptr<TouchListener> listener;

        [[nodiscard]] bool isListening() const;
    };

    static void collect(Node& node, std::vector<Receiver>& frontToBack);
    [[nodiscard]] std::vector<Receiver> everyListener() const;
    /// Those who would claim a touch that comes down there, front to back, then, unless it is swallowed, those who
    /// watch every touch.
    [[nodiscard]] std::vector<Receiver> receiversAt(const Touch& touch, bool& swallows) const;
    void deliver(TouchListener::Handler TouchListener::*phase);
    void finish(TouchListener::Handler TouchListener::*phase);

    std::function<std::vector<Node*>()> roots;
    Touch touch;
    bool pressed = false;
    bool swallowed = false;
    /// Those who claimed the touch in progress, then those who watch it.
    std::vector<Receiver> receivers;
};

[[nodiscard]] TouchDispatcher& touches();

} // namespace engine
