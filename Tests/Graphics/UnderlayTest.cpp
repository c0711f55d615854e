#include "Engine/Graphics/Underlay.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

/// Two quads that each hide the screen, and two small ones in front of them.
Renderer::Frame frameWith(int unchangedQuads)
{
    Renderer::Frame frame;
    frame.visibleSize = {300, 450};
    const auto addQuad = [&frame](Vec2 low, Vec2 high) {
        for (const Vec2 corner : {low, Vec2{high.x, low.y}, high, Vec2{low.x, high.y}}) {
            frame.vertices.push_back({corner, {}, kWhite});
        }
    };
    addQuad({}, {300, 450});
    addQuad({}, {300, 450});
    addQuad({10, 10}, {20, 20});
    addQuad({30, 30}, {40, 40});
    frame.batches.push_back({.quadCount = 4});
    frame.unchangedQuads = unchangedQuads;
    return frame;
}

/// The copy of the back of the picture stands in for it through frames that are drawn otherwise, over a copy of the
/// last picture, for as long as the quads that it holds stay the same.
TEST(UnderlayTest, ACopyOutlastsFramesDrawnWithoutItWhileWhatItHoldsStaysTheSame)
{
    const struct Case {
        const char* what;
        std::vector<int> unchangedBetween;
        int kept;
    } cases[] = {
        {"drawn whole throughout", {}, 3},
        {"small changes in front", {3, 3, 4, 3}, 3},
        {"a change in what it holds", {3, 1, 3, 3}, 0},
        {"a change that is undone", {3, 2, 4, 4}, 0},
    };
    for (const Case& one : cases) {
        Underlay underlay;
        for (int frame = 0; frame < 3; ++frame) {
            (void)underlay.planFor(frameWith(3));
        }
        ASSERT_EQ(underlay.planFor(frameWith(3)).kept, 3) << one.what;
        for (const int unchanged : one.unchangedBetween) {
            underlay.follow(frameWith(unchanged));
        }
        EXPECT_EQ(underlay.planFor(frameWith(3)).kept, one.kept) << one.what;
    }
}

} // namespace
} // namespace engine
