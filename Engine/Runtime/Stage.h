#pragma once

#include "Engine/Scene/Layer.h"

namespace engine {

enum class Key;

/// What is on the screen and how large it is: the stack of scenes, the host's overlay above them, and the step from one
/// frame to the next. It neither draws nor waits; the runtime does that.
class Stage {
public:
    /// Tells whether the picture was saved, and its full path.
    using CaptureCallback = std::function<void(bool saved, const std::string& path)>;
    struct Capture {
        std::string path;
        CaptureCallback done;
    };

    Stage();

    /// The name of the drawing view; "" until the app has given it one.
    [[nodiscard]] const std::string& viewName() const { return view.name; }
    void setViewName(std::string_view name) { view.name = name; }

    /// The size of the picture in pixels, set by the host before launch.
    [[nodiscard]] Size frameSize() const { return view.frame; }
    void setFrameSize(Size pixels);

    /// The design's width always spans the frame; the visible height follows from the frame's shape.
    [[nodiscard]] Size designSize() const { return view.design; }
    void setDesignSize(Size units);
    /// In design units, from the origin at the bottom left.
    [[nodiscard]] Size visibleSize() const;

    /// Pixels per design unit in the picture files.
    [[nodiscard]] float contentScale() const { return view.contentScale; }
    void setContentScale(float scale);

    /// Seconds from one frame to the next.
    [[nodiscard]] float frameInterval() const { return loop.interval; }
    void setFrameInterval(float seconds) { loop.interval = seconds; }

    /// A change of scene takes effect after the current callback, before any other.
    void pushScene(const Ref<Scene>& scene);
    /// Puts `scene` in the place of the top one, or starts the stack with it.
    void replaceScene(const Ref<Scene>& scene);
    [[nodiscard]] Scene* runningScene() const { return running; }
    /// Makes a pending change of scene. The engine calls it between callbacks.
    void settleScene();

    /// Where the host shows its own dialogs: above every scene, first to be touched, and untouched by changes of scene.
    [[nodiscard]] Node& overlay();
    /// Lets the host take a key before the game's listeners: the filter answers true for one that it has used.
    void setKeyFilter(std::function<bool(Key)> filter) { keyFilter = std::move(filter); }
    void releaseKey(Key key);

    /// Saves the next frame as a PNG file, a relative name in the writable folder, and calls back after that.
    void captureNextFrame(std::string_view fileName, CaptureCallback done);
    /// For the runtime, which serves them.
    [[nodiscard]] std::vector<Capture> takeCaptures() { return std::exchange(captures, {}); }

    /// While the frame loop is stopped, nothing is polled and no time passes for the game.
    void stopFrameLoop() { loop.stopped = true; }
    void startFrameLoop() { loop.stopped = false; }
    [[nodiscard]] bool isFrameLoopStopped() const { return loop.stopped; }
    /// Asks the runtime to end the program after this frame.
    void quit() { loop.quitting = true; }
    [[nodiscard]] bool isQuitting() const { return loop.quitting; }

    /// One frame of `seconds`, without its drawing: sockets, then actions, updates, timers and posted functions. A
    /// stepped clock moves on by as much.
    void advance(float seconds);
    void render(Renderer& renderer);

    /// Takes down every scene, timer and listener, and goes back to the state before launch.
    void clear();

private:
    /// Gives the layers and pictures to come what they need to know of the screen.
    void handDown() const;

    struct View {
        std::string name;
        Size frame{600, 900};
        Size design{600, 900};
        float contentScale = 1;
    } view;
    struct Loop {
        float interval = 1.0f / 60;
        bool stopped = false;
        bool quitting = false;
    } loop;
    std::vector<Ref<Scene>> scenes;
    Ref<Scene> running;
    Ref<Node> hostOverlay;
    std::function<bool(Key)> keyFilter;
    std::vector<Capture> captures;
};

[[nodiscard]] Stage& stage();

} // namespace engine
