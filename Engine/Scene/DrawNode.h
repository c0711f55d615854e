#pragma once

#include "Engine/Graphics/Renderer.h"
#include "Engine/Scene/Node.h"

#include <optional>
#include <span>
#include <vector>

namespace engine {

/// Smooth-edged shapes, kept until `clear`.
class DrawNode : public Node {
public:
    /// Lines are never drawn wider than this many units, whatever is asked for.
    static constexpr float kMaxLineWidth = 8;

    explicit DrawNode(float lineWidth = 2);

    void setLineWidth(float width);
    void clear();
    [[nodiscard]] bool isEmpty() const;

    /// A cardinal spline through `points`, in up to `segments` straight pieces, with round ends.
    void drawSpline(std::span<const Vec2> points, float tension, int segments, Color color);
    /// How many quads what has been drawn since `clear` takes.
    [[nodiscard]] std::size_t quadCount() const { return corners.size() / 4; }
    /// Adds clear quads of no size at `point` until there are that many. A shape that is drawn anew every frame, a few
    /// quads more or fewer each time, thus keeps the frame's shape, and only the part of it that moved is drawn anew.
    void padTo(std::size_t quads, Vec2 point);
    void drawSolidCircle(Vec2 center, float radius, int segments, Color color);

    /// Where the node is more opaque than `alpha`, from 0 to 1, as a convex polygon counter-clockwise in its own
    /// coordinates, if it is one: while the node holds one solid circle and nothing else. Empty where it is nowhere.
    [[nodiscard]] std::optional<std::vector<Vec2>> outline(float alpha) const;

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    /// A point of an outline, and the direction that leads out of the shape there.
    struct Rim {
        Vec2 center;
        Vec2 outward;
    };

    [[nodiscard]] static Vec2 outside(Rim rim, float distance) { return rim.center + rim.outward * distance; }
    /// Part of a disc, from the centre to the rim between the two.
    void addStrip(Rim from, Rim to, float radius, Color color);
    void addPiece(Rim from, Rim to, float radius, Color color);
    void addFeather(Rim from, Rim to, float solid, Color color);
    void addJoin(Vec2 center, Vec2 before, Vec2 after, float radius, Color color);
    void addDisc(Vec2 center, float radius, int segments, Color color);

    struct Disc {
        Vec2 center;
        float radius = 0;
        int segments = 0;
        Color color;
    };

    float width = 0;
    std::vector<Renderer::Corner> corners;
    /// For drawing a spline, kept to save allocations.
    std::vector<Vec2> passed;
    /// The one solid circle that the corners make, if that is all they make.
    std::optional<Disc> soleDisc;
};

} // namespace engine
