#include "Engine/Graphics/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>
#include <ranges>

namespace engine {
namespace {

/// Whether an upright quad with these opposite corners hides the whole screen.
bool covers(Vec2 low, Vec2 high, Size screen)
{
    constexpr float kSlack = 0.01f;
    return low.x <= kSlack && low.y <= kSlack && high.x >= screen.width - kSlack && high.y >= screen.height - kSlack;
}

/// Beyond this, looking for overlaps would cost more than the draw call.
constexpr int kMostQuadsToSlipUnder = 64;

struct Bounds {
    Vec2 low;
    Vec2 high;

    Bounds(Vec2 low, Vec2 high) : low(low), high(high) {}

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

float cross(Vec2 x, Vec2 y)
{
    return x.x * y.y - x.y * y.x;
}

/// Twice the area that the corners go round, positive when they go counter-clockwise.
template <typename Corners, typename Position>
float signedArea(const Corners& corners, Position position)
{
    float twice = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        twice += cross(position(corners[i]), position(corners[(i + 1) % corners.size()]));
    }
    return twice;
}

/// The corner a share `t` of the way from one to the other, colour and all.
Renderer::Vertex between(const Renderer::Vertex& from, const Renderer::Vertex& to, float t)
{
    const auto channel = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::lround(static_cast<float>(x) + static_cast<float>(y - x) * t));
    };
    const Color one = from.color;
    const Color other = to.color;
    return {mix(from.position, to.position, t), mix(from.uv, to.uv, t),
            one == other ? one
                         : Color{channel(one.r, other.r), channel(one.g, other.g), channel(one.b, other.b),
                                 channel(one.a, other.a)}};
}

/// Cuts a convex polygon down to what lies left of the line through `from` and `to`, into `kept`.
void keepLeftOf(Vec2 from, Vec2 to, std::span<const Renderer::Vertex> polygon, std::vector<Renderer::Vertex>& kept)
{
    kept.clear();
    const Vec2 along = to - from;
    const auto side = [&](const Renderer::Vertex& corner) { return cross(along, corner.position - from); };
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Renderer::Vertex& corner = polygon[i];
        const Renderer::Vertex& next = polygon[(i + 1) % polygon.size()];
        const float here = side(corner);
        const float there = side(next);
        if (here >= 0) {
            kept.push_back(corner);
        }
        if ((here < 0) != (there < 0)) {
            kept.push_back(between(corner, next, here / (here - there)));
        }
    }
}

/// Whether a quad's corners, colours and all, are those of a parallelogram, which the graphics card fills just as it
/// would one polygon: so it can be cut as one.
bool isParallelogram(std::span<const Renderer::Vertex, 4> quad)
{
    constexpr float kPositionSlack = 1e-3f;
    constexpr float kUvSlack = 1e-5f;
    const auto near = [](Vec2 x, Vec2 y, float slack) {
        return std::abs(x.x - y.x) <= slack && std::abs(x.y - y.y) <= slack;
    };
    const auto sums = [&quad](auto channel) {
        return channel(quad[0]) + channel(quad[2]) == channel(quad[1]) + channel(quad[3]);
    };
    return near(quad[0].position + quad[2].position, quad[1].position + quad[3].position, kPositionSlack)
        && near(quad[0].uv + quad[2].uv, quad[1].uv + quad[3].uv, kUvSlack)
        && sums([](const Renderer::Vertex& corner) { return int{corner.color.r}; })
        && sums([](const Renderer::Vertex& corner) { return int{corner.color.g}; })
        && sums([](const Renderer::Vertex& corner) { return int{corner.color.b}; })
        && sums([](const Renderer::Vertex& corner) { return int{corner.color.a}; });
}

/// Whether the polygon has four corners and each of its sides runs across or up the screen: a box that is not turned,
/// or turned by whole quarters, whose sines miss zero by a rounding.
template <typename Corners, typename Position>
bool isUpright(const Corners& corners, Position position)
{
    constexpr float kSlack = 1e-3f;
    if (corners.size() != 4) {
        return false;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 from = position(corners[i]);
        const Vec2 to = position(corners[(i + 1) % 4]);
        if (std::abs(from.x - to.x) > kSlack && std::abs(from.y - to.y) > kSlack) {
            return false;
        }
    }
    return true;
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
    current.screenFill = -1;
    extents.clear();
    density = pixelsPerUnit;
    if (sharedSheet.makeRoom()) {
        // The same quad may now show another text.
        previous.batches.clear();
    }
}

