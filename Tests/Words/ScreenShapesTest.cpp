/*
 * Runs the word game at several shapes of screen and measures where its nodes land. A scene walk
 * gathers the paths of drawn nodes that reach beyond the visible stage, and the tests expect that
 * list to be empty on each screen they open. Beyond that they compare boxes in stage units, to see
 * that signs, buttons and the wheel keep clear of the map. The script has to wait for a screen to
 * settle before it is measured, as nodes still moving in would count as cut off.
 */
#include "Engine/Runtime/Stage.h"
#include "Engine/Scene/ParticleSystem.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Widget.h"
#include "Tests/Support/WholeGame/WholeGameTest.h"
#include "Tools/Drive/Screen.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

namespace tavrun {
namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;

/// What a drawn node covers, in the stage's units.
Rect boxOf(const Node& node)
{
    // Two opposite corners describe the box of a node that is moved or scaled, but not of one that
    // is turned. A mirrored node swaps them: corners at x 30 and 10 give an origin of 10 and a
    // width of 20.
    const Vec2 low = node.toWorld({});
    const Vec2 high = node.toWorld({node.size().width, node.size().height});
    return {{std::min(low.x, high.x), std::min(low.y, high.y)}, {std::abs(high.x - low.x), std::abs(high.y - low.y)}};
}

bool contains(const Rect& outer, const Rect& inner)
{
    // A picture's soft edge may reach half a unit further.
    constexpr float kSlack = 0.5f;
    // With an outer box that starts at 0, an inner one at -0.5 is still inside and one at -0.6 is
    // not.
    return inner.origin.x >= outer.origin.x - kSlack && inner.origin.y >= outer.origin.y - kSlack
        && inner.origin.x + inner.size.width <= outer.origin.x + outer.size.width + kSlack
        && inner.origin.y + inner.size.height <= outer.origin.y + outer.size.height + kSlack;
}

bool overlap(const Rect& one, const Rect& other)
{
    // Boxes that merely share an edge do not overlap: one from 0 to 10 and one from 10 to 20 fail
    // at 10 < 10.
    return one.origin.x < other.origin.x + other.size.width && other.origin.x < one.origin.x + one.size.width
        && one.origin.y < other.origin.y + other.size.height && other.origin.y < one.origin.y + one.size.height;
}

/// Every picture, text and button that is shown below the node and does not lie whole on the screen. Light and
/// shade may run off the edges, as may sparks.
void collectCut(const Node& node, std::vector<std::string>& cut)
{
    constexpr std::array kMayBleed{"shade", "rays", "chestGlow"};
    // Returning here leaves out everything below the node too: what a hidden or fully clear parent
    // holds is not seen, and the parts of a light or shade may bleed with it.
    if (!node.isVisible() || node.opacity() == 0 || node.scaleX() == 0 || node.scaleY() == 0
        || dynamic_cast<const engine::ParticleSystem*>(&node) != nullptr
        || std::ranges::find(kMayBleed, node.name()) != kMayBleed.end()) {
        return;
    }
    // Plain nodes just group others, and their size says nothing about what is seen, so they are
    // not measured themselves. Their children still are.
    const bool drawn =
        dynamic_cast<const engine::Sprite*>(&node) != nullptr || dynamic_cast<const engine::Widget*>(&node) != nullptr;
    const Rect screen{{0, 0}, engine::stage().visibleSize()};
    if (drawn && node.size().width > 0 && node.size().height > 0 && !contains(screen, boxOf(node))) {
        cut.push_back(drive::screen::pathOf(node));
    }
    // The children are visited even when the node itself is cut, so one misplaced panel can put
    // several paths on the list.
    for (const auto& child : node.children()) {
        collectCut(*child, cut);
    }
}

const Node* bound(const Node& node, std::string_view property)
{
    // Depth first, with a node before its children: if several hold the property, the first in
    // scene order is returned, and null if none does.
    if (node.customProperty() == property) {
        return &node;
    }
    for (const auto& child : node.children()) {
        if (const Node* found = bound(*child, property)) {
            return found;
        }
    }
    return nullptr;
}

// Gives the paths and not just a yes or no, so that a failed comparison with the empty list prints
// which nodes are cut.
std::vector<std::string> cutOff()
{
    std::vector<std::string> cut;
    collectCut(*engine::stage().runningScene(), cut);
    return cut;
}

/// The word game at one shape of screen, from 2:3 to a tall phone and a 3:4 tablet.
class ScreenShapesTest : public support::WholeGameTest, public testing::WithParamInterface<engine::Size> {
protected:
    // GetParam reads a static value, so it may be called here although the base that declares it
    // is constructed after WholeGameTest.
    ScreenShapesTest() : WholeGameTest({.frameSize = GetParam()}) {}

    static const Node& shown(std::string_view path)
    {
        // A missing node fails the test but still yields an empty one, so the test can go on to
        // its other checks without following a null pointer.
        const Node* found = drive::screen::find(path);
        EXPECT_NE(found, nullptr) << path;
        static const Node nothing;
        return found != nullptr ? *found : nothing;
    }

