/*
 * Draws the share of the picture's box that `filled` stands for: at 25, a bar 200 wide shows 50.
 */
#include "Engine/Widgets/LoadingBar.h"

#include <algorithm>

namespace engine {

void LoadingBar::setPercent(float percent)
{
    filled = std::clamp(percent, 0.0f, 100.0f);
}

void LoadingBar::draw(Renderer& renderer, const DrawState& state)
{
    Size part = size();
    (direction == Direction::Right ? part.width : part.height) *= filled / 100;
    picture().drawPart(renderer, state, {{}, size()}, {{}, part});
}

} // namespace engine
