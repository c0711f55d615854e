#pragma once

#include "Engine/Runtime/Stage.h"
#include "Tests/Support/Engine/Folders.h"

#include <gtest/gtest.h>

namespace support {

/// The engine without a window, on the stepped clock at 30 frames a second: a 600 x 900 frame that shows 300 x 450
/// units, the built resources on the search paths, a writable folder of its own, and an empty scene.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    [[nodiscard]] static engine::Scene& scene() { return *engine::stage().runningScene(); }

    /// A new node, added to the scene.
    template <typename T = engine::Node, typename... Arguments>
    static T* add(Arguments&&... arguments)
    {
        T* node = engine::create<T>(std::forward<Arguments>(arguments)...);
        scene().addChild(node);
        return node;
    }

    static void runFrames(int count = 1);
    static void runFor(float seconds);
    /// Runs frames until the condition holds; false if it does not within the time.
    [[nodiscard]] static bool runUntil(const std::function<bool()>& condition, float seconds = 30);

    /// A real touch, down and up, with no frame between.
    static void tapAt(engine::Vec2 world);
    static void tap(const engine::Node* node);

    TempFolder dataFolder;
};

} // namespace support
