#pragma once

#include "Core/Events/ZTEventListener.h"

namespace tavrun {

/// A node that drops whatever it has subscribed to, with `subscribe(this, ...)`, when it leaves the screen or is
/// destroyed. It must be the view's first base, so that both mean the same address by `this`.
template <typename NodeType>
class Listening : public NodeType {
public:
    ~Listening() override { ZTEventListener::removeAllListenerForTarget(this); }

    void onExit() override
    {
        ZTEventListener::removeAllListenerForTarget(this);
        NodeType::onExit();
    }
};

} // namespace tavrun
