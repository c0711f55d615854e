/*
 * Opens an SDL window or offscreen surface with an OpenGL ES 2 context and draws the stage on it.
 * A frame is first recorded by the renderer, then painted into a centred area that keeps the
 * stage's shape; a frame equal to the last one shown is not painted again. The current display
 * registers itself in process-wide state, where picture taking finds it or opens a spare. Video is
 * started before a display is constructed and shut down by its destructor, so a spare has to go
 * before another display opens.
 */
#include "Engine/Runtime/Display.h"

#include "Engine/Core/Immortal.h"
#include "Engine/Core/Log.h"
#include "Engine/Graphics/Bitmap.h"
#include "Engine/Graphics/SdlSurface.h"
#include "Engine/Runtime/App.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Storage/Files.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// `open` does not own: the constructor of a display sets it and the destructor clears it. It
// points at the spare too, while there is one.
struct Displays {
    Display* open = nullptr;
    /// The one that was opened only to take pictures.
    std::unique_ptr<Display> spare;
};

/// 9:16, with room to spare for the title bar.
Size sizeThatFitsTheScreen()
{
    // These bounds stand if SDL cannot tell the real ones.
    SDL_Rect usable{0, 0, 1366, 768};
    SDL_GetDisplayUsableBounds(0, &usable);
    // Whole steps keep the ratio exact: a height of 768 gives 768 * 0.88 / 16 = 42.24, so 42, and
    // a size of 378 by 672.
    const float step = std::floor(static_cast<float>(usable.h) * 0.88f / 16);
    return {9 * step, 16 * step};
}

bool startVideo(bool visible)
{
    // Hints go in before the video starts, so that they are in force while SDL sets itself up. The
    // first keeps SDL from catching SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_VideoInit(visible ? nullptr : "offscreen") != 0) {
        log::error("there is no display to draw on: {}", SDL_GetError());
        return false;
    }
    // Left without a screen, SDL falls back on a driver that shows nothing.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (visible && (driver == "offscreen" || driver == "dummy" || driver == "evdev")) {
        log::error("there is no display to open a window on");
        SDL_VideoQuit();
        return false;
    }
    return true;
}

void requestFormat(const SurfaceFormat& format)
{
    // SDL applies these attributes when it creates a window and its context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, format.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, format.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, format.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, format.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, format.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, format.stencil);
}

} // namespace

std::unique_ptr<Display> Display::open(const RuntimeOptions& options, const SurfaceFormat& format)
{
    // Must come first: the destructor of a spare clears `open` and quits the video, which would
    // take the new display down with it if it ran later.
    immortal<Displays>().spare.reset();
    const bool visible = options.mode == RuntimeOptions::Mode::Window;
    if (!startVideo(visible)) {
        return nullptr;
    }
    requestFormat(format);
    // An empty size means that none was asked for. The screen can be measured here because the
    // video has started.
    const Size size = options.frameSize == Size{} ? sizeThatFitsTheScreen() : options.frameSize;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          static_cast<int>(size.width), static_cast<int>(size.height),
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // A missing window leaves the context null as well, so one check covers both failures.
    void* context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        log::error("cannot draw with OpenGL ES 2: {}", SDL_GetError());
        // Also destroys the window, if there was one and just the context failed.
        SDL_VideoQuit();
        return nullptr;
    }
    // Where the driver can, a frame that is on time waits for the screen and a late one does not.
    SDL_GL_SetSwapInterval(-1);
    SDL_StopTextInput();
    return std::make_unique<Display>(window, context);
}

