#pragma once

#include "Engine/Graphics/DrawState.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class TextAlign { Left, Center, Right };

/// How a text looks. Lengths are in design units.
struct TextStyle {
    /// A font file. A name that is no file ("" or "fonts/") stands for the system's font. Either way, a script that the
    /// face lacks is set in one that has it.
    std::string font;
    float size = 14;
    Color color = kWhite;
    float outlineWidth = 0;
    Color outlineColor = kBlack;
    /// Of the lines among each other.
    TextAlign align = TextAlign::Center;
    /// Lines break at spaces to stay within this width; 0 breaks them only at line feeds.
    float wrapWidth = 0;
    /// A text that would be wider or higher than this is set smaller until it fits; 0 leaves that side free.
    Size fit;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

/// A shaped UTF-8 text. It is measured without a GL context, and rasterised only when drawn, at the size it is shown.
class TextBlock {
public:
    TextBlock();
    ~TextBlock();
    TextBlock(const TextBlock&) = delete;
    TextBlock& operator=(const TextBlock&) = delete;

    [[nodiscard]] const std::string& text() const { return content; }
    void setText(std::string_view text);

    [[nodiscard]] const TextStyle& style() const { return look; }
    void setStyle(const TextStyle& style);

    /// The box of the lines, in whose middle a line of capitals looks centred. An empty text has no width.
    [[nodiscard]] Size size() const;

    /// Draws the box with its bottom left corner at `corner`.
    void draw(Renderer& renderer, const DrawState& state, Vec2 corner) const;

private:
    struct Shaped;

    std::string content;
    TextStyle look;
    mutable std::unique_ptr<Shaped> shaped;
};

} // namespace engine
