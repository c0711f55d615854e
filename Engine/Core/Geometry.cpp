/*
 * Measures vectors and undoes transforms.
 */
#include "Engine/Core/Geometry.h"

#include <cmath>
#include <limits>

namespace engine {

float Vec2::length() const
{
    return std::hypot(x, y);
}

Vec2 Affine::unapply(Vec2 point) const
{
    const float determinant = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    if (determinant == 0) {
        constexpr float kFarAway = std::numeric_limits<float>::lowest();
        return {kFarAway, kFarAway};
    }
    // With axes (2, 0) and (0, 4) and origin (1, 1), the point (5, 9) has offset (4, 8) and
    // determinant 8, which gives (2, 2).
    const Vec2 offset = point - origin;
    return {(offset.x * yAxis.y - offset.y * yAxis.x) / determinant,
            (offset.y * xAxis.x - offset.x * xAxis.y) / determinant};
}

} // namespace engine
