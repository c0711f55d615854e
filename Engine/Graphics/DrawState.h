#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Geometry.h"

namespace engine {

class Renderer;

/// What a node inherits from everything above it in the tree, with its own share applied.
struct DrawState {
    /// From the node's coordinates to the stage's.
    Affine transform;
    /// The cascaded colour; its alpha is the cascaded opacity.
    Color tint = kWhite;
};

} // namespace engine
