#include "Engine/Scene/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

/// The width over which an edge fades out.
constexpr float kFeather = 0.5f;
constexpr int kJoinSegments = 16;
/// The cosine of the sharpest bend, about six degrees, whose gap is too fine to need a round join.
constexpr float kGentleBend = 0.995f;
/// How far a spline may stray from one of its straight pieces: a tenth of a pixel shows nowhere.
constexpr float kStraightEnough = 0.1f;

/// The point a share `u` of the way along the spline's piece from `points[index]` to the point after it.
Vec2 splinePoint(std::span<const Vec2> points, float tension, std::ptrdiff_t index, float u)
{
    const auto last = std::ssize(points) - 1;
    const auto at = [&](int offset) { return points[std::clamp<std::ptrdiff_t>(index + offset, 0, last)]; };
    const float slack = (1 - tension) / 2;
    return mix(at(0), at(1), u * u * (3 - 2 * u)) + (at(1) - at(-1)) * (slack * u * (u - 1) * (u - 1))
        + (at(2) - at(0)) * (slack * u * u * (u - 1));
}

/// Whether every one of `between` lies within `slack` of the straight line from one end to the other.
bool isStraight(Vec2 from, Vec2 to, std::span<const Vec2> between, float slack)
{
    const Vec2 along = to - from;
    const float length = along.length();
    return length > 0 && std::ranges::all_of(between, [&](Vec2 point) {
               const Vec2 offset = point - from;
               const float share = (offset.x * along.x + offset.y * along.y) / (length * length);
               return share >= 0 && share <= 1 && std::abs(along.x * offset.y - along.y * offset.x) <= slack * length;
           });
}

/// From the centre of a circle of so many segments toward its corner `i`, counter-clockwise from the right.
Vec2 direction(int i, int segments)
{
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i % segments) / static_cast<float>(segments);
    return {std::cos(angle), std::sin(angle)};
}

} // namespace

DrawNode::DrawNode(float lineWidth)
{
    setLineWidth(lineWidth);
}

void DrawNode::setLineWidth(float lineWidth)
{
    width = std::clamp(lineWidth, 0.0f, kMaxLineWidth);
}

void DrawNode::clear()
{
    corners.clear();
    soleDisc.reset();
}

bool DrawNode::isEmpty() const
{
    return corners.empty();
}

/// Samples that lie on one straight line make one piece, as every quad costs the driver the same however short it is.
/// A piece never reaches across one of the points, so that moving the last point leaves the stretches before those that
/// lead to it as they were.
void DrawNode::drawSpline(std::span<const Vec2> points, float tension, int segments, Color color)
{
    if (points.empty()) {
        return;
    }
    soleDisc.reset();
    const float radius = width / 2;
    Rim from{points.front(), {}};
    const auto lineTo = [&](Vec2 to) {
        const Vec2 step = to - from.center;
        if (step.length() < kFeather) {
            return;
        }
        const Vec2 left = Vec2{-step.y, step.x} * (1 / step.length());
        if (from.outward == Vec2{}) { // the round start
            addDisc(from.center, radius, kJoinSegments, color);
            from.outward = left;
        } else if (left.x * from.outward.x + left.y * from.outward.y < kGentleBend) {
            addJoin(from.center, from.outward, left, radius, color);
            from.outward = left;
        }
        addPiece(from, {to, left}, radius, color);
        from = {to, left};
    };
    const auto stretches = std::ssize(points) - 1;
    const int steps = stretches > 0 ? std::max(1, static_cast<int>(segments / stretches)) : 0;
    for (std::ptrdiff_t stretch = 0; stretch < stretches; ++stretch) {
        passed.clear();
        std::optional<Vec2> reached;
        for (int i = 1; i <= steps; ++i) {
            const Vec2 next = splinePoint(points, tension, stretch, static_cast<float>(i) / static_cast<float>(steps));
            if (reached) {
                passed.push_back(*reached);
                if (!isStraight(from.center, next, passed, kStraightEnough)) {
                    lineTo(*reached);
                    passed.clear();
                }
            }
            reached = next;
        }
        if (reached) {
            lineTo(*reached);
        }
    }
    addDisc(from.center, radius, kJoinSegments, color);
}

