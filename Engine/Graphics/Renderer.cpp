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

/// Beyond this, looking for overlaps would cost more than the draw call.
constexpr int kMostQuadsToSlipUnder = 32;

struct Bounds {
    Vec2 low;
    Vec2 high;

    explicit Bounds(std::span<const Renderer::Vertex> corners) : low(corners.front().position), high(low)
    {
        for (const Renderer::Vertex& corner : corners) {
            low = {std::min(low.x, corner.position.x), std::min(low.y, corner.position.y)};
            high = {std::max(high.x, corner.position.x), std::max(high.y, corner.position.y)};
        }
    }

    [[nodiscard]] bool overlaps(const Bounds& other) const
    {
        return low.x < other.high.x && other.low.x < high.x && low.y < other.high.y && other.low.y < high.y;
    }

    void add(const Bounds& other)
    {
        low = {std::min(low.x, other.low.x), std::min(low.y, other.low.y)};
        high = {std::max(high.x, other.high.x), std::max(high.y, other.high.y)};
    }
};

/// Whether the two frames draw the same number of quads in the same batches, so that they differ only quad by quad.
bool isSameShape(const Renderer::Frame& one, const Renderer::Frame& other)
{
    return one.visibleSize == other.visibleSize && one.coversScreen == other.coversScreen
        && one.vertices.size() == other.vertices.size()
        && std::ranges::equal(one.batches, other.batches, [](const Renderer::Batch& x, const Renderer::Batch& y) {
               return x.drawsLike(y) && x.quadCount == y.quadCount;
           });
}

/// How many quads at the start of the two frames are drawn with the same textures, in the same way.
int quadsDrawnAlike(const Renderer::Frame& one, const Renderer::Frame& other)
{
    int quads = 0;
    for (std::size_t i = 0; i < std::min(one.batches.size(), other.batches.size()); ++i) {
        if (!one.batches[i].drawsLike(other.batches[i])) {
            break;
        }
        quads += std::min(one.batches[i].quadCount, other.batches[i].quadCount);
        if (one.batches[i].quadCount != other.batches[i].quadCount) {
            break;
        }
    }
    return quads;
}

} // namespace

bool Renderer::Batch::drawsLike(const Batch& other) const
{
    return texture == other.texture && effect == other.effect && clipDepth == other.clipDepth
        && alphaThreshold == other.alphaThreshold;
}

void Renderer::beginFrame(Size visibleSize, float pixelsPerUnit)
{
    std::swap(current, previous);
    current.visibleSize = visibleSize;
    current.vertices.clear();
    current.batches.clear();
    current.coversScreen = false;
    current.unchangedQuads = 0;
    current.changedArea.reset();
    density = pixelsPerUnit;
    if (sharedSheet.makeRoom()) {
        // The same quad may now show another text.
        previous.batches.clear();
    }
}

void Renderer::endFrame()
{
    const int comparable = current.visibleSize == previous.visibleSize ? quadsDrawnAlike(current, previous) : 0;
    const auto isUnchanged = [this](std::size_t quad) {
        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the same bits are what is asked for.
        return std::memcmp(&current.vertices[quad * 4], &previous.vertices[quad * 4], 4 * sizeof(Vertex)) == 0;
    };
    while (current.unchangedQuads < comparable && isUnchanged(current.unchangedQuads)) {
        ++current.unchangedQuads;
    }
    if (!isSameShape(current, previous)) {
        return;
    }
    // Beyond this share of the screen the frame is drawn whole, so the changes need not be looked at further.
    constexpr float kMostChanged = 0.4f;
    const float mostChanged = kMostChanged * current.visibleSize.width * current.visibleSize.height;
    std::optional<Bounds> changed;
    const auto quadCount = static_cast<int>(current.vertices.size() / 4);
    for (int quad = current.unchangedQuads; quad < quadCount; ++quad) {
        if (isUnchanged(quad)) {
            continue;
        }
        const auto corners = [quad](const Frame& frame) {
            return Bounds({frame.vertices.begin() + std::ptrdiff_t{quad} * 4, 4});
        };
        Bounds both = corners(current);
        both.add(corners(previous));
        if (changed) {
            changed->add(both);
        } else {
            changed = both;
        }
        if ((changed->high.x - changed->low.x) * (changed->high.y - changed->low.y) > mostChanged) {
            return;
        }
    }
    current.changedArea =
        changed ? Rect{changed->low, {changed->high.x - changed->low.x, changed->high.y - changed->low.y}} : Rect{};
}

