#include "Engine/Scene/RadialProgress.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr Vec2 kMiddle{0.5f, 0.5f};

/// Where a ray from the middle, that many degrees clockwise from straight up, leaves the unit square.
Vec2 edgeAt(float degrees)
{
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const Vec2 ray{std::sin(radians), std::cos(radians)};
    return kMiddle + ray * (0.5f / std::max(std::abs(ray.x), std::abs(ray.y)));
}

} // namespace

RadialProgress::RadialProgress(Picture picture)
{
    setAnchor(kCenter);
    setPicture(std::move(picture));
}

void RadialProgress::setPicture(Picture picture)
{
    shown = std::move(picture);
    setSize(shown.size());
}

void RadialProgress::setPercent(float percent)
{
    filled = std::clamp(percent, 0.0f, 100.0f);
}

void RadialProgress::draw(Renderer& renderer, const DrawState& state)
{
    const float sweep = filled * 360 / 100;
    if (sweep <= 0) {
        return;
    }
    // A fan of triangles from the middle, broken at every corner that the sweep passes, so that each edge is straight.
    std::vector<float> stops{0};
    for (const float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        if (corner < sweep) {
            stops.push_back(corner);
        }
    }
    stops.push_back(sweep);
    std::vector<Vec2> shares;
    for (std::size_t index = 1; index < stops.size(); ++index) {
        for (Vec2 corner : {kMiddle, edgeAt(stops[index - 1]), edgeAt(stops[index]), edgeAt(stops[index])}) {
            shares.push_back(reversed ? Vec2{1 - corner.x, corner.y} : corner);
        }
    }
    shown.drawPieces(renderer, state, {{}, size()}, shares);
}

} // namespace engine
