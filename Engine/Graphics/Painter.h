#pragma once

#include "Engine/Graphics/Underlay.h"

#include <array>
#include <map>
#include <optional>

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
    /// How many pixels the last `paint` drew afresh, besides copying.
    [[nodiscard]] int redrawnPixels() const { return redrawn; }

private:
    enum Shader { kPlain, kTinted, kStencil, kVeiled, kShaderCount };

    struct Program {
        unsigned id = 0;
        int scale = 0;
        int threshold = 0;
        int veil = 0;
    };

    struct Upload {
        unsigned id = 0;
        /// The count of the last frame that needed it.
        std::int64_t lastUse = 0;
    };

    [[nodiscard]] static Program link(const char* fragmentSource);
    void updateTextures(const Renderer::Frame& frame);
    void dropUnusedTextures();
    /// Through the screen fill `veil`, when it is given (the fill's colour, premultiplied).
    void prepare(const Renderer::Batch& batch, Size visibleSize, std::optional<Color> veil = {});
    /// Only what meets `within`, in the stage's coordinates, when it is given.
    void drawRange(const Renderer::Frame& frame, int firstQuad, int endQuad, const std::optional<Rect>& within = {},
                   std::optional<Color> veil = {});
    void drawOnto(const Renderer::Frame& frame, int firstQuad, int endQuad, int veil);
    [[nodiscard]] static Rect onScreen(const Renderer::Frame& frame);
    /// Into `triangles`.
    int gatherTriangles(std::span<const Renderer::Vertex> corners, const std::optional<Rect>& within = {});
    void drawTriangles(int corners);
    void paintWhole(const Renderer::Frame& frame);
    [[nodiscard]] std::optional<Viewport> patchFor(const Renderer::Frame& frame) const;
    void paintPatch(const Renderer::Frame& frame, Viewport changed);
    void drawCopy(unsigned texture, Size visibleSize);
    void keepUnderlay();
    /// Copies that part of the picture into `lastPicture`.
    void keepPicture(Viewport part);

    /// Each is linked when it is first needed.
    std::array<Program, kShaderCount> programs;
    std::map<std::weak_ptr<Texture>, Upload, std::owner_less<>> uploads;
    std::int64_t frameCount = 0;
    std::vector<Renderer::Vertex> triangles;
    Viewport area;
    Underlay underlay;
    /// As large as the viewport; 0 until it is needed.
    unsigned underlayTexture = 0;
    /// The whole of the last picture, for a frame that changes only a small part of it. Also as large as the viewport.
    unsigned lastPicture = 0;
    bool hasLastPicture = false;
    /// Whether the last frame was drawn over that copy.
    bool lastWasPatch = false;
    /// Where the picture on screen differs from `lastPicture`.
    Viewport unkept;
    int redrawn = 0;
};

} // namespace engine
