#pragma once

#include "Engine/Core/Geometry.h"

#include <memory>
#include <string>

namespace engine {

class App;
class Display;

struct RuntimeOptions {
    enum class Mode {
        /// In a window, on the real clock.
        Window,
        /// Every frame is drawn, but not shown.
        Offscreen,
        /// Nothing is drawn unless a picture is asked for.
        Headless,
    };

    Mode mode = Mode::Window;
    /// In pixels. Left empty, a window fits the screen and the other modes take 600 x 900.
    Size frameSize;
    std::string title;
    /// A picture file, found through the search paths once the first frame is shown.
    std::string icon = "icon.png";
};

/// The frame loop: takes the input to the stage, moves the stage on and draws it. On a stepped clock, which the host
/// starts beforehand, each frame is one frame interval long and nothing waits. The host clears the stage afterwards.
class Runtime {
public:
    Runtime(App& app, RuntimeOptions options);
    ~Runtime();

    /// Opens the display and launches the app. False, with a log line, when either fails.
    [[nodiscard]] bool launch();
    /// Waits until a frame is due and runs it. False once the program is to end: the app has quit, the window was
    /// closed, or SIGINT or SIGTERM has come.
    bool runFrame();
    /// `launch`, then frames to the end. Answers the exit status.
    [[nodiscard]] int run();

private:
    [[nodiscard]] float awaitFrame();
    void handleEvents();
    void setMinimised(bool now);

    App& app;
    RuntimeOptions options;
    std::unique_ptr<Display> display;
    double lastFrame = 0;
    double deadline = 0;
    bool minimised = false;
    bool hasIcon = false;
};

/// Draws the stage as it is now and saves it as a PNG file; false, with a log line, if that fails. Without a display
/// it opens an offscreen one of the stage's frame size.
bool saveScreenshot(const std::string& path);

} // namespace engine
