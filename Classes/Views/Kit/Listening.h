#pragma once

#include "Core/Events/ZTEventListener.h"
#include "Views/Kit/ViewUtils.h"

namespace tavrun {

/// A node whose subscriptions end with it: those to the event bus, made with `subscribe(this, ...)`, when it leaves
/// the screen or is destroyed, and the buttons wired for it with `ViewUtils::addButtonListener` when it is destroyed.
/// Both are kept under the node itself, so the view may have its other bases in any order.
class ListeningNode {
public:
    [[nodiscard]] const engine::Node* listeningNode() const { return node; }

protected:
    explicit ListeningNode(const engine::Node* node) : node(node) {}
    ~ListeningNode() = default;

private:
    const engine::Node* node;
};

template <typename NodeType>
class Listening : public NodeType, public ListeningNode {
public:
    Listening() : ListeningNode(this) {}

    ~Listening() override
    {
        ZTEventListener::removeAllListenerForTarget(this);
        if (ViewUtils* buttons = ViewUtils::existing()) {
            buttons->removeAllListenerByTarget(this);
        }
    }

    void onExit() override
    {
        ZTEventListener::removeAllListenerForTarget(this);
        NodeType::onExit();
    }
};

} // namespace tavrun
