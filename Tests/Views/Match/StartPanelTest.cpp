/*
 * Walks from the guest button to a freshly opened private table, then compares world rectangles to
 * see that the table code and the start button stay inside the panel's frame. The whole walk is
 * repeated for three frame sizes, since the layout depends on the shape of the screen.
 */
#include "Tests/Support/WholeGame/WholeGameTest.h"
#include "Tools/Drive/Screen.h"

namespace tavrun {
namespace {

/// A private table that its host has just opened, at the desktop's shapes.
class StartPanel : public support::WholeGameTest, public testing::WithParamInterface<engine::Size> {
protected:
    StartPanel() : WholeGameTest({.frameSize = GetParam(), .game = "parcheesi"}) {}
};

TEST_P(StartPanel, TheTableCodeAndTheStartButtonStandOnItsParchmentOverTheBoard)
{
    ASSERT_TRUE(play(R"(
        tap playGuestBtn
        until privateTableBtn
        wait 1
        tap privateTableBtn
        tap playBtn
        until startGameBtn
        wait 1
    )"));
    // The panel's frame is 19 units wide, 23 at the bottom.
    const engine::Node* panel = drive::screen::find("triggerStart/startPanel");
    ASSERT_NE(panel, nullptr);
    // Both corners go through the panel's own transform, so the frame scales with it. A panel 200
    // units wide leaves x from 19 to 181.
    const engine::Vec2 low = panel->toWorld({19, 23});
    const engine::Vec2 high = panel->toWorld({panel->size().width - 19, panel->size().height - 19});
    for (const std::string_view part : {"privateTableCode", "startGameBtn"}) {
        const engine::Node* node = drive::screen::find(part);
        ASSERT_NE(node, nullptr) << part;
        const engine::Vec2 from = node->toWorld({0, 0});
        const engine::Vec2 to = node->toWorld({node->size().width, node->size().height});
        EXPECT_TRUE(from.x >= low.x && from.y >= low.y && to.x <= high.x && to.y <= high.y) << part;
    }
}

INSTANTIATE_TEST_SUITE_P(At, StartPanel,
                         testing::Values(engine::Size{600, 900}, engine::Size{720, 1560}, engine::Size{900, 1200}),
                         [](const auto& row) {
                             // GoogleTest allows no dot in a test's name, so the sides are cut to
                             // whole numbers: 600x900.
                             return std::to_string(static_cast<int>(row.param.width)) + "x"
                                 + std::to_string(static_cast<int>(row.param.height));
                         });

} // namespace
} // namespace tavrun
