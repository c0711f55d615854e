#include "Engine/Scene/ClippingNode.h"

#include "Engine/Graphics/Renderer.h"

#include <array>

namespace engine {

bool ClippingNode::clipsAway(Vec2 world) const
{
    if (!mask) {
        return !Rect{{}, size()}.contains(toLocal(world));
    }
    // A drawn stencil has no box to judge by.
    const Rect box{{}, mask->size()};
    return box.size != Size{} && !box.contains(mask->toParentTransform().unapply(toLocal(world)));
}

void ClippingNode::drawWithChildren(Renderer& renderer, const DrawState& state)
{
    // Fading the node must not change its shape.
    const DrawState untinted{state.transform};
    const auto drawStencil = [&] {
        if (mask) {
            mask->render(renderer, untinted);
            return;
        }
        const auto [width, height] = size();
        const std::array<Renderer::Corner, 4> box{{{{0, 0}}, {{width, 0}}, {{width, height}}, {{0, height}}}};
        renderer.fillQuads(untinted, box);
    };
    renderer.clip(threshold, drawStencil, [&] { Node::drawWithChildren(renderer, state); });
}

} // namespace engine
