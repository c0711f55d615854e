/*
 * Sets up the engine for each test and takes it down again, and moves time by whole frames.
 * Nothing happens between the calls to runFrames(), runFor() and runUntil(), so a test decides
 * exactly when timers, actions and answers get their turn.
 */
#include "Tests/Support/Engine/EngineTest.h"

#include "Engine/Audio/Audio.h"
#include "Engine/Core/Clock.h"
#include "Engine/Events/TouchDispatcher.h"
#include "Engine/Layout/LayoutLoader.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/SettingsStore.h"
#include "Engine/Widgets/Text.h"

#include <cmath>

namespace support {

using namespace engine;

namespace {

constexpr float kFrameTime = 1.0f / 30;
/// Noon on 1 June 2025.
constexpr Clock::WallTime kStartOfTime{std::chrono::seconds{1'748'779'200}};

// Rounds, because 1/30 has no exact float and cutting off could lose a frame: 0.4 seconds are 12
// frames.
int framesIn(float seconds)
{
    return static_cast<int>(std::lround(seconds / kFrameTime));
}

} // namespace

EngineTest::EngineTest()
{
    engine::clock().startStepping(kStartOfTime);
    files().setResourceRoot((buildFolder() / "Resources").string());
    files().setSearchPaths({"config", "resources-sd", "resources-ld"});
    files().setWritablePath(dataFolder.path().string());
    // Needs the writable path set just before.
    settings().open(files().writablePath() + std::string(SettingsStore::kFileName));

    stage().setFrameSize({600, 900});
    stage().setDesignSize({300, 450});
    stage().setContentScale(2);
    stage().setFrameInterval(kFrameTime);
    stage().replaceScene(makeRef<Scene>());
    stage().settleScene();
}

EngineTest::~EngineTest()
{
    // The scene goes first, while the services its nodes may use still work. The settings close
    // here, before dataFolder deletes their file after this body.
    stage().clear();
    layouts::reset();
    setLocalizer({});
    audio().reset();
    settings().close();
    engine::clock().stopStepping();
}

void EngineTest::runFrames(int count)
{
    for (int frame = 0; frame < count; ++frame) {
        stage().advance(kFrameTime);
    }
}

void EngineTest::runFor(float seconds)
{
    runFrames(framesIn(seconds));
}

bool EngineTest::runUntil(const std::function<bool()>& condition, float seconds)
{
    // The condition is checked before each frame and once more after the last, so 0 seconds means
    // one check and no frame.
    for (int frames = framesIn(seconds); !condition(); --frames) {
        if (frames == 0) {
            return false;
        }
        runFrames();
    }
    return true;
}

void EngineTest::tapAt(Vec2 world)
{
    touches().press(world);
    touches().release();
}

void EngineTest::tap(const Node* node)
{
    // Ends only this helper; the test itself goes on after the failure.
    ASSERT_NE(node, nullptr);
    tapAt(node->toWorld(node->size().center()));
}

} // namespace support
