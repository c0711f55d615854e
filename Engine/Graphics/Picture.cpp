/*
 * Makes pictures from catalogue frames or image files and turns them into quads for the renderer.
 * Both kinds end up as the same shared source, so drawing does not care where a picture came from,
 * and one without a source draws nothing. A picture with margins is cut into three bands along
 * each axis, and the nine crossings are drawn one by one, clipped to the part to be shown.
 */
#include "Engine/Graphics/Picture.h"

#include "Engine/Core/Immortal.h"
#include "Engine/Core/Log.h"
#include "Engine/Graphics/FrameCatalog.h"
#include "Engine/Graphics/Renderer.h"
#include "Engine/Storage/Files.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

/// A stretch of one axis, and the shares of the picture at its ends.
struct Band {
    float from = 0;
    float to = 0;
    float firstShare = 0;
    float lastShare = 0;

    [[nodiscard]] bool isEmpty() const { return to <= from; }

    // Clips the band and moves its shares in proportion: 10 to 30 with shares 0.2 to 0.6, clipped
    // to what starts at 20, leaves 20 to 30 with shares 0.4 to 0.6. Without an overlap the result
    // is empty, which the caller has to test.
    [[nodiscard]] Band within(float start, float length) const
    {
        // An empty band may have no length, and `shareAt` would divide by it.
        if (isEmpty()) {
            return {};
        }
        const auto shareAt = [this](float at) { return mix(firstShare, lastShare, (at - from) / (to - from)); };
        const float low = std::max(from, start);
        const float high = std::min(to, start + length);
        return {low, high, shareAt(low), shareAt(high)};
    }
};

/// The two margins and the middle. Margins that do not fit shrink alike.
std::array<Band, 3> sliceAxis(float start, float length, float natural, float before, float after)
{
    // Margins of 20 and 40 on a length of 30 shrink by 0.5 to 10 and 20, which leaves the middle
    // empty. Taking at least 0 for the length keeps absent margins from being divided by when the
    // length is negative.
    const float shrink = before + after > std::max(length, 0.0f) ? length / (before + after) : 1;
    const float low = start + before * shrink;
    const float high = start + length - after * shrink;
    return {{{start, low, 0, before / natural},
             {low, high, before / natural, 1 - after / natural},
             {high, start + length, 1 - after / natural, 1}}};
}

struct FileDensity {
    float pixelsPerUnit = 1;
};

} // namespace

float Picture::contentScale()
{
    return immortal<FileDensity>().pixelsPerUnit;
}

// Counts for files opened afterwards; a picture that exists already keeps the size it was given.
void Picture::setContentScale(float pixelsPerUnit)
{
    immortal<FileDensity>().pixelsPerUnit = pixelsPerUnit;
}

Picture Picture::frame(std::string_view name)
{
    Picture picture;
    picture.source = findFrame(name);
    if (!picture) {
        log::warning("there is no frame {}", name);
    }
    return picture;
}

bool Picture::hasFrame(std::string_view name)
{
    return findFrame(name) != nullptr;
}

Picture Picture::file(std::string_view name)
{
    std::string bytes = files().read(name);
    // Decoded here only for its size and to reject a damaged file; the texture decodes the bytes
    // again when it is loaded.
    const Bitmap bitmap = Bitmap::decode(bytes, name);
    if (bitmap.isEmpty()) {
        return {};
    }
    auto source = std::make_shared<Source>();
    const float scale = contentScale();
    source->name = name;
    source->size = {static_cast<float>(bitmap.width) / scale, static_cast<float>(bitmap.height) / scale};
    source->texture = std::make_shared<Texture>();
    // The file may be replaced before it is drawn, so its bytes stay.
    source->texture->load = [bytes = std::move(bytes), name = source->name] { return Bitmap::decode(bytes, name); };
    Picture picture;
    picture.source = std::move(source);
    return picture;
}

std::string_view Picture::name() const
{
    // The view points into the source, so it must not outlive the last picture that holds it.
    return source ? source->name : std::string_view();
}

Size Picture::size() const
{
    return source ? source->size : Size{};
}

void Picture::draw(Renderer& renderer, const DrawState& state, Rect area) const
{
    if (!source) {
        return;
    }
    const Source::Slice& slice = source->slice;
    // At its natural size nothing stretches, so one quad does for the nine.
    if (slice.left + slice.top + slice.right + slice.bottom == 0 || area.size == source->size) {
        renderer.drawQuad(source->texture, state, area, source->uv, source->opaque);
    } else {
        drawPart(renderer, state, area, area);
    }
}

void Picture::drawPieces(Renderer& renderer, const DrawState& state, Rect area, std::span<const Vec2> shares) const
{
    if (!source) {
        return;
    }
    const Rect& uv = source->uv;
    // Every four shares make one shape, and a remainder of fewer than four is ignored.
    for (std::size_t first = 0; first + 4 <= shares.size(); first += 4) {
        std::array<Renderer::Mapped, 4> corners;
        for (std::size_t corner = 0; corner < 4; ++corner) {
            const Vec2 share = shares[first + corner];
            corners[corner] = {area.origin + Vec2{area.size.width * share.x, area.size.height * share.y},
                               uv.origin + Vec2{uv.size.width * share.x, uv.size.height * share.y}};
        }
        renderer.drawShape(source->texture, state, corners);
    }
}

void Picture::drawPart(Renderer& renderer, const DrawState& state, Rect area, Rect shown) const
{
    if (!source) {
        return;
    }
    const auto& [name, texture, uv, size, slice, opaque] = *source;
    const auto columns = sliceAxis(area.origin.x, area.size.width, size.width, slice.left, slice.right);
    // Rows run from the bottom up, so the bottom margin goes first.
    for (const Band& row : sliceAxis(area.origin.y, area.size.height, size.height, slice.bottom, slice.top)) {
        for (const Band& column : columns) {
            const Band x = column.within(shown.origin.x, shown.size.width);
            const Band y = row.within(shown.origin.y, shown.size.height);
            if (x.isEmpty() || y.isEmpty()) {
                continue;
            }
            // Shares count from the bottom left, as `uv` does, so a negative uv height needs no
            // special case.
            const Rect part{
                uv.origin + Vec2{uv.size.width * x.firstShare, uv.size.height * y.firstShare},
                {uv.size.width * (x.lastShare - x.firstShare), uv.size.height * (y.lastShare - y.firstShare)}};
            renderer.drawQuad(texture, state, {{x.from, y.from}, {x.to - x.from, y.to - y.from}}, part, opaque);
        }
    }
}

} // namespace engine
