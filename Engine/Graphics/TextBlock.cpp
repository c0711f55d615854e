#include "Engine/Graphics/TextBlock.h"

#include "Engine/Graphics/Renderer.h"
#include "Engine/Graphics/Typeface.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace engine {
namespace {

/// Texts are measured at this size in pixels, so that a layout is the same on every screen.
constexpr int kMeasuringSize = 96;
/// In shares of the font's size.
constexpr float kLineHeight = 1.3f;
constexpr float kCapitalHeight = 0.73f;
constexpr float kOverhang = 0.25f;

constexpr float kLargestRasterSize = 256;
constexpr float kLargestRasterSide = 2048;
/// A text that is being scaled keeps its pixels until it has rested for this many frames.
constexpr int kFramesToSettle = 3;

/// In bytes, and more than a screen holds. A text may come from outside, and fitting a megabyte would take minutes.
constexpr std::size_t kLongestShown = 2048;

/// The text, or as many whole characters of it as are shown.
std::string_view shownPart(std::string_view text)
{
    const auto continuesCharacter = [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; };
    std::size_t end = std::min(text.size(), kLongestShown);
    while (end > 0 && end < text.size() && continuesCharacter(text[end])) {
        --end;
    }
    return text.substr(0, end);
}

int rounded(float value)
{
    return static_cast<int>(std::lround(value));
}

/// The pixels of a bitmap, from its left and from its top, that hold what was painted, with one clear pixel round
/// them and the sheet's rim beyond: all of the bitmap when nothing was painted.
struct Crop {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

Crop inkOf(const Bitmap& bitmap)
{
    constexpr Color kClear{0, 0, 0, 0};
    Crop ink{bitmap.width, bitmap.height, 0, 0};
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if (bitmap.at(x, y) != kClear) {
                ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                       std::max(ink.bottom, y + 1)};
            }
        }
    }
    if (ink.left >= ink.right) {
        return {0, 0, bitmap.width, bitmap.height};
    }
    constexpr int kBorder = 1 + SharedSheet::kRim;
    return {std::max(0, ink.left - kBorder), std::max(0, ink.top - kBorder),
            std::min(bitmap.width, ink.right + kBorder), std::min(bitmap.height, ink.bottom + kBorder)};
}

Bitmap cropped(const Bitmap& bitmap, const Crop& crop)
{
    Bitmap part(crop.right - crop.left, crop.bottom - crop.top);
    for (int y = 0; y < part.height; ++y) {
        const auto row = bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(crop.top + y) * bitmap.width + crop.left;
        std::copy(row, row + part.width, part.pixels.begin() + static_cast<std::ptrdiff_t>(y) * part.width);
    }
    return part;
}

} // namespace

struct TextBlock::Shaped {
    Shaped(std::string_view text, const TextStyle& style) : face(style.font), fontSize(std::max(style.size, 1.0f))
    {
        breakLines(text, style);
        for (float excess = overflow(style); excess > 1 && fontSize > 1; excess = overflow(style)) {
            // Smaller letters wrap differently, so a wrapped text shrinks step by step.
            fontSize *= style.wrapWidth > 0 ? 0.95f : 0.999f / excess;
            breakLines(text, style);
        }
        measured.clear();
    }

    /// A line of the text is measured once at the measuring size, which its size does not change, although wrapping
    /// measures each line up to every word, and shrinking does all of that again at every step.
    [[nodiscard]] float widthOf(std::string_view line)
    {
        const auto [entry, isNew] = measured.try_emplace({line.data(), line.size()}, 0);
        if (isNew) {
            entry->second = face.width(line, kMeasuringSize);
        }
        return static_cast<float>(entry->second) * fontSize / kMeasuringSize;
    }

    [[nodiscard]] float overflow(const TextStyle& style) const
    {
        return std::max(style.fit.width > 0 ? box.width / style.fit.width : 0,
                        style.fit.height > 0 ? box.height / style.fit.height : 0);
    }

    /// How much of a paragraph goes on its first line: at least one word.
    [[nodiscard]] std::size_t firstLineLength(std::string_view paragraph, float wrapWidth)
    {
        std::size_t end = wrapWidth > 0 ? std::min(paragraph.find(' '), paragraph.size()) : paragraph.size();
        while (end < paragraph.size()) {
            const std::size_t next = std::min(paragraph.find(' ', end + 1), paragraph.size());
            if (widthOf(paragraph.substr(0, next)) > wrapWidth) {
                break;
            }
            end = next;
        }
        return end;
    }

    void breakLines(std::string_view text, const TextStyle& style)
    {
        lines.clear();
        box = {};
        for (std::size_t start = 0; start <= text.size(); start += lines.back().size() + 1) {
            const std::string_view paragraph = text.substr(start, text.find('\n', start) - start);
            lines.emplace_back(paragraph.substr(0, firstLineLength(paragraph, style.wrapWidth)));
            box = {std::max(box.width, widthOf(lines.back())), box.height + fontSize * kLineHeight};
        }
    }

