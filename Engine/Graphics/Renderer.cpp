#include "Engine/Graphics/Renderer.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

/// Whether an upright quad with these opposite corners hides the whole screen.
bool covers(Vec2 low, Vec2 high, Size screen)
{
    constexpr float kSlack = 0.01f;
    return low.x <= kSlack && low.y <= kSlack && high.x >= screen.width - kSlack && high.y >= screen.height - kSlack;
}

} // namespace

void Renderer::beginFrame(Size visibleSize, float pixelsPerUnit)
{
    std::swap(current, previous);
    current.visibleSize = visibleSize;
    current.vertices.clear();
    current.batches.clear();
    current.coversScreen = false;
    density = pixelsPerUnit;
}

bool Renderer::isSameAsLastFrame() const
{
    const auto now = std::as_bytes(std::span(current.vertices));
    const auto before = std::as_bytes(std::span(previous.vertices));
    return current.visibleSize == previous.visibleSize && current.batches == previous.batches
        && now.size() == before.size() && (now.empty() || std::memcmp(now.data(), before.data(), now.size()) == 0);
}

void Renderer::drawQuad(const TextureRef& texture, const DrawState& state, Rect area, Rect uv, bool opaque)
{
    if (state.tint.a == 0) {
        return;
    }
    const Vec2 corner = state.transform.apply(area.origin);
    const Vec2 across = state.transform.xAxis * area.size.width;
    const Vec2 up = state.transform.yAxis * area.size.height;

    // Only a backdrop is worth a batch of its own: it needs no blending, and nothing beneath it need be drawn.
    const bool backdrop = opaque && state.tint.a == 255 && mode.effect == Effect::Blend && mode.clipDepth == 0
        && across.y == 0 && up.x == 0 && covers(corner, corner + across + up, current.visibleSize);
    if (backdrop) {
        current.vertices.clear();
        current.batches.clear();
        current.coversScreen = true;
    }
    countQuads(texture, backdrop ? Effect::Replace : mode.effect, 1);

    const Color color = premultiplied(state.tint);
    const Vec2 far = uv.origin + Vec2{uv.size.width, uv.size.height};
    current.vertices.insert(current.vertices.end(),
                            {{corner, uv.origin, color},
                             {corner + across, {far.x, uv.origin.y}, color},
                             {corner + across + up, far, color},
                             {corner + up, {uv.origin.x, far.y}, color}});
}

void Renderer::fillQuads(const DrawState& state, std::span<const Corner> corners)
{
    if (state.tint.a == 0 || std::ranges::all_of(corners, [](const Corner& corner) { return corner.color.a == 0; })) {
        return;
    }
    countQuads(sharedSheet.texture(), mode.effect, static_cast<int>(corners.size() / 4));
    for (const Corner& corner : corners) {
        current.vertices.push_back({state.transform.apply(corner.position), SharedSheet::kWhiteSpot,
                                    premultiplied(corner.color * state.tint)});
    }
}

void Renderer::countQuads(const TextureRef& texture, Effect effect, int quads)
{
    const Batch* last = current.batches.empty() ? nullptr : &current.batches.back();
    if (last == nullptr || last->texture != texture || last->effect != effect || last->clipDepth != mode.clipDepth
        || last->alphaThreshold != mode.alphaThreshold) {
        current.batches.push_back({texture, effect, mode.clipDepth, mode.alphaThreshold});
    }
    current.batches.back().quadCount += quads;
}

} // namespace engine
