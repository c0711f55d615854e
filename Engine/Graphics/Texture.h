#pragma once

#include "Engine/Graphics/Bitmap.h"

#include <functional>
#include <memory>

namespace engine {

/// Pixels for the graphics card. It needs no GL context: the painter asks for the pixels when it first draws them, and
/// keeps its copy for as long as the texture lives.
struct Texture {
    struct Patch {
        int x = 0;
        int y = 0;
        Bitmap pixels;
    };

    std::function<Bitmap()> load;
    /// An atlas is large and can be loaded again, so the painter does not keep one that has gone out of use.
    bool isAtlas = false;
    /// Changes that the painter has yet to make to its copy.
    std::vector<Patch> patches;
};

using TextureRef = std::shared_ptr<Texture>;

} // namespace engine
