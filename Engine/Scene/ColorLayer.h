#pragma once

#include "Engine/Scene/Layer.h"

namespace engine {

/// A layer filled with a gradient from its top edge to its bottom edge. The fill does not tint the children.
class GradientLayer : public Layer {
public:
    explicit GradientLayer(Color top = kBlack, Color bottom = kBlack) : topFill(top), bottomFill(bottom) {}

    [[nodiscard]] Color topColor() const { return topFill; }
    [[nodiscard]] Color bottomColor() const { return bottomFill; }
    void setFill(Color top, Color bottom);

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    Color topFill;
    Color bottomFill;
};

/// A layer filled with one colour.
class ColorLayer : public GradientLayer {
public:
    explicit ColorLayer(Color fill = kBlack) : GradientLayer(fill, fill) {}
};

} // namespace engine
