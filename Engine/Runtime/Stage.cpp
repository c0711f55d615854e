/*
 * Keeps the scene stack apart from the running scene: pushing and replacing change only the stack,
 * and settleScene later brings the running scene into line with its top. A frame settles before
 * polling, before the scheduler and once more after it, so each phase starts with the scene last
 * asked for. Changes to the view's sizes and scale go on to layers and pictures through handDown.
 */
#include "Engine/Runtime/Stage.h"

#include "Engine/Animation/ActionRunner.h"
#include "Engine/Core/BetweenCallbacks.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Immortal.h"
#include "Engine/Core/Pollable.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Events/EventDispatcher.h"
#include "Engine/Events/TouchDispatcher.h"
#include "Engine/Graphics/Picture.h"
#include "Engine/Storage/Files.h"

namespace engine {

Stage::Stage()
{
    actionRunner().registerWithScheduler();
    setBetweenCallbacks([this] { settleScene(); });
    touches().setRoots([this] { return std::vector<Node*>{&overlay(), running.get()}; });
    handDown();
}

void Stage::setFrameSize(Size pixels)
{
    view.frame = pixels;
    handDown();
}

void Stage::setDesignSize(Size units)
{
    view.design = units;
    handDown();
}

void Stage::setContentScale(float scale)
{
    view.contentScale = scale;
    handDown();
}

void Stage::handDown() const
{
    Layer::setScreenSize(visibleSize());
    Picture::setContentScale(view.contentScale);
}

Size Stage::visibleSize() const
{
    // For a frame of 1200 x 2400 pixels and a design width of 600, the height is 2400 * 600 / 1200
    // = 1200 units; the design's own height plays no part.
    return {view.design.width, view.frame.height * view.design.width / view.frame.width};
}

void Stage::pushScene(const Ref<Scene>& scene)
{
    scenes.push_back(scene);
}

void Stage::replaceScene(const Ref<Scene>& scene)
{
    if (!scenes.empty()) {
        scenes.pop_back();
    }
    scenes.push_back(scene);
}

void Stage::settleScene()
{
    // An enter step may ask for yet another scene.
    while (running.get() != (scenes.empty() ? nullptr : scenes.back().get())) {
        if (running) {
            // After a replacement the stack no longer holds this scene, so the frame pool keeps it
            // until it is drained.
            keepForThisFrame(running);
            std::exchange(running, nullptr)->onExit();
        }
        if (!scenes.empty()) {
            running = scenes.back();
            running->onEnter();
        }
    }
}

Node& Stage::overlay()
{
    if (!hostOverlay) {
        hostOverlay = makeRef<Node>();
        hostOverlay->onEnter();
    }
    hostOverlay->setSize(visibleSize());
    return *hostOverlay;
}

void Stage::releaseKey(Key key)
{
    settleScene();
    // Calls a copy, so that a filter may replace keyFilter while it runs.
    if (const auto filter = keyFilter; !filter || !filter(key)) {
        events().dispatchKeyRelease(key);
    }
    settleScene();
}

void Stage::captureNextFrame(std::string_view fileName, CaptureCallback done)
{
    const std::string folder = fileName.starts_with('/') ? "" : files().writablePath();
    captures.push_back({folder + std::string(fileName), std::move(done)});
}

void Stage::advance(float seconds)
{
    if (loop.stopped) {
        return;
    }
    settleScene();
    if (clock().isStepped()) {
        Pollable::settleAll();
        clock().advance(Clock::Seconds(seconds));
    } else {
        Pollable::pollAll();
    }
    settleScene();
    scheduler().advance(seconds);
    settleScene();
    drainFramePool();
}

void Stage::render(Renderer& renderer)
{
    // Drawn in this order, the overlay lands on top; one that was never asked for is not made
    // here.
    for (Node* root : {static_cast<Node*>(running.get()), hostOverlay.get()}) {
        if (root != nullptr) {
            root->render(renderer, {});
        }
    }
}

void Stage::clear()
{
    touches().cancel();
    scenes.clear();
    // With the stack empty, there may be a running scene to exit but none to enter.
    settleScene();
    if (hostOverlay) {
        std::exchange(hostOverlay, nullptr)->onExit();
    }
    keyFilter = {};
    captures.clear();
    drainFramePool();

    scheduler().cancelEverything();
    scheduler().dropPosted();
    events().removeAll();
    drainFramePool();

    view = {};
    loop = {};
    handDown();
    // Cancelling everything takes the action runner off the scheduler too, so it is registered
    // again as in the constructor.
    actionRunner().registerWithScheduler();
}

Stage& stage()
{
    return immortal<Stage>();
}

} // namespace engine
