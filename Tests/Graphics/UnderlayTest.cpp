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

/// The back of the picture, something that moves in front of it, a fill over the whole screen and a quad in front:
/// the back is unchanged, and the rest as `what` says.
struct Veiled {
    int unchangedQuads = 2;
    std::uint8_t fillAlpha = 120;
    /// Whether what moves beneath the fill is clipped.
    bool clipped = false;
};

Renderer::Frame frameWith(Veiled what)
{
    Renderer::Frame frame = frameWith(what.unchangedQuads);
    std::vector<Renderer::Vertex> fill(frame.vertices.begin(), frame.vertices.begin() + 4);
    for (Renderer::Vertex& corner : fill) {
        corner.color = {0, 0, 0, what.fillAlpha};
    }
    frame.vertices.insert(frame.vertices.end() - 4, fill.begin(), fill.end());
    frame.batches = {{.quadCount = 2}, {.clipDepth = what.clipped ? 1 : 0, .quadCount = 1}, {.quadCount = 2}};
    frame.screenFill = 3;
    return frame;
}

/// A fill over the whole screen that stays the same goes into the copy with the quads behind what moves beneath it,
/// for as long as both stay the same, and until what lies beneath it stops moving.
TEST(UnderlayTest, ASteadyFillOverWhatMovesGoesIntoTheCopy)
{
    const struct Case {
        const char* what;
        std::vector<Veiled> frames;
        Underlay::Plan last;
    } cases[] = {
        {"the copy is first taken", {{}, {}, {}}, {.kept = 0, .heldVeil = -1, .toKeep = 2, .veil = 3}},
        {"and then holds the fill", {{}, {}, {}, {}}, {.kept = 2, .heldVeil = 3, .toKeep = 2, .veil = 3}},
        {"a fill that fades in",
         {{.fillAlpha = 10}, {.fillAlpha = 20}, {.fillAlpha = 30}, {.fillAlpha = 40}},
         {.kept = 2, .heldVeil = -1, .toKeep = 2, .veil = -1}},
        {"a fill that has only just stopped",
         {{.fillAlpha = 10}, {.fillAlpha = 20}, {}, {}},
         {.kept = 2, .heldVeil = -1, .toKeep = 2, .veil = -1}},
        {"a clip beneath it",
         {{.clipped = true}, {.clipped = true}, {.clipped = true}, {.clipped = true}},
         {.kept = 2, .heldVeil = -1, .toKeep = 2, .veil = -1}},
        {"a fill that changes once it is held", {{}, {}, {}, {}, {.fillAlpha = 90}}, {.kept = 0, .toKeep = 2}},
        {"a change behind it once it is held", {{}, {}, {}, {}, {.unchangedQuads = 1}}, {.kept = 0, .toKeep = 0}},
        {"what moves beneath it stops",
         {{}, {}, {}, {}, {.unchangedQuads = 5}, {.unchangedQuads = 5}, {.unchangedQuads = 5}},
         {.kept = 2, .heldVeil = 3, .toKeep = 5, .veil = -1}},
    };
    for (const Case& one : cases) {
        Underlay underlay;
        Underlay::Plan plan;
        for (const Veiled& frame : one.frames) {
            plan = underlay.planFor(frameWith(frame));
        }
        EXPECT_EQ(plan.kept, one.last.kept) << one.what;
        EXPECT_EQ(plan.heldVeil, one.last.heldVeil) << one.what;
        EXPECT_EQ(plan.toKeep, one.last.toKeep) << one.what;
        EXPECT_EQ(plan.veil, one.last.veil) << one.what;
    }
}

} // namespace
} // namespace engine
