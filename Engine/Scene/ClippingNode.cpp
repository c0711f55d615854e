/*
 * Clips the children in one of two ways. If the region is a convex polygon known in advance, the
 * children are cut to it directly; otherwise the mask is drawn as a stencil and judged by its
 * alpha. The test for single points is coarser: it goes by boxes alone and ignores the threshold.
 */
#include "Engine/Scene/ClippingNode.h"

#include "Engine/Graphics/Renderer.h"
#include "Engine/Scene/DrawNode.h"

#include <algorithm>
#include <array>

namespace engine {

bool ClippingNode::clipsAway(Vec2 world) const
{
    if (!mask) {
        return !Rect{{}, size()}.contains(toLocal(world));
    }
    // A drawn stencil has no box to judge by.
    const Rect box{{}, mask->size()};
    // The point goes from the world to this node and then to the mask: with a mask shifted 50 to
    // the right, an x of 120 here is 70 there.
    return box.size != Size{} && !box.contains(mask->toParentTransform().unapply(toLocal(world)));
}

std::optional<std::vector<Vec2>> ClippingNode::outlineIn(const Affine& transform) const
{
    // Left unset, it sends the caller to the stencil; set but empty, it lets nothing through.
    // Empty is the answer for a threshold of 1, since no alpha exceeds that, and for a hidden
    // circle.
    std::optional<std::vector<Vec2>> outline;
    Affine toStage = transform;
    if (!mask) {
        const auto [width, height] = size();
        // The box is drawn opaque.
        outline =
            threshold < 1 ? std::vector<Vec2>{{0, 0}, {width, 0}, {width, height}, {0, height}} : std::vector<Vec2>{};
    } else if (const auto* shape = dynamic_cast<const DrawNode*>(mask.get());
               shape != nullptr && shape->children().empty() && shape->opacity() == kWhite.a) {
        outline = shape->isVisible() ? shape->outline(threshold) : std::vector<Vec2>{};
        toStage = transform * shape->toParentTransform();
    }
    if (outline) {
        std::ranges::transform(*outline, outline->begin(), [&](Vec2 corner) { return toStage.apply(corner); });
    }
    return outline;
}

void ClippingNode::drawWithChildren(Renderer& renderer, const DrawState& state)
{
    if (const std::optional<std::vector<Vec2>> outline = outlineIn(state.transform)) {
        renderer.cut(*outline, [&] { Node::drawWithChildren(renderer, state); });
        return;
    }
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
