#include "Engine/Graphics/Typeface.h"

#include "Engine/Core/Immortal.h"
#include "Engine/Core/Log.h"
#include "Engine/Graphics/SdlSurface.h"
#include "Engine/Storage/Files.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <bit>
#include <list>
#include <memory>
#include <set>

namespace engine {
namespace {

constexpr std::string_view kSystemFont = "fonts/bold.ttf";
/// Each takes a third of a megabyte.
constexpr std::size_t kMostOpenFonts = 8;

struct Script {
    char32_t first;
    char32_t last;
    const char* tag;
    const char* file;
};
constexpr std::array kScripts{Script{0x900, 0x97F, "Deva", "fonts/devanagari.ttf"},
                              Script{0x980, 0x9FF, "Beng", "fonts/bengali.ttf"},
                              Script{0xA80, 0xAFF, "Gujr", "fonts/gujarati.ttf"}};

using Font = std::shared_ptr<TTF_Font>;

struct OpenFont {
    std::string path;
    int size = 0;
    int outline = 0;
    Font font;
};

/// One font object for each size and outline in recent use, since changing either throws its glyphs away.
struct OpenFonts {
    OpenFonts() { TTF_Init(); }

    /// The one used last comes first.
    std::list<OpenFont> fonts;
    std::set<std::string> damaged;
};

Font openFont(const std::string& path, int size, int outline = 0)
{
    auto& [fonts, damaged] = immortal<OpenFonts>();
    if (path.empty() || damaged.contains(path)) {
        return nullptr;
    }
    const auto found = std::ranges::find_if(
        fonts, [&](const OpenFont& open) { return open.size == size && open.outline == outline && open.path == path; });
    if (found != fonts.end()) {
        fonts.splice(fonts.begin(), fonts, found);
        return found->font;
    }
    Font font;
    if (fonts.size() == kMostOpenFonts) {
        // Resizing a font is much quicker than opening it.
        if (fonts.back().path == path && TTF_SetFontSize(fonts.back().font.get(), size) == 0) {
            font = fonts.back().font;
        }
        fonts.pop_back();
    }
    if (!font) {
        font = Font(TTF_OpenFont(path.c_str(), size), TTF_CloseFont);
    }
    if (!font) {
        log::warning("the font {} is damaged", path);
        damaged.insert(path);
        return nullptr;
    }
    // Unhinted, a line's width is in proportion to its size.
    TTF_SetFontHinting(font.get(), TTF_HINTING_NONE);
    TTF_SetFontOutline(font.get(), outline);
    fonts.push_front({path, size, outline, font});
    return font;
}

/// Takes the first character off a text.
char32_t takeCharacter(std::string_view& text)
{
    const auto lead = static_cast<unsigned char>(text.front());
    char32_t code = lead & (0x7F >> std::countl_one(lead));
    text.remove_prefix(1);
    for (; !text.empty() && (text.front() & 0xC0) == 0x80; text.remove_prefix(1)) {
        code = code << 6 | (text.front() & 0x3F);
    }
    return code;
}

/// Joiners, and the full stops that the Indic scripts share.
bool continuesAnyScript(char32_t code)
{
    return code == 0x200C || code == 0x200D || code == 0x964 || code == 0x965;
}

struct Run {
    std::string text;
    std::string path;
    const Script* script = nullptr;

    [[nodiscard]] Font font(int size, int outline = 0) const
    {
        Font font = openFont(path, size, outline);
        if (font) {
            TTF_SetFontScriptName(font.get(), script != nullptr ? script->tag : "Latn");
        }
        return font;
    }

    [[nodiscard]] int width(int size) const
    {
        int pixels = 0;
        if (const Font plain = font(size)) {
            TTF_SizeUTF8(plain.get(), text.c_str(), &pixels, nullptr);
        }
        return pixels;
    }
};

std::vector<Run> splitByScript(std::string_view line, const std::string& path, int size)
{
    const Font own = openFont(path, size);
    std::vector<Run> runs;
    while (!line.empty()) {
        const char* start = line.data();
        const char32_t code = takeCharacter(line);
        const auto* found =
            std::ranges::find_if(kScripts, [code](const Script& s) { return code >= s.first && code <= s.last; });
        const Script* script = found == kScripts.end() ? nullptr : found;
        const bool continues = !runs.empty() && runs.back().script != nullptr && continuesAnyScript(code);
        if (!continues) {
            const bool provided = own && TTF_GlyphIsProvided32(own.get(), code) != 0;
            std::string face = provided ? path : files().fullPath(script != nullptr ? script->file : kSystemFont);
            if (runs.empty() || runs.back().script != script || runs.back().path != face) {
                runs.push_back({"", std::move(face), script});
            }
        }
        runs.back().text.append(start, line.data());
    }
    return runs;
}

void blend(Bitmap& target, const SDL_Surface& letters, int left, int top, Color color)
{
    for (int y = std::max(0, -top); y < std::min(letters.h, target.height - top); ++y) {
        const auto* row =
            static_cast<const Uint32*>(letters.pixels) + static_cast<std::ptrdiff_t>(y) * letters.pitch / 4;
        for (int x = std::max(0, -left); x < std::min(letters.w, target.width - left); ++x) {
            const auto coverage = static_cast<std::uint8_t>(row[x] >> 24);
            if (coverage == 0) {
                continue;
            }
            const Color ink = premultiplied(color * Color{255, 255, 255, coverage});
            Color& pixel = target.at(left + x, top + y);
            const auto over = [&](int above, int below) {
                return static_cast<std::uint8_t>(above + below * (255 - ink.a) / 255);
            };
            pixel = {over(ink.r, pixel.r), over(ink.g, pixel.g), over(ink.b, pixel.b), over(ink.a, pixel.a)};
        }
    }
}

} // namespace

Typeface::Typeface(std::string_view fontName) : path(files().fullPath(fontName))
{
    if (path.empty() || fontName.empty() || fontName.ends_with('/')) {
        path = files().fullPath(kSystemFont);
    }
}

int Typeface::width(std::string_view line, int size) const
{
    int pixels = 0;
    for (const Run& run : splitByScript(line, path, size)) {
        pixels += run.width(size);
    }
    return pixels;
}

void Typeface::paint(Bitmap& target, std::string_view line, int left, int baseline, const Pen& pen) const
{
    for (const Run& run : splitByScript(line, path, pen.size)) {
        const Font plain = run.font(pen.size);
        const Font font = run.font(pen.size, pen.outline);
        if (!plain || !font) {
            continue;
        }
        if (const SdlSurface letters{TTF_RenderUTF8_Blended(font.get(), run.text.c_str(), {255, 255, 255, 255})}) {
            blend(target, *letters, left - pen.outline, baseline - TTF_FontAscent(plain.get()) - pen.outline,
                  pen.color);
        }
        left += run.width(pen.size);
    }
}

} // namespace engine
