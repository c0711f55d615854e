/*
 * Supplies drawing tests with colours, a tolerant colour comparison and a fixture that fills a
 * scene and reads pixels back. Tests place nodes in stage units, take a screenshot and pass it to
 * the reading helpers, which convert units to pixels.
 */
#pragma once

#include "Engine/Scene/ColorLayer.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Support/Engine/EngineTest.h"
#include "Tests/Support/Engine/Screenshot.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace engine {

inline constexpr Color kRed{255, 0, 0};
inline constexpr Color kGreen{0, 255, 0};
inline constexpr Color kBlue{0, 0, 255};

// GoogleTest finds this by the namespace of Color; the unary plus prints channels as numbers, not
// characters.
inline void PrintTo(Color color, std::ostream* stream)
{
    *stream << '(' << +color.r << ", " << +color.g << ", " << +color.b << ')';
}

/// In the channel that differs most.
[[nodiscard]] inline int difference(Color x, Color y)
{
    return std::max({std::abs(x.r - y.r), std::abs(x.g - y.g), std::abs(x.b - y.b)});
}

// Tolerates rounding in blending: 128 matches 125 to 131. Alpha is not compared.
MATCHER_P(LooksLike, color, "")
{
    return difference(arg, color) <= 3;
}

/// Reads back what the stage looks like, at two pixels a unit, on black.
class GraphicsTest : public support::EngineTest {
protected:
    [[nodiscard]] static Color colorAt(const Bitmap& picture, Vec2 point)
    {
        // Rows count from the top, so y is flipped: in a picture 900 pixels high, y 449 is row 900
        // - 1 - 898 = 1. A y of 450 would fall outside.
        return picture.at(static_cast<int>(point.x * 2), picture.height - 1 - static_cast<int>(point.y * 2));
    }

    /// How many pixels are not black.
    [[nodiscard]] static int inkIn(const Bitmap& picture)
    {
        return static_cast<int>(picture.pixels.size() - std::ranges::count(picture.pixels, kBlack));
    }

    // The area is in the parent's coordinates. The parent holds the layer; the returned pointer is
    // for further changes.
    static ColorLayer* fill(Node& parent, Color color, Rect area)
    {
        auto* layer = create<ColorLayer>(color);
        layer->setPosition(area.origin);
        layer->setSize(area.size);
        parent.addChild(layer);
        return layer;
    }

    static Sprite* addSprite(std::string_view frame, Vec2 center)
    {
        auto* sprite = add<Sprite>(Picture::frame(frame));
        sprite->setPosition(center);
        return sprite;
    }

    /// In the middle of the screen.
    static Text* addText(std::string_view words, std::string font = "")
    {
        auto* text = add<Text>();
        text->setStyle({.font = std::move(font), .size = 40});
        text->setLiteral(words);
        text->setPosition({150, 225});
        return text;
    }
};

} // namespace engine