    /// The map's paper within its torn edge.
    static Rect paper()
    {
        constexpr float kTornEdge = 14;
        const Rect map = boxOf(shown("baseMap/map"));
        // The edge is taken off on both sides: a map 300 units wide leaves 300 - 2 * 14 = 272 of
        // paper.
        return {map.origin + Vec2{kTornEdge, kTornEdge},
                {map.size.width - 2 * kTornEdge, map.size.height - 2 * kTornEdge}};
    }
};

TEST_P(ScreenShapesTest, TheTitlesSignLeavesTheMapsDrawingsInSight)
{
    ASSERT_TRUE(play("until playGuestBtn\n wait 1.5"));
    EXPECT_EQ(cutOff(), std::vector<std::string>{});

    // The drawings lie in the corners of the paper, and the sign stands on it clear of them.
    constexpr float kCorner = 60;
    const Rect map = boxOf(shown("baseMap/map"));
    const Rect sign = boxOf(shown("logo"));
    EXPECT_TRUE(contains(map, sign));
    for (const Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1}}) {
        // A factor of 0 puts the square at the map's near edge, and 1 at the far one: on a map 300
        // wide, from 300 - 60 = 240 to 300.
        const Rect drawing{map.origin
                               + Vec2{corner.x * (map.size.width - kCorner), corner.y * (map.size.height - kCorner)},
                           {kCorner, kCorner}};
        EXPECT_FALSE(overlap(sign, drawing)) << corner.x << "," << corner.y;
    }
    EXPECT_FALSE(overlap(boxOf(shown("playGuestBtn")), map));
}

TEST_P(ScreenShapesTest, EveryScreenOfAPuzzleIsWholeAndTheWheelKeepsOffTheMap)
{
    ASSERT_TRUE(play("tap playGuestBtn\n until swipeText\n wait 0.5"));
    EXPECT_EQ(cutOff(), std::vector<std::string>{}) << "how to play";
    ASSERT_TRUE(play("tap nextBtn\n wait 0.5"));
    EXPECT_EQ(cutOff(), std::vector<std::string>{}) << "how to play, second page";
    ASSERT_TRUE(play("tap startBtn\n gone startBtn\n wait 1"));
    EXPECT_EQ(cutOff(), std::vector<std::string>{}) << "puzzle";

    const Rect grid = paper();
    for (const char* part : {"wheel/lid", "askBtn", "shuffleBtn", "hintBtn", "settingsBtn", "addCoinBtn"}) {
        // Measured against the paper and not the whole map, so a button may reach over the torn
        // edge but not onto the paper.
        EXPECT_FALSE(overlap(boxOf(shown(part)), grid)) << part;
    }
    for (const auto& row : shown("boxesContainer").children()) {
        for (const auto& box : row->children()) {
            EXPECT_TRUE(contains(grid, boxOf(*box->find("back")))) << row->name();
        }
    }
    // The praise for a word stands over the wheel, below the tallest grid that a level may have: 162 units, centred
    // on the middle of the rows.
    constexpr float kTallestGrid = 162;
    // Heights grow upwards, so the grid's floor lies 81 units below the middle of the rows. The
    // level on show may have a lower grid, hence the fixed height.
    const float gridFloor = shown("boxesContainer").worldPosition().y - kTallestGrid / 2;
    const Node* praise = bound(*engine::stage().runningScene(), "loudSayNode");
    ASSERT_NE(praise, nullptr);
    EXPECT_LT(praise->worldPosition().y, gridFloor);

    ASSERT_TRUE(play("tap extraWrdBtn\n until extraWordLoadingBar\n wait 0.5"));
    EXPECT_EQ(cutOff(), std::vector<std::string>{}) << "jar";
    ASSERT_TRUE(play("tap closePopupBtn\n gone closePopupBtn\n tap settingsBtn\n until soundCheckbox\n wait 0.5"));
    EXPECT_EQ(cutOff(), std::vector<std::string>{}) << "settings";
    ASSERT_TRUE(play("tap closePopupBtn\n gone soundCheckbox\n solve\n until nextLevelBtn\n wait 1"));
    EXPECT_EQ(cutOff(), std::vector<std::string>{}) << "level end";
}

TEST_P(ScreenShapesTest, TheChestIsWhole)
{
    // The end of level 5 leads to level 6, which is where the path has its chest.
    ASSERT_TRUE(play("login\n record level 5\n restart\n login\n solve\n until tapToOpen\n wait 1"));
    EXPECT_EQ(cutOff(), std::vector<std::string>{}) << "chest";
    ASSERT_TRUE(play("tap chestTapBtn\n until reward1Count\n wait 1"));
    EXPECT_EQ(cutOff(), std::vector<std::string>{}) << "reward";
}

INSTANTIATE_TEST_SUITE_P(, ScreenShapesTest,
                         testing::Values(engine::Size{600, 900}, engine::Size{720, 1560}, engine::Size{900, 1200}),
                         [](const testing::TestParamInfo<engine::Size>& shape) {
                             // Sizes must print as whole numbers, such as 720x1560, because a
                             // test's name may not hold a dot.
                             return fmt::format("{}x{}", shape.param.width, shape.param.height);
                         });

} // namespace
} // namespace tavrun