void Renderer::endFrame()
{
    current.screenFill = lastScreenFill();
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
    const bool backdrop = !cutter && opaque && state.tint.a == 255 && mode.effect == Effect::Blend
        && mode.clipDepth == 0 && across.y == 0 && up.x == 0
        && covers(corner, corner + across + up, current.visibleSize);
    if (backdrop) {
        current.vertices.clear();
        current.batches.clear();
        extents.clear();
        current.coversScreen = true;
    }

    const Color color = state.tint.a == 255 ? state.tint : premultiplied(state.tint);
    const Vec2 far = uv.origin + Vec2{uv.size.width, uv.size.height};
    // Written in place: copying a quad that has only just been put together stalls the processor.
    current.vertices.emplace_back(corner, uv.origin, color);
    current.vertices.emplace_back(corner + across, Vec2{far.x, uv.origin.y}, color);
    current.vertices.emplace_back(corner + across + up, far, color);
    current.vertices.emplace_back(corner + up, Vec2{uv.origin.x, far.y}, color);
    if (cutter) {
        cutNewestQuad(texture);
    } else if (!slipUnderLaterBatches(texture)) {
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
    if (cutter) {
        cutNewestQuad(texture);
    } else if (!slipUnderLaterBatches(texture)) {
        countQuads(texture, mode.effect, 1, color != kWhite);
    }
}

/// Pictures and their captions take turns, and so do the parts of a row of panels. If the newest quad overlaps nothing
/// drawn since an earlier batch that draws as it does, it may as well be drawn at the end of that batch: so the
/// pictures make one batch and the captions another. Of those within reach, the earliest is taken, since that leaves
/// what is drawn later the most room to follow.
bool Renderer::slipUnderLaterBatches(const TextureRef& texture)
{
    if (current.batches.empty() || mode.effect != Effect::Blend
        || takes(current.batches.back(), texture, mode.effect)) {
        return false;
    }
    const auto quad = current.vertices.end() - 4;
    const Bounds bounds({quad, 4});
    auto passedFrom = quad;
    Batch* into = nullptr;
    auto intoEnd = quad;
    int passed = 0;
    auto extent = extents.rbegin();
    for (auto batch = current.batches.rbegin(); batch != current.batches.rend(); ++batch, ++extent) {
        if (takes(*batch, texture, mode.effect)) {
            into = &*batch;
            intoEnd = passedFrom;
        }
        passed += batch->quadCount;
        if (!takes(*batch, batch->texture, Effect::Blend) || passed > kMostQuadsToSlipUnder) {
            break;
        }
        const auto start = passedFrom - static_cast<std::ptrdiff_t>(batch->quadCount) * 4;
        // The extent is brought up to the batch's newest quads only when a quad would pass it.
        for (auto other = start + std::ptrdiff_t{std::min(extent->counted, batch->quadCount)} * 4; other < passedFrom;
             other += 4) {
            const Bounds counted({other, 4});
            extent->add(counted.low, counted.high);
        }
        extent->counted = batch->quadCount;
        // The quads drawn last, as the rest of the same card, are the likeliest to be in the way.
        bool overlaps = false;
        if (bounds.overlaps(Bounds(extent->low, extent->high))) {
            for (auto other = passedFrom; other != start && !overlaps; other -= 4) {
                overlaps = bounds.overlaps(Bounds({other - 4, 4}));
            }
        }
        if (overlaps) {
            break;
        }
        passedFrom = start;
    }
    if (into == nullptr) {
        return false;
    }
    ++into->quadCount;
    into->isTinted |=
        std::any_of(quad, current.vertices.end(), [](const Vertex& corner) { return corner.color != kWhite; });
    std::rotate(intoEnd, quad, current.vertices.end());
    return true;
}

void Renderer::fillQuads(const DrawState& state, std::span<const Corner> corners)
{
    if (state.tint.a == 0 || std::ranges::all_of(corners, [](const Corner& corner) { return corner.color.a == 0; })) {
        return;
    }
    const auto add = [&](const Corner& corner) {
        current.vertices.push_back({state.transform.apply(corner.position), SharedSheet::kWhiteSpot,
                                    premultiplied(corner.color * state.tint)});
    };
    if (cutter) {
        for (std::size_t quad = 0; quad + 4 <= corners.size(); quad += 4) {
            std::ranges::for_each(corners.subspan(quad, 4), add);
            cutNewestQuad(sharedSheet.texture());
        }
        return;
    }
    countQuads(sharedSheet.texture(), mode.effect, static_cast<int>(corners.size() / 4), true);
    std::ranges::for_each(corners, add);
    foldScreenFills();
}

/// A popup's shade over its overlay, or any fill of one colour that hides the screen laid straight over another, is
/// one fill of their blend: every pixel of the screen is blended once instead of twice, which is a whole screenful
/// for the software renderer. The frame keeps as many quads as long as both are there.
void Renderer::foldScreenFills()
{
    const Batch& last = current.batches.back();
    if (last.texture != sharedSheet.texture() || last.effect != Effect::Blend || last.quadCount < 2) {
        return;
    }
    const std::span<Vertex> both(current.vertices.end() - 8, 8);
    if (!isScreenFill(both.first(4)) || !isScreenFill(both.last(4))) {
        return;
    }
    const Color under = both[0].color;
    const Color over = both[4].color;
    const auto blended = [&](std::uint8_t lower, std::uint8_t upper) {
        return static_cast<std::uint8_t>(upper + (lower * (255 - over.a) + 127) / 255);
    };
    const Color folded{blended(under.r, over.r), blended(under.g, over.g), blended(under.b, over.b),
                       blended(under.a, over.a)};
    for (Vertex& corner : both.first(4)) {
        corner.color = folded;
    }
    current.vertices.resize(current.vertices.size() - 4);
    --current.batches.back().quadCount;
}

bool Renderer::isScreenFill(std::span<const Vertex> quad) const
{
    const Bounds bounds(quad);
    return std::ranges::all_of(quad,
                               [&](const Vertex& corner) {
                                   return corner.uv == SharedSheet::kWhiteSpot && corner.color == quad[0].color
                                       && (corner.position.x == bounds.low.x || corner.position.x == bounds.high.x)
                                       && (corner.position.y == bounds.low.y || corner.position.y == bounds.high.y);
                               })
        && covers(bounds.low, bounds.high, current.visibleSize);
}

int Renderer::lastScreenFill() const
{
    int end = static_cast<int>(current.vertices.size() / 4);
    for (const Batch& batch : std::views::reverse(current.batches)) {
        const int start = end - batch.quadCount;
        if (batch.texture == sharedSheet.texture() && batch.effect == Effect::Blend && batch.clipDepth == 0) {
            for (int quad = end - 1; quad >= start; --quad) {
                if (isScreenFill({current.vertices.begin() + std::ptrdiff_t{quad} * 4, 4})) {
                    return quad;
                }
            }
        }
        end = start;
    }
    return -1;
}

std::vector<Vec2> Renderer::narrowedTo(std::span<const Vec2> outline) const
{
    std::vector<Vertex> polygon;
    for (const Vec2 corner : outline) {
        polygon.push_back({corner, {}, kWhite});
    }
    const auto position = [](const Vertex& corner) { return corner.position; };
    const float area = signedArea(polygon, position);
    if (area == 0 || (cutter && cutter->size() < 3)) {
        return {};
    }
    if (area < 0) {
        std::ranges::reverse(polygon);
    }
    std::vector<Vertex> kept;
    for (std::size_t i = 0; cutter && i < cutter->size(); ++i) {
        keepLeftOf((*cutter)[i], (*cutter)[(i + 1) % cutter->size()], polygon, kept);
        std::swap(polygon, kept);
    }
    std::vector<Vec2> narrowed;
    std::ranges::transform(polygon, std::back_inserter(narrowed), position);
    return narrowed;
}

/// The graphics card fills a quad as two triangles, from its first corner, with colours and picture shared out evenly
/// over each. Cut as the same two triangles, or as one polygon where they make a parallelogram, a quad looks just as
/// it did inside the cutter.
void Renderer::cutNewestQuad(const TextureRef& texture)
{
    const std::array<Vertex, 4> quad{current.vertices.end()[-4], current.vertices.end()[-3], current.vertices.end()[-2],
                                     current.vertices.end()[-1]};
    current.vertices.resize(current.vertices.size() - 4);
    const std::vector<Vec2>& outline = *cutter;
    if (outline.size() < 3) {
        return;
    }
    const auto position = [](const Vertex& corner) { return corner.position; };
    if (isParallelogram(quad) && isUpright(quad, position) && isUpright(outline, [](Vec2 corner) { return corner; })) {
        // What a box keeps of an upright quad is one upright quad, as a list's box keeps of its cards' pictures.
        cutToBox(texture, quad);
        return;
    }
    const auto cutAndAdd = [&](std::initializer_list<Vertex> corners) {
        // A polygon of n corners cut by one of m keeps at most n + m, which fan out into (n + m - 1) / 2 quads.
        const std::size_t room = (corners.size() + outline.size() - 1) / 2;
        piece.assign(corners);
        const float area = signedArea(piece, position);
        if (area == 0) {
            // The second half of a triangle.
            return;
        }
        if (area < 0) {
            std::ranges::reverse(piece);
        }
        for (std::size_t i = 0; i < outline.size() && piece.size() >= 3; ++i) {
            keepLeftOf(outline[i], outline[(i + 1) % outline.size()], piece, spare);
            std::swap(piece, spare);
        }
        addPolygon(texture, piece, room);
    };
    if (isParallelogram(quad)) {
        cutAndAdd({quad[0], quad[1], quad[2], quad[3]});
    } else {
        cutAndAdd({quad[0], quad[1], quad[2]});
        cutAndAdd({quad[0], quad[2], quad[3]});
    }
}

/// The quad's picture and colours run evenly along its sides, so each corner of what the box keeps takes them from
/// where it lies between the quad's own corners. Nothing kept is one quad of no size, so the frame keeps its shape.
void Renderer::cutToBox(const TextureRef& texture, std::span<const Vertex, 4> quad)
{
    const auto [left, right] = std::ranges::minmax(*cutter | std::views::transform(&Vec2::x));
    const auto [bottom, top] = std::ranges::minmax(*cutter | std::views::transform(&Vec2::y));
    const Bounds whole(quad);
    if (whole.low.x >= left && whole.low.y >= bottom && whole.high.x <= right && whole.high.y <= top) {
        // As most of a list's cards are.
        addPolygon(texture, quad, 1);
        return;
    }
    const Vec2 low{std::max(whole.low.x, left), std::max(whole.low.y, bottom)};
    const Vec2 high{std::min(whole.high.x, right), std::min(whole.high.y, top)};
    if (low.x >= high.x || low.y >= high.y) {
        addPolygon(texture, {}, 1);
        return;
    }
    // The quad's first side runs either across or up.
    const Vertex& origin = quad[0];
    const bool acrossFirst =
        std::abs(quad[1].position.y - origin.position.y) < std::abs(quad[1].position.x - origin.position.x);
    const auto share = [](float at, float from, float to) { return from == to ? 0.0f : (at - from) / (to - from); };
    std::array<Vertex, 4> kept;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 clamped = {std::clamp(quad[i].position.x, low.x, high.x),
                              std::clamp(quad[i].position.y, low.y, high.y)};
        const Vec2 along = acrossFirst ? Vec2{clamped.x, clamped.y} : Vec2{clamped.y, clamped.x};
        const Vec2 from = acrossFirst ? origin.position : Vec2{origin.position.y, origin.position.x};
        const Vec2 first = acrossFirst ? quad[1].position : Vec2{quad[1].position.y, quad[1].position.x};
        const Vec2 last = acrossFirst ? quad[3].position : Vec2{quad[3].position.y, quad[3].position.x};
        const float s = share(along.x, from.x, first.x);
        const float t = share(along.y, from.y, last.y);
        kept[i] = between(between(origin, quad[1], s), between(quad[3], quad[2], s), t);
        kept[i].position = clamped;
    }
    addPolygon(texture, kept, 1);
}

