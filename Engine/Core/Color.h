#pragma once

#include <cstdint>

namespace engine {

/// A colour with straight, not premultiplied, alpha.
struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    /// One colour seen through the other.
    friend constexpr Color operator*(Color x, Color y)
    {
        constexpr auto scaled = [](int p, int q) { return static_cast<std::uint8_t>((p * q + 127) / 255); };
        return {scaled(x.r, y.r), scaled(x.g, y.g), scaled(x.b, y.b), scaled(x.a, y.a)};
    }
    friend constexpr bool operator==(Color, Color) = default;
};

inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kTransparent{0, 0, 0, 0};

} // namespace engine
