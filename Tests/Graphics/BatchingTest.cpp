#include "Engine/Graphics/Renderer.h"

#include <gtest/gtest.h>

#include <random>

namespace engine {
namespace {

/// A quad of one of three pictures; its place in the frame is found by its picture's spot, which is its number.
struct Quad {
    int picture = 0;
    Rect area;
};

class BatchingTest : public ::testing::Test {
protected:
    /// Where each quad ended up, by the order in which they were drawn.
    std::vector<int> record(const std::vector<Quad>& quads)
    {
        renderer.beginFrame({300, 450}, 2);
        for (std::size_t i = 0; i < quads.size(); ++i) {
            const Quad& quad = quads[i];
            renderer.drawQuad(pictures[static_cast<std::size_t>(quad.picture)], {}, quad.area,
                              {{static_cast<float>(i), 0}, {0, 0}});
        }
        renderer.endFrame();
        std::vector<int> places(quads.size(), -1);
        const std::vector<Renderer::Vertex>& corners = renderer.frame().vertices;
        for (std::size_t place = 0; place < corners.size() / 4; ++place) {
            places[static_cast<std::size_t>(corners[place * 4].uv.x)] = static_cast<int>(place);
        }
        return places;
    }

    static bool overlap(Rect one, Rect other)
    {
        return one.origin.x < other.origin.x + other.size.width && other.origin.x < one.origin.x + one.size.width
            && one.origin.y < other.origin.y + other.size.height && other.origin.y < one.origin.y + one.size.height;
    }

    std::vector<TextureRef> pictures{std::make_shared<Texture>(), std::make_shared<Texture>(),
                                     std::make_shared<Texture>()};
    Renderer renderer;
};

/// A quad slips back into an earlier batch of its picture only past quads that it does not overlap, including those
/// that slipped back into the batches between before it.
TEST_F(BatchingTest, AQuadSlipsBackOnlyPastWhatItDoesNotOverlap)
{
    const struct Case {
        const char* what;
        std::vector<Quad> quads;
        int drawCalls;
    } cases[] = {
        {"pictures and their captions in a column",
         {{0, {{0, 0}, {40, 40}}}, {1, {{5, 5}, {30, 10}}}, {0, {{0, 50}, {40, 40}}}, {1, {{5, 55}, {30, 10}}}},
         2},
        {"a caption over a picture that slipped back before it",
         {{1, {{200, 200}, {10, 10}}},
          {0, {{0, 0}, {10, 10}}},
          {2, {{100, 100}, {10, 10}}},
          {0, {{50, 50}, {10, 10}}},
          {1, {{55, 55}, {10, 10}}}},
         4},
        {"a cover over a whole row", {{0, {{0, 0}, {40, 40}}}, {1, {{50, 0}, {40, 40}}}, {2, {{0, 10}, {90, 5}}}}, 3},
    };
    for (const Case& one : cases) {
        const std::vector<int> places = record(one.quads);
        for (std::size_t later = 0; later < one.quads.size(); ++later) {
            for (std::size_t earlier = 0; earlier < later; ++earlier) {
                if (overlap(one.quads[earlier].area, one.quads[later].area)) {
                    EXPECT_LT(places[earlier], places[later]) << one.what << ": " << earlier << " and " << later;
                }
            }
        }
        EXPECT_EQ(renderer.drawCalls(), one.drawCalls) << one.what;
    }
}

/// However the quads of three pictures lie, each stays in front of every quad that it overlaps and was drawn before
/// it, and the batches hold them all.
TEST_F(BatchingTest, ScatteredQuadsStayInFrontOfWhatTheyCover)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spot(0, 280);
    std::uniform_real_distribution<float> side(2, 30);
    std::uniform_int_distribution<int> picture(0, 2);
    for (int round = 0; round < 20; ++round) {
        std::vector<Quad> quads(150);
        for (Quad& quad : quads) {
            quad = {picture(random), {{spot(random), spot(random)}, {side(random), side(random)}}};
        }
        const std::vector<int> places = record(quads);
        int wrong = 0;
        for (std::size_t later = 0; later < quads.size(); ++later) {
            for (std::size_t earlier = 0; earlier < later; ++earlier) {
                wrong += overlap(quads[earlier].area, quads[later].area) && places[earlier] > places[later] ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0) << "round " << round;
        EXPECT_EQ(std::ranges::count(places, -1), 0) << "round " << round;
        EXPECT_LT(renderer.drawCalls(), 150) << "round " << round;
    }
}

} // namespace
} // namespace engine