    /// Brings the pixels up to date for a text shown at `density` pixels a unit.
    void refresh(Renderer& renderer, const TextStyle& style, float density)
    {
        const auto sizeAt = [&](float pixelsPerUnit) {
            const float largest =
                std::min(kLargestRasterSize, kLargestRasterSide * fontSize / std::max(box.width, box.height));
            return std::max(1, rounded(std::min(fontSize * pixelsPerUnit, largest)));
        };
        restingFrames = density == lastDensity ? std::min(restingFrames + 1, kFramesToSettle) : 0;
        lastDensity = density;
        const int wanted = sizeAt(density);
        const bool rests = restingFrames == kFramesToSettle;
        if (place.isLost() && !rests) {
            // What starts small is usually growing to its full size.
            rasterise(renderer, style, sizeAt(std::max(density, renderer.pixelsPerUnit())));
        } else if (place.isLost() || wanted > rasterSize * 3 / 2 || (wanted != rasterSize && rests)) {
            rasterise(renderer, style, wanted);
        }
    }

    void rasterise(Renderer& renderer, const TextStyle& style, int size)
    {
        const float density = static_cast<float>(size) / fontSize;
        const int outline = style.outlineWidth > 0 ? std::max(1, rounded(style.outlineWidth * density)) : 0;
        const int margin = outline + 2 + rounded(static_cast<float>(size) * kOverhang);
        const int width = rounded(box.width * density);
        Bitmap bitmap(width + 2 * margin, rounded(box.height * density) + 2 * margin);
        const auto paintLines = [&](const Typeface::Pen& pen) {
            float baseline = (kLineHeight + kCapitalHeight) / 2;
            for (const std::string& line : lines) {
                // Measuring a line shapes it, which costs nearly as much as painting it.
                const int spare = style.align == TextAlign::Left ? 0 : width - face.width(line, size);
                const int indent = style.align == TextAlign::Right ? spare : spare / 2;
                face.paint(bitmap, line, margin + indent, margin + rounded(baseline * static_cast<float>(size)), pen);
                baseline += kLineHeight;
            }
        };
        if (outline > 0) {
            paintLines({size, outline, style.outlineColor});
        }
        paintLines({size, 0, style.color});
        rasterSize = size;
        const auto span = [density](int pixels) {
            return static_cast<float>(pixels - 2 * SharedSheet::kRim) / density;
        };
        rasterBox = {span(bitmap.width), span(bitmap.height)};
        // The margins are there for what reaches beyond the letters' boxes; their clear pixels would only be blended
        // for nothing, a frame after frame for a text on screen.
        const Crop ink = inkOf(bitmap);
        const auto units = [density](int pixels) { return static_cast<float>(pixels) / density; };
        shownArea = {{units(ink.left), units(bitmap.height - ink.bottom)},
                     {span(ink.right - ink.left), span(ink.bottom - ink.top)}};
        place = renderer.sheet().add(cropped(bitmap, ink));
    }

    Typeface face;
    /// After shrinking to fit.
    float fontSize;
    /// While the text is shaped: the widths at the measuring size of the pieces of it measured so far, by where they
    /// lie in it.
    std::map<std::pair<const char*, std::size_t>, int> measured;
    std::vector<std::string> lines;
    Size box;

    SharedSheet::Place place;
    /// The font's size in the pixels; 0 until there are any.
    int rasterSize = 0;
    /// What the pixels span, centred on the box.
    Size rasterBox;
    /// Of that, the part that the sheet holds, from its bottom left corner.
    Rect shownArea;
    float lastDensity = 0;
    int restingFrames = 0;
};

TextBlock::TextBlock() = default;
TextBlock::~TextBlock() = default;

void TextBlock::setText(std::string_view text)
{
    if (text != content) {
        content = text;
        shaped.reset();
    }
}

void TextBlock::setStyle(const TextStyle& style)
{
    if (style != look) {
        look = style;
        shaped.reset();
    }
}

Size TextBlock::size() const
{
    if (!shaped) {
        shaped = std::make_unique<Shaped>(shownPart(content), look);
    }
    return shaped->box;
}

void TextBlock::draw(Renderer& renderer, const DrawState& state, Vec2 corner) const
{
    const Size box = size();
    const float scale = std::max(state.transform.xAxis.length(), state.transform.yAxis.length());
    if (box.width == 0 || scale == 0 || state.tint.a == 0) {
        return;
    }
    const float pixelsPerUnit = renderer.pixelsPerUnit();
    shaped->refresh(renderer, look, scale * pixelsPerUnit);

    DrawState placed = state;
    placed.transform.origin = state.transform.apply(corner + box.center() - shaped->rasterBox.center());
    // On whole pixels the letters stay crisp.
    const Vec2 pixel = placed.transform.origin * pixelsPerUnit;
    placed.transform.origin = Vec2{std::round(pixel.x), std::round(pixel.y)} * (1 / pixelsPerUnit);
    renderer.drawQuad(shaped->place.texture, placed, shaped->shownArea, shaped->place.uv);
}

} // namespace engine