bool Renderer::isSameAsLastFrame() const
{
    return current.vertices.size() == previous.vertices.size()
        && current.vertices.size() == static_cast<std::size_t>(current.unchangedQuads) * 4;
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

    const Color color = state.tint.a == 255 ? state.tint : premultiplied(state.tint);
    const Vec2 far = uv.origin + Vec2{uv.size.width, uv.size.height};
    // Written in place: copying a quad that has only just been put together stalls the processor.
    current.vertices.emplace_back(corner, uv.origin, color);
    current.vertices.emplace_back(corner + across, Vec2{far.x, uv.origin.y}, color);
    current.vertices.emplace_back(corner + across + up, far, color);
    current.vertices.emplace_back(corner + up, Vec2{uv.origin.x, far.y}, color);
    if (!slipUnderLastBatch(texture)) {
        countQuads(texture, backdrop ? Effect::Replace : mode.effect, 1, color != kWhite);
    }
}

void Renderer::drawShape(const TextureRef& texture, const DrawState& state, std::span<const Mapped, 4> corners)
{
    if (state.tint.a == 0) {
        return;
    }
    const Color color = state.tint.a == 255 ? state.tint : premultiplied(state.tint);
    for (const Mapped& corner : corners) {
        current.vertices.emplace_back(state.transform.apply(corner.position), corner.uv, color);
    }
    if (!slipUnderLastBatch(texture)) {
        countQuads(texture, mode.effect, 1, color != kWhite);
    }
}

/// Pictures and their captions take turns. If the newest quad overlaps nothing in the last batch it may as well be
/// drawn before it, and so the pictures make one batch and the captions another.
bool Renderer::slipUnderLastBatch(const TextureRef& texture)
{
    if (current.batches.size() < 2) {
        return false;
    }
    const Batch& last = current.batches.back();
    Batch& before = current.batches[current.batches.size() - 2];
    if (!takes(before, texture, mode.effect) || !takes(last, last.texture, Effect::Blend) || before.stencils()
        || last.quadCount > kMostQuadsToSlipUnder) {
        return false;
    }
    const auto quad = current.vertices.end() - 4;
    const auto start = quad - static_cast<std::ptrdiff_t>(last.quadCount) * 4;
    const Bounds bounds({quad, 4});
    for (auto other = start; other != quad; other += 4) {
        if (bounds.overlaps(Bounds({other, 4}))) {
            return false;
        }
    }
    ++before.quadCount;
    before.isTinted |= quad->color != kWhite;
    std::rotate(start, quad, current.vertices.end());
    return true;
}

void Renderer::fillQuads(const DrawState& state, std::span<const Corner> corners)
{
    if (state.tint.a == 0 || std::ranges::all_of(corners, [](const Corner& corner) { return corner.color.a == 0; })) {
        return;
    }
    countQuads(sharedSheet.texture(), mode.effect, static_cast<int>(corners.size() / 4), true);
    for (const Corner& corner : corners) {
        current.vertices.push_back({state.transform.apply(corner.position), SharedSheet::kWhiteSpot,
                                    premultiplied(corner.color * state.tint)});
    }
}

bool Renderer::takes(const Batch& batch, const TextureRef& texture, Effect effect) const
{
    return batch.texture == texture && batch.effect == effect && batch.clipDepth == mode.clipDepth
        && batch.alphaThreshold == mode.alphaThreshold;
}

void Renderer::countQuads(const TextureRef& texture, Effect effect, int quads, bool tinted)
{
    if (current.batches.empty() || !takes(current.batches.back(), texture, effect)) {
        current.batches.push_back({texture, effect, mode.clipDepth, mode.alphaThreshold});
    }
    current.batches.back().quadCount += quads;
    current.batches.back().isTinted |= tinted;
}

} // namespace engine