void DrawNode::padTo(std::size_t quads, Vec2 point)
{
    const Renderer::Corner nowhere{point, {0, 0, 0, 0}};
    if (corners.size() < quads * 4) {
        corners.resize(quads * 4, nowhere);
    }
}

void DrawNode::drawSolidCircle(Vec2 center, float radius, int segments, Color color)
{
    if (corners.empty()) {
        soleDisc = Disc{center, radius, segments, color};
    } else {
        soleDisc.reset();
    }
    addDisc(center, radius, segments, color);
}

std::optional<std::vector<Vec2>> DrawNode::outline(float alpha) const
{
    constexpr int kFewestSegments = 3;
    if (!soleDisc || soleDisc->segments < kFewestSegments) {
        return std::nullopt;
    }
    const auto [center, radius, segments, color] = *soleDisc;
    // The circle is solid to within half a feather of its radius, and fades out evenly over the feather.
    const float opaqueShare = color.a > 0 ? 1 - alpha * 255 / static_cast<float>(color.a) : 0;
    if (opaqueShare <= 0) {
        return std::vector<Vec2>{};
    }
    const float reach = std::max(radius - kFeather / 2, 0.0f) + kFeather * opaqueShare;
    std::vector<Vec2> polygon;
    for (int i = 0; i < segments; ++i) {
        polygon.push_back(center + direction(i, segments) * reach);
    }
    return polygon;
}

void DrawNode::addDisc(Vec2 center, float radius, int segments, Color color)
{
    for (int i = 0; i < segments; ++i) {
        addStrip({center, direction(i, segments)}, {center, direction(i + 1, segments)}, radius, color);
    }
}

/// From the centre out: solid, then fading out over the feather.
void DrawNode::addStrip(Rim from, Rim to, float radius, Color color)
{
    const float solid = std::max(radius - kFeather / 2, 0.0f);
    corners.insert(
        corners.end(),
        {{from.center, color}, {to.center, color}, {outside(to, solid), color}, {outside(from, solid), color}});
    addFeather(from, to, solid, color);
}

/// A straight piece of a line: the solid core whole, and a feather on each side. Every quad costs the driver the same,
/// however thin, and a long trail is hundreds of them.
void DrawNode::addPiece(Rim from, Rim to, float radius, Color color)
{
    const float solid = std::max(radius - kFeather / 2, 0.0f);
    const Rim fromRight{from.center, from.outward * -1};
    const Rim toRight{to.center, to.outward * -1};
    corners.insert(corners.end(),
                   {{outside(fromRight, solid), color},
                    {outside(toRight, solid), color},
                    {outside(to, solid), color},
                    {outside(from, solid), color}});
    addFeather(from, to, solid, color);
    addFeather(fromRight, toRight, solid, color);
}

void DrawNode::addFeather(Rim from, Rim to, float solid, Color color)
{
    const Color clear{color.r, color.g, color.b, 0};
    corners.insert(corners.end(),
                   {{outside(from, solid), color},
                    {outside(to, solid), color},
                    {outside(to, solid + kFeather), clear},
                    {outside(from, solid + kFeather), clear}});
}

/// Rounds the outer side of a bend from the piece whose left is `before` to the one whose left is `after`. The inner
/// side is covered by the pieces themselves.
void DrawNode::addJoin(Vec2 center, Vec2 before, Vec2 after, float radius, Color color)
{
    // Turning left, the outer side is on the right, and its outline turns left with the line.
    const float turning = before.x * after.y - before.y * after.x > 0 ? 1.0f : -1.0f;
    const Vec2 first = before * -turning;
    const float angle = std::acos(std::clamp(before.x * after.x + before.y * after.y, -1.0f, 1.0f));
    const int steps = std::max(1, static_cast<int>(std::ceil(angle * kJoinSegments / (2 * std::numbers::pi_v<float>))));
    const auto rim = [&](int i) {
        const float turned = turning * angle * static_cast<float>(i) / static_cast<float>(steps);
        const float cos = std::cos(turned);
        const float sin = std::sin(turned);
        return Rim{center, {first.x * cos - first.y * sin, first.x * sin + first.y * cos}};
    };
    for (int i = 0; i < steps; ++i) {
        addStrip(rim(i), rim(i + 1), radius, color);
    }
}

void DrawNode::draw(Renderer& renderer, const DrawState& state)
{
    renderer.fillQuads(state, corners);
}

} // namespace engine
