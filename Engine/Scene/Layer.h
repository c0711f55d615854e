#pragma once

#include "Engine/Scene/Node.h"

namespace engine {

/// A node the size of the screen. It is placed by its bottom left corner, but turns and scales about its anchor, which
/// starts in the middle.
class Layer : public Node {
public:
    Layer();

    /// The size that a new layer takes: the visible part of the screen, which the stage hands down.
    [[nodiscard]] static Size screenSize();
    static void setScreenSize(Size size);
};

/// The root of what the stage shows.
class Scene : public Layer {};

} // namespace engine
