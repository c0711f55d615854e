#pragma once

// Plane geometry in design units. Y points up, and positive angles turn clockwise.

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    [[nodiscard]] float length() const;

    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 v, float factor) { return {v.x * factor, v.y * factor}; }
    friend constexpr bool operator==(Vec2, Vec2) = default;
};

/// The anchor in the middle of a node.
inline constexpr Vec2 kCenter{0.5f, 0.5f};

struct Size {
    float width = 0;
    float height = 0;

    [[nodiscard]] constexpr Vec2 center() const { return {width / 2, height / 2}; }

    friend constexpr bool operator==(Size, Size) = default;
};

struct Rect {
    /// The bottom left corner.
    Vec2 origin;
    Size size;

    [[nodiscard]] constexpr bool contains(Vec2 point) const
    {
        const Vec2 inside = point - origin;
        return inside.x >= 0 && inside.y >= 0 && inside.x <= size.width && inside.y <= size.height;
    }

    friend constexpr bool operator==(Rect, Rect) = default;
};

/// A transform of the plane, given by where it takes the two axes and the origin.
struct Affine {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin;

    [[nodiscard]] constexpr Vec2 turn(Vec2 direction) const { return xAxis * direction.x + yAxis * direction.y; }
    [[nodiscard]] constexpr Vec2 apply(Vec2 point) const { return turn(point) + origin; }

    /// The point that `apply` takes to `point`. A transform of scale 0 has none, and answers a point far outside any
    /// node.
    [[nodiscard]] Vec2 unapply(Vec2 point) const;

    /// First `inner`, then `outer`.
    friend constexpr Affine operator*(const Affine& outer, const Affine& inner)
    {
        return {outer.turn(inner.xAxis), outer.turn(inner.yAxis), outer.apply(inner.origin)};
    }
};

/// The value a fraction `t` of the way from `from` to `to`; exactly `to` at 1.
template <typename T>
[[nodiscard]] constexpr T mix(T from, T to, float t)
{
    return t == 1 ? to : from + (to - from) * t;
}

} // namespace engine
