/*
 * Paints the layer as a single quad whose two lower corners take one colour and whose two upper
 * corners take the other, so equal colours give a flat fill.
 */
#include "Engine/Scene/ColorLayer.h"

#include "Engine/Graphics/Renderer.h"

#include <array>

namespace engine {

void GradientLayer::setFill(Color top, Color bottom)
{
    topFill = top;
    bottomFill = bottom;
}

void GradientLayer::draw(Renderer& renderer, const DrawState& state)
{
    const auto [width, height] = size();
    const std::array<Renderer::Corner, 4> corners{
        {{{0, 0}, bottomFill}, {{width, 0}, bottomFill}, {{width, height}, topFill}, {{0, height}, topFill}}};
    renderer.fillQuads(state, corners);
}

} // namespace engine
