#pragma once

#include "Engine/Widgets/Image.h"

namespace engine {

/// An image of which only a share is shown.
class LoadingBar : public Image {
public:
    /// The way in which the shown part grows.
    enum class Direction { Right, Up };

    [[nodiscard]] float percent() const { return filled; }
    /// Held to the range from 0 to 100.
    void setPercent(float percent);
    void setDirection(Direction way) { direction = way; }

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    float filled = 100;
    Direction direction = Direction::Right;
};

} // namespace engine
