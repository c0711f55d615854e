#pragma once

#include "Engine/Scene/Node.h"

#include <optional>
#include <vector>

namespace engine {

/// Shows its children only where its stencil is. The stencil is placed like a child but is not one, and is not seen.
/// Without a stencil the node clips to its own box. Clipping nodes nest.
class ClippingNode : public Node {
public:
    explicit ClippingNode(const Ref<Node>& stencil = nullptr) : mask(stencil) {}

    [[nodiscard]] Node* stencil() const { return mask; }
    void setStencil(const Ref<Node>& stencil) { mask = stencil; }

    /// Only the stencil's pixels with more alpha than this, from 0 to 1, let the children through.
    void setAlphaThreshold(float alpha) { threshold = alpha; }

    [[nodiscard]] bool clipsAway(Vec2 world) const override;

protected:
    void drawWithChildren(Renderer& renderer, const DrawState& state) override;

private:
    /// Where the stencil lets the children through, in the stage's coordinates, if that is a convex polygon: the
    /// node's own box, or a single circle. Such a shape cuts the children's quads and needs no stencil, which would
    /// cost two draw calls that nothing else can join.
    [[nodiscard]] std::optional<std::vector<Vec2>> outlineIn(const Affine& transform) const;

    Ref<Node> mask;
    float threshold = 0;
};

} // namespace engine
