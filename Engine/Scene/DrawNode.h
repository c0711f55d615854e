#pragma once

#include "Engine/Graphics/Renderer.h"
#include "Engine/Scene/Node.h"

#include <span>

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

    /// A cardinal spline through `points`, in `segments` straight pieces, with round ends.
    void drawSpline(std::span<const Vec2> points, float tension, int segments, Color color);
    void drawSolidCircle(Vec2 center, float radius, int segments, Color color);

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

    float width = 0;
    std::vector<Renderer::Corner> corners;
};

} // namespace engine
