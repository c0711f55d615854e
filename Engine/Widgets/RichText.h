#pragma once

#include "Engine/Graphics/TextBlock.h"
#include "Engine/Widgets/Widget.h"

#include <memory>
#include <vector>

namespace engine {

/// A text whose parts differ in colour, size and weight, set from markup:
///
///     Roll a <font color="#E03030">six</font> to leave home.<br/><b>Three sixes</b> end the turn.
///
/// `font` takes `color` ("#RRGGBB") and `size`; `b` is bold; `br` and line feeds break the line. Anything else is shown
/// as it stands, and markup that does not parse is shown whole as plain text. Lines break between words to stay within
/// the widget's width (0 breaks only where asked) and are set from the top of its box downward, each from the left.
class RichText : public Widget {
public:
    RichText();
    ~RichText() override;

    void setMarkup(std::string_view markup);
    [[nodiscard]] const std::string& markup() const { return source; }
    /// What a part has unless its markup says otherwise. Alignment, wrapping and fitting are not used.
    [[nodiscard]] const TextStyle& style() const { return base; }
    void setStyle(const TextStyle& style);

    /// The size of the lines as laid out for the width that the widget has now.
    [[nodiscard]] Size contentSize();

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    struct Piece;

    void layOut();

    std::string source;
    TextStyle base;
    std::vector<Piece> pieces;
    Size laidOut;
    /// The width for which the pieces were laid out; negative when they are out of date.
    float laidOutFor = -1;
};

} // namespace engine
