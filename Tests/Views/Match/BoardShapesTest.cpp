/*
 * Plays the whole game by script at three window shapes and checks that parts of the screen do not
 * get in each other's way. Each test runs a script until the wanted nodes are up, finds them by
 * name and turns them into Box rectangles in stage coordinates, so nodes under different parents
 * can be compared. A script that fails ends the test at once, since the lookups after it rely on
 * the screen it reaches.
 */
#include "Engine/Widgets/Text.h"
#include "Tests/Support/WholeGame/WholeGameTest.h"
#include "Tools/Drive/Screen.h"

#include <algorithm>
#include <functional>

namespace tavrun {
namespace {

using engine::Node;
using engine::Vec2;

/// What a node covers on the stage, as its lower left and upper right corners.
struct Box {
    Vec2 low;
    Vec2 high;

    // Fits nodes that are neither turned nor mirrored: after a half turn the corner at {0, 0}
    // would be the upper right one, and both tests below would go wrong.
    explicit Box(const Node& node)
        : low(node.toWorld({0, 0})), high(node.toWorld({node.size().width, node.size().height}))
    {
    }
    Box(Vec2 from, Vec2 to) : low(from), high(to) {}

    [[nodiscard]] bool holds(const Box& inner) const
    {
        // Shared edges still count as inside.
        return inner.low.x >= low.x && inner.low.y >= low.y && inner.high.x <= high.x && inner.high.y <= high.y;
    }
    [[nodiscard]] bool meets(const Box& other) const
    {
        // Strict on each side, so boxes that merely touch do not meet.
        return low.x < other.high.x && other.low.x < high.x && low.y < other.high.y && other.low.y < high.y;
    }
};

/// Parcheesi, whose board is the widest, at the desktop's shapes.
class BoardShapes : public support::WholeGameTest, public testing::WithParamInterface<engine::Size> {
protected:
    BoardShapes() : WholeGameTest({.frameSize = GetParam(), .game = "parcheesi"}) {}
};

TEST_P(BoardShapes, APrivateTablesCodeAndStartButtonStandOnItsPanelsParchment)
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
    const Node* panel = drive::screen::find("triggerStart/startPanel");
    ASSERT_NE(panel, nullptr);
    const Box parchment{panel->toWorld({19, 23}),
                        panel->toWorld({panel->size().width - 19, panel->size().height - 19})};
    for (const std::string_view part : {"privateTableCode", "startGameBtn"}) {
        const Node* node = drive::screen::find(part);
        ASSERT_NE(node, nullptr) << part;
        EXPECT_TRUE(parchment.holds(Box{*node})) << part;
    }
}

TEST_P(BoardShapes, ThePrizesThatOpenAsAMatchStartsHideNoSeat)
{
    ASSERT_TRUE(play(R"(
        tap playGuestBtn
        until button1
        wait 1
        match parcheesi computer 1 4
        until prizeinfoTooltip
        wait 0.5
    )"));
    const Node* tooltip = drive::screen::find("prizeinfoTooltip");
    ASSERT_NE(tooltip, nullptr);
    // Copied as coordinates now, because the prizes may have closed by the time all seats are
    // filled.
    const Box card{*tooltip->children().front()};

    // Each seat's ring and name, once the computer players have all sat down, which some do after the prizes close.
    std::vector<Box> seats;
    // Eight is a ring and a name for each of four seats. The wait is limited to 60 steps of half a
    // second, 30 seconds in all.
    for (int step = 0; step < 60 && seats.size() < 8; ++step) {
        ASSERT_TRUE(play("wait 0.5"));
        // Each round measures afresh; otherwise seats found earlier would be counted again and
        // reach eight too soon.
        seats.clear();
        // A std::function, as the lambda has to call itself by name.
        const std::function<void(const Node&)> visit = [&](const Node& node) {
            const auto* name = dynamic_cast<const engine::Text*>(&node);
            if (node.isShown() && (node.name() == "seatRim" || (name != nullptr && node.name() == "info"))) {
                seats.emplace_back(node);
            }
            for (const auto& child : node.children()) {
                visit(*child);
            }
        };
        visit(*drive::screen::find("playersContainer"));
    }
    EXPECT_EQ(seats.size(), 8U);
    EXPECT_TRUE(std::ranges::none_of(seats, [&](const Box& seat) { return card.meets(seat); }));
}

INSTANTIATE_TEST_SUITE_P(At, BoardShapes,
                         testing::Values(engine::Size{600, 900}, engine::Size{720, 1560}, engine::Size{900, 1200}),
                         [](const auto& row) {
                             // Test names may hold no dot, so the sizes are cut to whole numbers,
                             // giving 600x900.
                             return std::to_string(static_cast<int>(row.param.width)) + "x"
                                 + std::to_string(static_cast<int>(row.param.height));
                         });

} // namespace
} // namespace tavrun
