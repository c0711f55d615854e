#include "Engine/Graphics/Typeface.h"

#include "Engine/Core/Immortal.h"
#include "Engine/Core/LateLibrary.h"
#include "Engine/Core/Log.h"
#include "Engine/Graphics/SdlSurface.h"
#include "Engine/Storage/Files.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <bit>
#include <list>
#include <memory>
#include <optional>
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

/// SDL_ttf's functions. The library and the shaping and font libraries behind it are opened by the first text, which
/// keeps them out of the start and out of the scope in which the graphics driver is linked.
struct SdlTtf {
    decltype(&TTF_Init) init = nullptr;
    decltype(&TTF_OpenFont) openFont = nullptr;
    decltype(&TTF_CloseFont) closeFont = nullptr;
    decltype(&TTF_SetFontSize) setFontSize = nullptr;
    decltype(&TTF_SetFontHinting) setFontHinting = nullptr;
    decltype(&TTF_SetFontOutline) setFontOutline = nullptr;
    decltype(&TTF_SetFontScriptName) setFontScriptName = nullptr;
    decltype(&TTF_SizeUTF8) sizeUtf8 = nullptr;
    decltype(&TTF_GlyphIsProvided32) glyphIsProvided = nullptr;
    decltype(&TTF_RenderUTF8_Blended) renderUtf8 = nullptr;
    decltype(&TTF_FontAscent) fontAscent = nullptr;
};

/// Null, with one log line, where the library is missing; then no text is drawn.
const SdlTtf* loadTtf()
{
    static const std::optional<SdlTtf> loaded = []() -> std::optional<SdlTtf> {
        const LateLibrary library{"libSDL2_ttf-2.0.so.0"};
        const auto find = [&library](auto& function, const char* name) { return library.find(function, name); };
        SdlTtf found;
        if (find(found.init, "TTF_Init") && find(found.openFont, "TTF_OpenFont")
            && find(found.closeFont, "TTF_CloseFont") && find(found.setFontSize, "TTF_SetFontSize")
            && find(found.setFontHinting, "TTF_SetFontHinting") && find(found.setFontOutline, "TTF_SetFontOutline")
            && find(found.setFontScriptName, "TTF_SetFontScriptName") && find(found.sizeUtf8, "TTF_SizeUTF8")
            && find(found.glyphIsProvided, "TTF_GlyphIsProvided32") && find(found.renderUtf8, "TTF_RenderUTF8_Blended")
            && find(found.fontAscent, "TTF_FontAscent") && found.init() == 0) {
            return found;
        }
        log::error("no text: SDL_ttf cannot be loaded");
        return std::nullopt;
    }();
    return loaded ? &*loaded : nullptr;
}

/// Once a font is open.
const SdlTtf& ttf()
{
    return *loadTtf();
}

using Font = std::shared_ptr<TTF_Font>;

struct OpenFont {
    std::string path;
    int size = 0;
    int outline = 0;
    Font font;
};

/// One font object for each size and outline in recent use, since changing either throws its glyphs away.
struct OpenFonts {
    /// The one used last comes first.
    std::list<OpenFont> fonts;
    std::set<std::string> damaged;
};

Font openFont(const std::string& path, int size, int outline = 0)
{
    auto& [fonts, damaged] = immortal<OpenFonts>();
    if (path.empty() || damaged.contains(path) || loadTtf() == nullptr) {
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
        if (fonts.back().path == path && ttf().setFontSize(fonts.back().font.get(), size) == 0) {
            font = fonts.back().font;
        }
        fonts.pop_back();
    }
    if (!font) {
        font = Font(ttf().openFont(path.c_str(), size), ttf().closeFont);
    }
    if (!font) {
        log::warning("the font {} is damaged", path);
        damaged.insert(path);
        return nullptr;
    }
    // Unhinted, a line's width is in proportion to its size.
    ttf().setFontHinting(font.get(), TTF_HINTING_NONE);
    ttf().setFontOutline(font.get(), outline);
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
            ttf().setFontScriptName(font.get(), script != nullptr ? script->tag : "Latn");
        }
        return font;
    }

    [[nodiscard]] int width(int size) const
    {
        int pixels = 0;
        if (const Font plain = font(size)) {
            ttf().sizeUtf8(plain.get(), text.c_str(), &pixels, nullptr);
        }
        return pixels;
    }
};

std::vector<Run> splitByScript(std::string_view line, const std::string& path, int size)
{
    const Font own = openFont(path, size);
    std::vector<Run> runs;
    // Where the face of the letter before is kept: a letter mostly keeps to it, and then the paths need no comparing.
    // A face's path stays where it is kept for the whole line.
    const std::string* lastFace = nullptr;
    while (!line.empty()) {
        const char* start = line.data();
        const char32_t code = takeCharacter(line);
        // The scripts with faces of their own lie above the Latin letters, which most texts are made of.
        const auto* found = code < kScripts.front().first
            ? kScripts.end()
            : std::ranges::find_if(kScripts, [code](const Script& s) { return code >= s.first && code <= s.last; });
        const Script* script = found == kScripts.end() ? nullptr : found;
        const bool continues = !runs.empty() && runs.back().script != nullptr && continuesAnyScript(code);
        if (!continues) {
            const bool provided = own && ttf().glyphIsProvided(own.get(), code) != 0;
            // A copy of the face's path for every character was most of a line's measuring.
            const std::string& face =
                provided ? path : files().shippedPath(script != nullptr ? script->file : kSystemFont);
            if (runs.empty() || runs.back().script != script || (&face != lastFace && runs.back().path != face)) {
                runs.push_back({"", face, script});
            }
            lastFace = &face;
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

Typeface::Typeface(std::string_view fontName)
    : path(fontName.empty() || fontName.ends_with('/') ? "" : files().shippedPath(fontName))
{
    if (path.empty()) {
        path = files().shippedPath(kSystemFont);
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
    const std::vector<Run> runs = splitByScript(line, path, pen.size);
    for (const Run& run : runs) {
        const Font plain = run.font(pen.size);
        const Font font = run.font(pen.size, pen.outline);
        if (!plain || !font) {
            continue;
        }
        if (const SdlSurface letters{ttf().renderUtf8(font.get(), run.text.c_str(), {255, 255, 255, 255})}) {
            blend(target, *letters, left - pen.outline, baseline - ttf().fontAscent(plain.get()) - pen.outline,
                  pen.color);
        }
        // Only a run that another follows needs its width.
        if (&run != &runs.back()) {
            left += run.width(pen.size);
        }
    }
}

} // namespace engine
