/*
 * Checks the scenario language that drives the game from text. parse() reads the whole text first
 * and names a mistake by source and line; play() then runs the steps through a player and gives
 * the reason when one does not hold. The position in the steps is kept outside the game, so loops
 * outlast a restart of it.
 */
#include "Tools/Drive/Scenario.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Tests/Support/WholeGame/WholeGameTest.h"

#include <gmock/gmock.h>

namespace tavrun::drive {
namespace {

using testing::HasSubstr;

TEST(ScenarioText, AMistakeIsNamedWithItsLineBeforeAnythingIsPlayed)
{
    for (const auto& [text, mistake] : {
             std::pair{"# one\n\njump", "s:3: there is no step `jump`"},
             {"wait soon", "s:1: write `wait SECONDS`"},
             {"wait inf", "s:1: write `wait SECONDS`"},
             {"tap", "s:1: write `tap NODE`"},
             {"back now", "s:1: write `back`"},
             {"network of", "s:1: write `network on|off`"},
             {"back\nrepeat 2\nif a\nend", "s:2: this has no `end`"},
             {"end", "s:1: there is nothing to end"},
         }) {
        EXPECT_EQ(Scenario{}.parse("s", text), mistake);
    }
    EXPECT_EQ(Scenario{}.parse("s", "  wait 0.5 # a while\r\nexpect tags #ludo\n"), std::nullopt);
}

using ScenarioPlay = support::PuzzleScreenTest;

TEST_F(ScenarioPlay, LoopsNestAndCarryOnAcrossARestart)
{
    const auto start = engine::clock().now();
    ASSERT_TRUE(play(R"(
        repeat 2
            repeat 3
                wait 0.1
            end
            repeat 0
                wait 5
            end
            if noSuchNode
                wait 5
            end
            restart
        end)"));
    // Two rounds of three waits of 0.1 make 0.6 seconds; a body that should be passed over would
    // add 5.
    EXPECT_NEAR((engine::clock().now() - start).count(), 0.6, 0.02);
}

TEST_F(ScenarioPlay, AStepThatDoesNotHoldSaysWhy)
{
    // `record` changes the server's side alone, so `synced` finds the two apart.
    for (const auto& [steps, reason] : {
             std::pair{"wait 0\nexpect coinCount 7", R"(step:2: coinCount shows "200", not "7")"},
             {"until noSuchNode", "waited in vain for noSuchNode"},
             {"swipe 123", "the wheel cannot spell 123"},
             {"record coins 5\nsynced", "the server has 5 coins"},
             {"server level 9", "the server has level 1, not 9"},
             {"tap settingsBtn\nwait 1\ntap hintBtn", "hintBtn went to"},
         }) {
        EXPECT_THAT(play(steps).message(), HasSubstr(reason));
    }
}

TEST_F(ScenarioPlay, AnErrorInTheLogFailsTheStepDuringWhichItCameUnlessTheScenarioAllowsIt)
{
    const Failure planted{"s:2: the game logged an error: the planted fault"};
    // `allow` counts for the whole scenario, even when it stands last.
    for (const auto& [steps, failure] : {
             std::pair{"wait 0.2\nwait 1\nwait 1", planted},
             {"wait 0.2\nwait 1\nwait 1\nallow planted fault", std::nullopt},
             {"allow another fault\nwait 2", planted},
         }) {
        Scenario scenario;
        ASSERT_EQ(scenario.parse("s", steps), std::nullopt);
        Player hands = player();
        int frames = 0;
        hands.setFrameObserver([&frames] {
            // Past the first step, and only once.
            if (++frames == 20) {
                engine::log::error("the planted fault");
            }
        });
        ErrorLog log{engine::log::Level::Error};
        Scenario::Position position;
        EXPECT_EQ(scenario.play(hands, position, &log), failure) << steps;
    }
    EXPECT_EQ(Scenario{}.parse("s", "allow"), "s:1: write `allow TEXT`");
}

} // namespace
} // namespace tavrun::drive
