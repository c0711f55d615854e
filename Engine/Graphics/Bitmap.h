#pragma once

#include "Engine/Core/Color.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

/// Pixels in memory, row by row from the top, with premultiplied alpha.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;

    Bitmap() = default;
    /// A transparent one.
    Bitmap(int width, int height);

    /// A PNG or JPEG file. One that is missing or damaged gives an empty bitmap and one log line.
    [[nodiscard]] static Bitmap load(const std::string& name);
    /// The same for a file that has been read.
    [[nodiscard]] static Bitmap decode(std::string_view bytes, std::string_view name);
    [[nodiscard]] bool savePng(const std::string& path) const;
    /// The bytes of a PNG file of it, with its alpha straight again; empty for an empty bitmap.
    [[nodiscard]] std::string encodePng() const;

    /// The part of it at `x`, `y` from the top left, as much of that part as lies within it.
    [[nodiscard]] Bitmap cropped(int x, int y, int width, int height) const;

    [[nodiscard]] bool isEmpty() const { return pixels.empty(); }
    [[nodiscard]] Color& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    [[nodiscard]] Color at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

[[nodiscard]] constexpr Color premultiplied(Color color)
{
    return color * Color{color.a, color.a, color.a, 255};
}

/// Near enough the colour before `premultiplied`, for whoever wants it plain, such as a window's icon.
[[nodiscard]] constexpr Color unpremultiplied(Color color)
{
    if (color.a == 0) {
        return color;
    }
    const auto divided = [a = color.a](int p) {
        return static_cast<std::uint8_t>(std::min(255, (p * 255 + a / 2) / a));
    };
    return {divided(color.r), divided(color.g), divided(color.b), color.a};
}

} // namespace engine
