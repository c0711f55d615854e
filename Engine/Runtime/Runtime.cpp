/*
 * Turns clock time, SDL events and signals into calls on the stage, one frame at a time. Launching
 * settles the display and frame size before the app starts. A frame then waits for its turn,
 * drains the events if there is a window, advances the stage, serves its captures and presents. A
 * quit event or a signal only sets a flag, which is read once the frame is complete.
 */
#include "Engine/Runtime/Runtime.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Events/EventDispatcher.h"
#include "Engine/Events/TouchDispatcher.h"
#include "Engine/Runtime/App.h"
#include "Engine/Runtime/Display.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Widgets/TextField.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <thread>
#include <utility>

namespace engine {
namespace {

constexpr Size kUnseenFrameSize{600, 900};
/// After a stall the game goes on from where it was, rather than jumping ahead.
constexpr double kLongestFrame = 0.25;

volatile std::sig_atomic_t interrupted = 0;

void noteInterrupt(int signal)
{
    interrupted = 1;
    // A second signal ends even a program that hangs.
    std::signal(signal, SIG_DFL);
}

void type(TextField& field, const SDL_Event& event)
{
    if (event.type == SDL_TEXTINPUT) {
        field.insert(event.text.text);
    } else if (event.key.keysym.sym == SDLK_BACKSPACE) {
        field.deleteBackward();
    } else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
        field.submit();
    }
}

void handleInput(const SDL_Event& event, const Display& display)
{
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
        const Vec2 point = display.toStage(event.button.x, event.button.y);
        if (Rect{{}, stage().visibleSize()}.contains(point)) {
            touches().press(point);
        }
    } else if (event.type == SDL_MOUSEMOTION && touches().isPressed()) {
        // A press has to begin inside the visible area, but a drag is followed beyond it, so this
        // point may lie outside.
        touches().moveTo(display.toStage(event.motion.x, event.motion.y));
    } else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT && touches().isPressed()) {
        touches().release();
    } else if (event.type == SDL_KEYUP && event.key.keysym.sym == SDLK_ESCAPE) {
        stage().releaseKey(Key::Back);
    } else if (event.type == SDL_TEXTINPUT || event.type == SDL_KEYDOWN) {
        if (const Ref<TextField> field = TextField::focused()) {
            type(*field, event);
        }
    }
}

void followKeyboardFocus()
{
    const bool wanted = TextField::focused() != nullptr;
    if (wanted != (SDL_IsTextInputActive() == SDL_TRUE)) {
        (wanted ? SDL_StartTextInput : SDL_StopTextInput)();
    }
}

} // namespace

Runtime::Runtime(App& app, RuntimeOptions options) : app(app), options(std::move(options)) {}

// Defined here because the header only declares Display, and unique_ptr needs the whole type to
// delete it.
Runtime::~Runtime() = default;

bool Runtime::launch()
{
    if (options.mode != RuntimeOptions::Mode::Window && options.frameSize == Size{}) {
        options.frameSize = kUnseenFrameSize;
    }
    if (options.mode != RuntimeOptions::Mode::Headless) {
        display = Display::open(options, app.surfaceFormat());
        if (!display) {
            return false;
        }
    }
    std::signal(SIGINT, noteInterrupt);
    std::signal(SIGTERM, noteInterrupt);
    stage().setFrameSize(display ? display->pixelSize() : options.frameSize);
    if (!app.onLaunch()) {
        log::error("the app did not launch");
        return false;
    }
    // Enters the app's first scene before the clock is read, so the time that takes is not counted
    // into the first frame.
    stage().settleScene();
    lastFrame = deadline = clock().now().count();
    return true;
}

bool Runtime::runFrame()
{
    const float seconds = awaitFrame();
    if (options.mode == RuntimeOptions::Mode::Window) {
        handleEvents();
    }
    stage().advance(seconds);
    // The list is moved out first, so a callback may ask for another capture; that one is served
    // in the next frame.
    for (const Stage::Capture& capture : stage().takeCaptures()) {
        const bool saved = saveScreenshot(capture.path);
        if (capture.done) {
            capture.done(saved, capture.path);
        }
    }
    // Decoding the icon would hold up the first frame.
    if (display && !minimised && display->present() && options.mode == RuntimeOptions::Mode::Window
        && !std::exchange(hasIcon, true)) {
        // hasIcon is tested last, after present has answered true, so a frame that was not shown
        // leaves the icon for a later one.
        display->setIcon(options.icon);
    }
    return !stage().isQuitting() && interrupted == 0;
}

int Runtime::run()
{
    if (!launch()) {
        return EXIT_FAILURE;
    }
    while (runFrame()) {
    }
    return EXIT_SUCCESS;
}

float Runtime::awaitFrame()
{
    if (clock().isStepped()) {
        return stage().frameInterval();
    }
    std::this_thread::sleep_for(Clock::Seconds(deadline) - clock().now());
    const double now = clock().now().count();
    // Deadlines follow one another by the interval, so small delays do not add up. With an
    // interval of 0.02, waking at 5.003 for a deadline of 5.000 makes the next one 5.020. Waking
    // at 5.500 makes it 5.500, so missed frames are dropped rather than run in a burst, and the
    // step of about 0.5 is cut to 0.25.
    deadline = std::max(deadline + stage().frameInterval(), now);
    return static_cast<float>(std::min(now - std::exchange(lastFrame, now), kLongestFrame));
}

void Runtime::handleEvents()
{
    followKeyboardFocus();
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
        if (event.type == SDL_QUIT) {
            stage().quit();
        } else if (event.type == SDL_WINDOWEVENT) {
            display->invalidate();
            if (SDL_Window* window = SDL_GetWindowFromID(event.window.windowID)) {
                // The flags are read on every window event, whatever its kind; setMinimised
                // ignores an unchanged state.
                setMinimised((SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0);
            }
        } else {
            handleInput(event, *display);
        }
    }
}

void Runtime::setMinimised(bool now)
{
    if (std::exchange(minimised, now) == now) {
        return;
    }
    if (!minimised) {
        app.onEnterForeground();
        return;
    }
    // A held touch is cancelled before the app hears of the background, so the game does not go
    // there with a press still open.
    if (touches().isPressed()) {
        touches().cancel();
    }
    app.onEnterBackground();
}

bool saveScreenshot(const std::string& path)
{
    return Display::photograph().savePng(path);
}

} // namespace engine
