/*
 * Runs actions on nodes and checks where they leave them. Small actions are nested into sequences,
 * parallels and endless loops, and a node's actions move on as the stage advances, so time passes
 * only when a test lets it. Calls placed inside a sequence mark the moment at which it gets there.
 */
#include "Engine/Animation/Actions.h"

#include "Engine/Scene/RadialProgress.h"
#include "Engine/Scene/Sprite.h"
#include "Tests/Support/Engine/EngineTest.h"

#include <gmock/gmock.h>

namespace {

using namespace engine;
using namespace engine::actions;
using ActionsTest = support::EngineTest;

TEST_F(ActionsTest, AStepStartsFromWhereTheLastEndedAndInheritsItsTime)
{
    Node* node = add();
    node->run(sequence({moveTo(0.05f, {10, 0}, Ease::BackOut), moveBy(1, {0, 100})}));
    // One step of 0.3 spans both moves: 0.05 ends the first and the remaining 0.25 goes to the
    // second, which gives y = 100 x 0.25 = 25.
    stage().advance(0.3f);
    EXPECT_EQ(node->position().x, 10);
    EXPECT_NEAR(node->position().y, 25, 0.01);
    stage().advance(5);
    EXPECT_EQ(node->position(), (Vec2{10, 100}));
    EXPECT_FALSE(node->hasActions());
}

TEST_F(ActionsTest, AMoveEndsOnItsTargetWhateverIsSetOnTheWay)
{
    Node* node = add();
    node->setPosition({0.1f, 0.7f});
    node->run(sequence({moveTo(0.3f, {33.3f, -0.9f}), moveBy(0.1f, {0.2f, 0.1f})}));
    runFrames(3);
    node->setPosition({500, 500});
    runFrames();
    node->setX(-7);
    runFor(0.5f);
    // Compared exactly: moveBy adds to the target of the move before it, and neither the disturbed
    // position nor rounding on the way may show.
    EXPECT_EQ(node->position(), (Vec2{33.3f, -0.9f} + Vec2{0.2f, 0.1f}));
}

TEST_F(ActionsTest, FramesFollowOneAnotherAndTheLastStays)
{
    auto* die = add<Sprite>(Picture::frame("star.png"));
    std::vector<std::string> shown;
    die->run(sequence({animateFrames({"coin.png", "no such frame", "gem.png", "coin.png"}, 0.1f),
                       call([&] { shown.emplace_back("done"); })}));
    for (int frame = 0; frame < 12; ++frame) {
        runFrames();
        if (shown.empty() || (shown.back() != die->picture().name() && shown.back() != "done")) {
            shown.emplace_back(die->picture().name());
        }
    }
    EXPECT_THAT(shown, testing::ElementsAre("coin.png", "gem.png", "coin.png", "done"));
    EXPECT_EQ(die->picture().name(), "coin.png") << "the first picture is not put back";
}

TEST_F(ActionsTest, AProgressRunsFromOneShareToAnother)
{
    auto* ring = add<RadialProgress>(Picture::frame("white.png"));
    ring->run(sequence({progressFromTo(2, 100, 0), progressFromTo(0.5f, 30, 60)}));
    runFor(1);
    EXPECT_NEAR(ring->percent(), 50, 2);
    runFor(1.1f);
    // At 2.1 seconds the second action has run for 0.1 of its 0.5, so it stands near 30 + 30 x 0.2
    // = 36.
    EXPECT_NEAR(ring->percent(), 30, 7);
    runFor(1);
    EXPECT_EQ(ring->percent(), 60);
}

TEST_F(ActionsTest, ParallelStrandsEndWithTheLongest)
{
    Node* node = add();
    node->setRotation(350);
    bool over = false;
    node->run(sequence({parallel({fadeOut(0.2f), rotateTo(1, 10)}), call([&] { over = true; })}));
    runFor(0.5f);
    EXPECT_EQ(node->opacity(), 0);
    EXPECT_NEAR(node->rotation(), 0, 0.01) << "the shorter way round";
    EXPECT_FALSE(over);
    runFor(0.5f);
    EXPECT_TRUE(over);
}

TEST_F(ActionsTest, ForeverKeepsItsPaceAndSurvivesARoundOfNoLength)
{
    Node* node = add();
    int calls = 0;
    node->run(forever(rotateBy(0.07f, 7)));
    node->run(forever(call([&] { ++calls; })));
    runFor(3);
    // 7 degrees in 0.07 seconds make 100 a second. A round can end between two frames, so its
    // leftover time has to go to the next one.
    EXPECT_NEAR(node->rotation(), 300, 0.1);
    // A round without length may run once a frame, about 90 times in 3 seconds, or the loop would
    // never give the frame back.
    EXPECT_NEAR(calls, 90, 1);
}

TEST_F(ActionsTest, ACallMayStopRestartOrDestroyItsOwnNode)
{
    const auto never = [] { FAIL() << "a stopped action called"; };
    Node* restarted = add();
    const auto restart = [&] {
        restarted->stopAllActions();
        restarted->run(scaleTo(0.1f, 2));
    };
    restarted->run(sequence({call(restart), call(never)}));
    restarted->run(call(never));

    // The test holds the only reference and the node has no parent, so reset() lets go of it while
    // its own actions are running.
    Ref<Node> loner = makeRef<Node>();
    loner->onEnter();
    loner->run(parallel({sequence({call([&] { loner.reset(); }), moveBy(1, {1, 1})}), fadeOut(1), call(never)}));

    runFor(1);
    EXPECT_EQ(restarted->scaleX(), 2);
    EXPECT_FALSE(loner);
}

TEST_F(ActionsTest, StoppingByTagSparesTheRest)
{
    Node* node = add();
    node->run(moveTo(1, {30, 0}), 10);
    node->run(scaleTo(1, 3));
    node->stopActions(10);
    runFor(1);
    EXPECT_EQ(node->position().x, 0);
    EXPECT_EQ(node->scaleY(), 3);
}

TEST(Ease, EveryCurveRunsFromNoughtToOneWithoutAJump)
{
    for (const Ease ease : {Ease::In, Ease::Out, Ease::InOut, Ease::BackIn, Ease::BackOut, Ease::BounceOut}) {
        for (int step = 0; step < 1000; ++step) {
            // Neighbouring samples are 0.001 apart, so a difference of 0.01 allows steep curves
            // but no jump.
            ASSERT_NEAR(eased(ease, step / 1000.0f), eased(ease, (step + 1) / 1000.0f), 0.01) << static_cast<int>(ease);
        }
    }
    EXPECT_GT(eased(Ease::BackOut, 0.6f), 1.05f);
}

} // namespace
