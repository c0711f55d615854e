#pragma once

namespace engine {

/// The bits per pixel of the drawing surface.
struct SurfaceFormat {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 0;
    int depth = 0;
    int stencil = 8;
};

/// The program that the engine runs.
class App {
public:
    virtual ~App() = default;

    /// Asked before the drawing surface exists.
    [[nodiscard]] virtual SurfaceFormat surfaceFormat() const { return {}; }

    /// The stage knows its frame size and waits for its first scene. Answering false ends the program.
    virtual bool onLaunch() = 0;
    virtual void onEnterBackground() {}
    virtual void onEnterForeground() {}
};

} // namespace engine