Bitmap Display::photograph()
{
    auto& displays = immortal<Displays>();
    // An open window is used as it is, since opening it removed the spare. A spare is kept for the
    // next picture and replaced once the stage's frame size differs from its own.
    if (displays.open == nullptr || (displays.spare && displays.spare->pixelSize() != stage().frameSize())) {
        displays.spare = open({.mode = RuntimeOptions::Mode::Offscreen, .frameSize = stage().frameSize()}, {});
    }
    // Asks the registration rather than the result of opening, as the constructor has filled it in
    // by now.
    if (displays.open == nullptr) {
        return {};
    }
    Display& display = *displays.open;
    const Painter::Viewport area = display.viewport();
    display.record(area);
    display.painter.paint(display.renderer.frame(), area);
    // The renderer has now recorded a frame that was never swapped to the window. Without this,
    // the next `present` could find its picture unchanged and skip showing it.
    display.invalidate();
    return Painter::readPixels(area);
}

Display::Display(SDL_Window* window, void* context) : window(window), context(context)
{
    immortal<Displays>().open = this;
}

Display::~Display()
{
    immortal<Displays>().open = nullptr;
    // The context goes before its window, and the video last.
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_VideoQuit();
}

Size Display::pixelSize() const
{
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

Painter::Viewport Display::viewport() const
{
    const Size surface = pixelSize();
    const Size frame = stage().frameSize();
    // The smaller ratio lets the whole frame fit: a 1001 by 1600 surface and a 900 by 1600 frame
    // give a scale of 1.
    const float scale = std::min(surface.width / frame.width, surface.height / frame.height);
    // Whole margins of one width on both sides.
    const auto x = static_cast<int>(std::lround((surface.width - frame.width * scale) / 2));
    const auto y = static_cast<int>(std::lround((surface.height - frame.height * scale) / 2));
    // The size is what the rounded margins leave over: in a 1001 wide surface with a 900 wide
    // frame, 50.5 rounds to 51 and the width becomes 899. At least 1 remains, as `toStage` divides
    // by the width.
    return {x, y, std::max(1, static_cast<int>(surface.width) - 2 * x),
            std::max(1, static_cast<int>(surface.height) - 2 * y)};
}

Vec2 Display::toStage(int x, int y) const
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    const Painter::Viewport area = viewport();
    // Window coordinates count down from the top and may be coarser than pixels. In a window of
    // 450 by 800 on a surface of 900 by 1600, the point (225, 200) becomes the pixel (450, 1200).
    // A point in the margins ends up outside the visible stage.
    const Vec2 pixel =
        Vec2{static_cast<float>(x), static_cast<float>(height - y)} * (pixelSize().width / static_cast<float>(width));
    return (pixel - Vec2{static_cast<float>(area.x), static_cast<float>(area.y)})
        * (stage().visibleSize().width / static_cast<float>(area.width));
}

void Display::setIcon(const std::string& fileName)
{
    if (files().fullPath(fileName).empty()) {
        return;
    }
    Bitmap picture = Bitmap::load(fileName);
    // SDL expects icon colours that are not multiplied by their alpha.
    std::ranges::transform(picture.pixels, picture.pixels.begin(), unpremultiplied);
    // The surface borrows the pixels of `picture`, which therefore has to outlive it. SDL keeps
    // its own copy for the window.
    if (const SdlSurface icon{SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels.data(), picture.width, picture.height,
                                                                 32, picture.width * static_cast<int>(sizeof(Color)),
                                                                 SDL_PIXELFORMAT_RGBA32)}) {
        SDL_SetWindowIcon(window, icon.get());
    }
}

void Display::record(Painter::Viewport area)
{
    const Size visible = stage().visibleSize();
    // The scale is in pixels per stage unit.
    renderer.beginFrame(visible, static_cast<float>(area.width) / visible.width);
    stage().render(renderer);
    renderer.endFrame();
}

bool Display::present()
{
    const Painter::Viewport area = viewport();
    record(area);
    // The comparison needs the frame recorded above. The area counts too, since a resized window
    // must be redrawn even if the stage has not changed.
    if (area == shownIn && renderer.isSameAsLastFrame()) {
        return false;
    }
    painter.paint(renderer.frame(), area);
    SDL_GL_SwapWindow(window);
    shownIn = area;
    return true;
}

} // namespace engine
