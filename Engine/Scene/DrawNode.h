#pragma once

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
};

} // namespace engine
