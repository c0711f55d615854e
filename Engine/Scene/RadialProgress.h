#pragma once

#include "Engine/Graphics/Picture.h"
#include "Engine/Scene/Node.h"

namespace engine {

/// A picture shown as a share of a full turn, such as a ring that drains with the time left. The shown part starts at
/// twelve o'clock and grows clockwise or, reversed, anticlockwise. Like a sprite it takes the picture's size and is
/// anchored in its middle.
class RadialProgress : public Node {
public:
    explicit RadialProgress(Picture picture = {});

    [[nodiscard]] const Picture& picture() const { return shown; }
    void setPicture(Picture picture);

    [[nodiscard]] float percent() const { return filled; }
    /// Held to the range from 0 to 100.
    void setPercent(float percent);
    [[nodiscard]] bool isReversed() const { return reversed; }
    void setReversed(bool anticlockwise) { reversed = anticlockwise; }

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    Picture shown;
    float filled = 100;
    bool reversed = false;
};

} // namespace engine
