#include "Engine/Graphics/Underlay.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

/// The screenfuls of drawing that pay for a first copy, which is itself a screenful to draw, and for a better one.
constexpr float kWorthACopy = 1.2f;
constexpr float kWorthANewCopy = 0.2f;
/// Frames before a screen fill goes into the copy: one that has only just stopped changing, as an overlay that fades
/// in, is likely to change again.
constexpr int kFramesBeforeAVeil = 2;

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

/// Whether every quad from `first` to `last`, both included, is blended with no clip, so that a fill over them may be
/// drawn first and they through it.
bool blendsPlainly(const Renderer::Frame& frame, int first, int last)
{
    int start = 0;
    for (const Renderer::Batch& batch : frame.batches) {
        const int end = start + batch.quadCount;
        if (end > first && start <= last && (batch.effect != Renderer::Effect::Blend || batch.clipDepth > 0)) {
            return false;
        }
        start = end;
    }
    return true;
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
    const Plan held{.kept = kept, .heldVeil = holdsVeil ? frame.screenFill : -1};
    const int steady = unclippedEnd(frame, std::ranges::min(recent));
    kept = screenfuls(frame, held.kept, steady) >= (held.kept == 0 ? kWorthACopy : kWorthANewCopy) ? steady : held.kept;
    // A fill that the copy holds stays in it until the copy's start reaches past it, and then is a part of that.
    const int fill = frame.screenFill;
    holdsVeil = holdsVeil
        ? kept <= fill
        : kept > 0 && fill >= kept && fillSteadyFor >= kFramesBeforeAVeil && blendsPlainly(frame, kept, fill);
    return {held.kept, held.heldVeil, kept, holdsVeil ? fill : -1};
}

void Underlay::follow(const Renderer::Frame& frame)
{
    std::shift_right(recent.begin(), recent.end(), 1);
    recent.front() = frame.unchangedQuads;
    kept = kept <= frame.unchangedQuads ? kept : 0;

    Quad fill{};
    if (frame.screenFill >= 0) {
        std::copy_n(frame.vertices.begin() + std::ptrdiff_t{frame.screenFill} * 4, 4, fill.begin());
    }
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the same bits are what is asked for.
    const bool sameFill = frame.screenFill >= 0 && std::memcmp(&fill, &lastFill, sizeof fill) == 0;
    fillSteadyFor = frame.screenFill < 0 ? -1 : sameFill ? fillSteadyFor + 1 : 0;
    lastFill = fill;
    // The copy holds the fill over what it stands in for, so it is good only while both are there as they were.
    if (holdsVeil && (!sameFill || frame.screenFill < kept || !blendsPlainly(frame, kept, frame.screenFill))) {
        kept = 0;
    }
    holdsVeil = holdsVeil && kept > 0;
}

} // namespace engine
