#pragma once

#include "Engine/Scene/Node.h"

#include <vector>

namespace engine {
class Text;
}

namespace tavrun {

/// A percentage bar made of a layout's nodes: it adopts a node whose children named "scale9..." are the pieces of the
/// bar, and whose child "percent" is its label, and stretches the pieces to a share of their full length.
class ZTLoadingBar final : public engine::Node {
public:
    /// 0 grows the bar in width, any other value in height.
    enum class Type { Horizontal = 0, Vertical = 1 };

    /// Takes the node from its parent as its own child. The first piece's length is 100 %.
    void initialise(engine::Node* node, Type type);
    /// Held to the range from 0 to 100; the label shows the whole percent.
    void setPercent(float percent);
    [[nodiscard]] float getPercent() const { return percent; }

private:
    Type orientation = Type::Horizontal;
    std::vector<engine::Ref<engine::Node>> pieces;
    float fullLength = 0;
    engine::Text* label = nullptr;
    float percent = 0;
};

} // namespace tavrun
