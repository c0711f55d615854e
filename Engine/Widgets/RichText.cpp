/*
 * Turns markup into lines of separately drawn words. `parse` flattens the XML tree into runs of
 * one style, `layOut` cuts the runs into words, spaces and breaks and gives each a place, and
 * `draw` paints the result. The setters just mark the layout as stale; `contentSize` and `draw`
 * both call `layOut`, which rebuilds the pieces only when the width differs from the one they were
 * laid out for.
 */
#include "Engine/Widgets/RichText.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace engine {

/// One word, or one space, in its own style, and where its box's top left corner lies below the widget's top.
struct RichText::Piece {
    // Null for a line break and for a space dropped at a line's start.
    std::unique_ptr<TextBlock> block;
    Vec2 corner;
    bool isSpace = false;
    bool breaksLine = false;
};

namespace {

/// Thickening the letters in their own colour makes them bold in any font.
constexpr float kBoldOutlineShare = 0.03f;

struct Run {
    std::string text;
    TextStyle style;
    bool breaksLine = false;
};

/// "#RRGGBB".
std::optional<Color> colorFrom(std::string_view hex)
{
    // Checked in full first, because `std::stoi` throws on text without digits. "#E03030" gives
    // 224, 48 and 48.
    if (hex.size() != 7 || hex[0] != '#' || !std::ranges::all_of(hex.substr(1), ::isxdigit)) {
        return std::nullopt;
    }
    const auto channel = [hex](std::size_t at) {
        return static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16));
    };
    return Color{channel(1), channel(3), channel(5)};
}

void collect(const pugi::xml_node& node, const TextStyle& style, std::vector<Run>& runs)
{
    for (const pugi::xml_node& part : node.children()) {
        const std::string_view tag = part.name();
        if (part.type() == pugi::node_pcdata) {
            runs.push_back({part.value(), style});
        } else if (tag == "br") {
            runs.push_back({"", style, true});
        } else if (tag == "b") {
            TextStyle bold = style;
            bold.outlineWidth = style.size * kBoldOutlineShare;
            bold.outlineColor = style.color;
            collect(part, bold, runs);
        } else if (tag == "font") {
            TextStyle own = style;
            if (const auto color = colorFrom(part.attribute("color").value())) {
                own.color = *color;
                // An outline follows the new colour, or bold letters would keep a rim in the outer
                // one.
                own.outlineColor = style.outlineWidth > 0 ? *color : style.outlineColor;
            }
            own.size = part.attribute("size").as_float(style.size);
            collect(part, own, runs);
        } else {
            collect(part, style, runs);
        }
    }
}

std::vector<Run> parse(const std::string& markup, const TextStyle& style)
{
    pugi::xml_document document;
    // The wrapper gives the document a single root, since pugixml drops text outside of one.
    // `parse_ws_pcdata` keeps text that is nothing but a space, such as the one between two bold
    // words.
    const std::string wrapped = "<text>" + markup + "</text>";
    if (!document.load_string(wrapped.c_str(), pugi::parse_default | pugi::parse_ws_pcdata)) {
        return {{markup, style}};
    }
    std::vector<Run> runs;
    collect(document.child("text"), style, runs);
    return runs;
}

} // namespace

RichText::RichText()
{
    base.align = TextAlign::Left;
}

// Defined here, where `Piece` is complete, as destroying the vector needs it.
RichText::~RichText() = default;

void RichText::setMarkup(std::string_view markup)
{
    source = markup;
    laidOutFor = -1;
}

void RichText::setStyle(const TextStyle& style)
{
    base = style;
    base.align = TextAlign::Left;
    base.wrapWidth = 0;
    base.fit = {};
    laidOutFor = -1;
}

Size RichText::contentSize()
{
    layOut();
    return laidOut;
}

void RichText::layOut()
{
    const float width = size().width;
    if (laidOutFor == width) {
        return;
    }
    laidOutFor = width;
    pieces.clear();
    for (const Run& run : parse(source, base)) {
        if (run.breaksLine) {
            pieces.push_back({nullptr, {}, false, true});
        }
        std::size_t from = 0;
        while (from < run.text.size()) {
            const char first = run.text[from];
            const bool lineFeed = first == '\n';
            const bool space = first == ' ' || first == '\t';
            // The last word has no separator after it, and the minimum turns `npos` into the
            // text's end. "ab cd" is cut at 2, 3 and 5.
            const std::size_t end =
                lineFeed || space ? from + 1 : std::min(run.text.find_first_of(" \t\n", from), run.text.size());
            if (lineFeed) {
                pieces.push_back({nullptr, {}, false, true});
            } else {
                auto block = std::make_unique<TextBlock>();
                block->setStyle(run.style);
                block->setText(space ? " " : std::string_view(run.text).substr(from, end - from));
                pieces.push_back({std::move(block), {}, space});
            }
            from = end;
        }
    }

    // Greedy filling: a word that would cross the width starts a new line, and spaces at a line's start are dropped.
    TextBlock emptyLine;
    // Lends its height to a line without words, as between two breaks in a row.
    emptyLine.setStyle(base);
    emptyLine.setText(" ");
    float x = 0;
    float lineTop = 0;
    float lineHeight = 0;
    float widest = 0;
    std::size_t lineStart = 0;
    // Ends the line of pieces from `lineStart` up to, but without, `next`. Only now is the line's
    // height known: at a top of 0, words 20 and 30 high get a `corner.y` of 10 and 0.
    const auto endLine = [&](std::size_t next) {
        lineHeight = lineHeight > 0 ? lineHeight : emptyLine.size().height;
        // The words of a line stand on its bottom.
        for (std::size_t index = lineStart; index < next; ++index) {
            if (pieces[index].block) {
                pieces[index].corner.y = lineTop + lineHeight - pieces[index].block->size().height;
            }
        }
        lineTop += lineHeight;
        widest = std::max(widest, x);
        x = 0;
        lineHeight = 0;
        lineStart = next;
    };
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        Piece& piece = pieces[index];
        if (piece.breaksLine) {
            endLine(index + 1);
            continue;
        }
        const Size own = piece.block->size();
        if (piece.isSpace && x == 0) {
            piece.block.reset();
            continue;
        }
        // In a width of 100, a word of 40 at 70 would reach 110 and moves down. The test for `x >
        // 0` leaves a word wider than the whole line where it is, instead of putting an empty line
        // before it.
        if (width > 0 && x > 0 && x + own.width > width && !piece.isSpace) {
            endLine(index);
        }
        piece.corner.x = x;
        x += own.width;
        lineHeight = std::max(lineHeight, own.height);
    }
    // The last line has no break to end it. Empty markup still gets the height of one line.
    endLine(pieces.size());
    laidOut = {widest, lineTop};
}

void RichText::draw(Renderer& renderer, const DrawState& state)
{
    layOut();
    const float top = size().height;
    for (const Piece& piece : pieces) {
        if (piece.block) {
            const Size own = piece.block->size();
            // `corner` counts down from the top, while drawing counts up from the bottom: in a box
            // 100 high, a `corner.y` of 10 and a height of 20 give 70.
            piece.block->draw(renderer, state, {piece.corner.x, top - piece.corner.y - own.height});
        }
    }
}

} // namespace engine
