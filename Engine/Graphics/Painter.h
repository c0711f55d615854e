#pragma once

#include "Engine/Graphics/Renderer.h"

#include <map>

namespace engine {

/// Draws recorded frames with OpenGL ES 2. It lives within one GL context, whose end frees all that it has made.
class Painter {
public:
    /// In pixels, from the surface's bottom left corner.
    struct Viewport {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;

        friend bool operator==(Viewport, Viewport) = default;
    };

    Painter();

    /// What lies outside the viewport is black.
    void paint(const Renderer::Frame& frame, Viewport viewport);
    [[nodiscard]] static Bitmap readPixels(Viewport viewport);

private:
    struct Program {
        unsigned id = 0;
        int scale = 0;
        int threshold = 0;
    };

    [[nodiscard]] static Program link(const char* fragmentSource);
    void bind(const TextureRef& texture);
    void dropUnusedTextures();
    void prepare(const Renderer::Batch& batch, Size visibleSize);

    Program colorProgram;
    Program stencilProgram;
    std::map<std::weak_ptr<Texture>, unsigned, std::owner_less<>> textures;
};

} // namespace engine
