/*
 * Runs the real game inside the test process, one life after another on the same data folder. The
 * constructor puts the clock in stepping mode before the first life begins, and the destructor
 * ends the last life before it lets the clock go. A scenario that restarts gets a fresh life from
 * play, which carries on from the position reached.
 */
#include "Tests/Support/WholeGame/WholeGameTest.h"

#include "Engine/Core/Clock.h"
#include "Engine/Storage/Files.h"
#include "Tools/Drive/Scenario.h"

#include <cstdlib>
#include <utility>

namespace support {

using tavrun::desktop::GameRun;
using tavrun::drive::Failure;
using tavrun::drive::Scenario;

WholeGameTest::WholeGameTest(tavrun::desktop::RunOptions options) : options(std::move(options))
{
    setenv("LC_ALL", "C", 1);
    engine::clock().startStepping(Scenario::kStartTime);
    engine::files().setResourceRoot((buildFolder() / "Resources").string());
    beginLife();
}

WholeGameTest::~WholeGameTest()
{
    gameRun.reset();
    engine::clock().stopStepping();
}

void WholeGameTest::beginLife()
{
    // Read before emplace destroys the old run, so a restart keeps the network as it was. After
    // endLife there is no run to ask, and the network is on again.
    const bool networkOn = !gameRun || gameRun->isNetworkOn();
    gameRun.emplace(GameRun::Display::None);
    if (const Failure problem = gameRun->prepare(withTheTestsFolder())) {
        FAIL() << *problem;
    }
    gameRun->setNetwork(networkOn);
    if (const Failure problem = gameRun->launch()) {
        FAIL() << *problem;
    }
}

tavrun::desktop::RunOptions WholeGameTest::withTheTestsFolder() const
{
    tavrun::desktop::RunOptions life = options;
    life.dataFolder = dataFolder.path();
    life.seed = 1;
    return life;
}

testing::AssertionResult WholeGameTest::play(std::string_view steps)
{
    Scenario scenario;
    Scenario::Position position;
    Failure failure = scenario.parse("step", steps);
    while (!failure && !scenario.endsAt(position)) {
        // At position 0 the life that the constructor began is still unused; a later position
        // means that the scenario stopped for a restart.
        if (position.next > 0) {
            beginLife();
        }
        tavrun::drive::Player hands = player();
        failure = scenario.play(hands, position);
    }
    return failure ? testing::AssertionFailure() << *failure : testing::AssertionSuccess();
}

} // namespace support