/// What is left of a cut quad takes the same number of quads wherever it lies, those beyond the polygon of no size and
/// at one place: so a picture that moves within the cutter keeps the frame's shape, and only what it touches is drawn
/// anew.
void Renderer::addPolygon(const TextureRef& texture, std::span<const Vertex> polygon, std::size_t room)
{
    const Vertex nowhere{cutter->front(), {}, kWhite};
    const auto tinted = [](const Vertex& corner) { return corner.color != kWhite; };
    for (std::size_t quad = 0; quad < room; ++quad) {
        // Fanning out from the first corner, each quad takes the next three; the last may have two left.
        const std::size_t next = 2 * quad + 1;
        if (next + 1 < polygon.size()) {
            const Vertex& last = polygon[std::min(next + 2, polygon.size() - 1)];
            current.vertices.insert(current.vertices.end(), {polygon[0], polygon[next], polygon[next + 1], last});
        } else {
            current.vertices.insert(current.vertices.end(), 4, nowhere);
        }
        if (!slipUnderLaterBatches(texture)) {
            const auto corners = current.vertices.end() - 4;
            countQuads(texture, mode.effect, 1, std::any_of(corners, current.vertices.end(), tinted));
        }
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
        extents.emplace_back();
    }
    current.batches.back().quadCount += quads;
    current.batches.back().isTinted |= tinted;
}

void Renderer::Extent::add(Vec2 otherLow, Vec2 otherHigh)
{
    if (otherLow.x >= otherHigh.x || otherLow.y >= otherHigh.y) {
        return;
    }
    low = {std::min(low.x, otherLow.x), std::min(low.y, otherLow.y)};
    high = {std::max(high.x, otherHigh.x), std::max(high.y, otherHigh.y)};
}

} // namespace engine
