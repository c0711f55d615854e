#include "Engine/Graphics/Underlay.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// The screenfuls of drawing that pay for a first copy, which is itself a screenful to draw, and for a better one.
constexpr float kWorthACopy = 1.2f;
constexpr float kWorthANewCopy = 0.2f;

/// The longest start of the frame, within `limit` quads, that leaves no stencil behind.
int unclippedEnd(const Renderer::Frame& frame, int limit)
{
    int end = 0;
    int start = 0;
    for (const Renderer::Batch& batch : frame.batches) {
        if (start < limit && batch.clipDepth == 0 && !batch.stencils()) {
            end = std::min(start + batch.quadCount, limit);
        }
        start += batch.quadCount;
    }
    return end;
}

float screenfuls(const Renderer::Frame& frame, int firstQuad, int endQuad)
{
    float area = 0;
    for (int quad = firstQuad; quad < endQuad; ++quad) {
        const Renderer::Vertex* corners = &frame.vertices[static_cast<std::size_t>(quad) * 4];
        const Vec2 diagonal = corners[2].position - corners[0].position;
        const Vec2 other = corners[3].position - corners[1].position;
        area += std::abs(diagonal.x * other.y - diagonal.y * other.x) / 2;
    }
    return area / (frame.visibleSize.width * frame.visibleSize.height);
}

} // namespace

Underlay::Plan Underlay::planFor(const Renderer::Frame& frame)
{
    follow(frame);
    const int usable = kept;
    const int steady = unclippedEnd(frame, std::ranges::min(recent));
    kept = screenfuls(frame, usable, steady) >= (usable == 0 ? kWorthACopy : kWorthANewCopy) ? steady : usable;
    return {usable, kept};
}

void Underlay::follow(const Renderer::Frame& frame)
{
    std::shift_right(recent.begin(), recent.end(), 1);
    recent.front() = frame.unchangedQuads;
    kept = kept <= frame.unchangedQuads ? kept : 0;
}

} // namespace engine
