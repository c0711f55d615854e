#pragma once

#include "Engine/Graphics/Painter.h"
#include "Engine/Runtime/Runtime.h"

struct SDL_Window;

namespace engine {

struct SurfaceFormat;

/// The surface that the stage is drawn on, a window or an offscreen one, with its GL context. There is one at a time.
/// The picture keeps the shape of the stage's frame, and is drawn as large as the surface allows.
class Display {
public:
    /// Null, with a log line, when there is no screen or no OpenGL ES 2.
    [[nodiscard]] static std::unique_ptr<Display> open(const RuntimeOptions& options, const SurfaceFormat& format);

    /// The stage's picture as it is now, from the open display or else from an offscreen one that is opened for it.
    /// Empty when there can be none.
    [[nodiscard]] static Bitmap photograph();

    Display(SDL_Window* window, void* context);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    [[nodiscard]] Size pixelSize() const;
    /// A point of the window in the stage's coordinates.
    [[nodiscard]] Vec2 toStage(int x, int y) const;
    void setIcon(const std::string& fileName);

    /// Draws and shows the stage, unless it looks as it did the last time. Answers whether it did.
    bool present();
    /// Has the next frame drawn whatever it looks like.
    void invalidate() { shownIn = {}; }
    [[nodiscard]] int drawCalls() const { return renderer.drawCalls(); }
    /// Of the last frame drawn: the rest was copied from the one before.
    [[nodiscard]] int redrawnPixels() const { return painter.redrawnPixels(); }

private:
    [[nodiscard]] Painter::Viewport viewport() const;
    void record(Painter::Viewport area);

    SDL_Window* window;
    void* context;
    Renderer renderer;
    Painter painter;
    Painter::Viewport shownIn;
};

} // namespace engine
