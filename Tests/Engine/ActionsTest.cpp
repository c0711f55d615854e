#include "Engine/Animation/Actions.h"

#include "Tests/Support/Engine/EngineTest.h"

namespace {

using namespace engine;
using namespace engine::actions;
using ActionsTest = support::EngineTest;

TEST_F(ActionsTest, AStepStartsFromWhereTheLastEndedAndInheritsItsTime)
{
    Node* node = add();
    node->run(sequence({moveTo(0.05f, {10, 0}, Ease::BackOut), moveBy(1, {0, 100})}));
    stage().advance(0.3f);
    EXPECT_EQ(node->position().x, 10);
    EXPECT_NEAR(node->position().y, 25, 0.01);
    stage().advance(5);
    EXPECT_EQ(node->position(), (Vec2{10, 100}));
    EXPECT_FALSE(node->hasActions());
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
    EXPECT_NEAR(node->rotation(), 300, 0.1);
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
            ASSERT_NEAR(eased(ease, step / 1000.0f), eased(ease, (step + 1) / 1000.0f), 0.01) << static_cast<int>(ease);
        }
    }
    EXPECT_GT(eased(Ease::BackOut, 0.6f), 1.05f);
}

} // namespace
