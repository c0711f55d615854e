// The real game, with its server and its sounds, played by the scenario driver's hands and timed frame by frame.
// Usage: tavrun-bench-play EXERCISE DATA_FOLDER

#include "Benchmarks/Programs/Board.h"
#include "Benchmarks/Programs/Sitting.h"
#include "Controllers/WordGameController.h"
#include "Core/Config/ConfigController.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Pollable.h"
#include "Engine/Events/TouchDispatcher.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Scene/ParticleSystem.h"
#include "Models/Words/WordGame.h"
#include "Tools/Drive/Scenario.h"
#include "Tools/Drive/Screen.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>

namespace {

using namespace tavrun;
using bench::require;
using Display = desktop::GameRun::Display;
namespace screen = drive::screen;

/// The level with the most boxes, and one of those with the most tiles.
constexpr int kLargestLevel = 943;
constexpr int kFramesFromTileToTile = 8;
constexpr float kIdleSeconds = 5;
/// So that a thousand levels take less than a minute.
constexpr float kHurriedFrameSeconds = 1;

WordGame& game()
{
    return *WordGameController::sharedController()->getCurrentGame();
}

bool hasParticles(const engine::Node* node)
{
    const auto* emitter = dynamic_cast<const engine::ParticleSystem*>(node);
    return node->isVisible()
        && ((emitter != nullptr && emitter->liveCount() > 0) || std::ranges::any_of(node->children(), hasParticles));
}

class Table : bench::Sitting {
public:
    Table(Display display, const std::string& dataFolder, int level, bool fullJar)
        : Sitting(display, {.frameSize = {600, 900}, .dataFolder = dataFolder, .seed = 1})
    {
        const bench::Round arrival = measure([&] {
            require(player.changeRecord("level", level));
            if (fullJar) {
                require(player.changeRecord("extras", ConfigController::getWordCountForBottleLevel(1)));
            }
            require(player.logIn());
        });
        require(arrival.mostDrawCalls > 0 ? drive::Failure{} : "no draw call was seen");
    }

    /// Swipes round the whole wheel and across it, at a finger's pace, and waits for the verdict to pass.
    bench::Round swipe()
    {
        require(player.wait(1.5f));
        std::vector<engine::Vec2> tiles;
        for (const engine::Node* tile : screen::find("letterContainer")->children()) {
            tiles.push_back(screen::centreOf(*tile));
        }
        return measure([&] {
            engine::touches().press(tiles.front());
            for (std::size_t leg = 0; leg + 1 < tiles.size(); ++leg) {
                drag(tiles[leg * 2 % tiles.size()], tiles[(leg + 1) * 2 % tiles.size()]);
            }
            require(player.release());
        });
    }

    /// From the last word to the end of the level-end popup's show: the frames that have particles in them.
    bench::Round endLevel()
    {
        solve();
        const bench::Round round = measure([this] { awaitLevelEnd(); }, Frames::All,
                                           [] { return hasParticles(engine::stage().runningScene()); });
        goOn();
        return round;
    }

    /// The extra word, the popups and the level-end show are all a part of it.
    bench::Round playTenLevels()
    {
        return measure([this] {
            for (const char* button : {"settingsBtn", "addCoinBtn", "extraWrdBtn"}) {
                require(player.tap(button));
                require(player.wait(1));
                require(player.tap("closePopupBtn"));
                require(player.wait(1));
            }
            require(player.swipeExtraWords(1));
            for (int level = 0; level < 10; ++level) {
                solve();
                awaitLevelEnd();
                goOn();
            }
        });
    }

    bench::Round rest()
    {
        require(player.wait(1));
        return measure([this] { require(player.wait(kIdleSeconds)); });
    }

    /// The same with a full jar, which waves for attention. A frame lasts until the next one that is drawn.
    bench::Round watchTheJar()
    {
        require(player.wait(1));
        require(player.sees("extraWrdBtn") ? drive::Failure{} : "the jar is not on screen");
        return measure([this] { require(player.wait(kIdleSeconds)); }, Frames::Drawn);
    }

    /// Plays on from level 1 to that level, and then puts the largest puzzle on the table.
    void hurryTo(int level)
    {
        const float usual = engine::stage().frameInterval();
        engine::stage().setFrameInterval(kHurriedFrameSeconds);
        // On the way everything is loaded and submitted as usual, but no pixel is filled.
        glScissor(0, 0, 0, 0);
        glEnable(GL_SCISSOR_TEST);
        for (int played = 1; played < level; ++played) {
            require(player.solve());
            awaitLevelEnd();
            goOn();
        }
        glDisable(GL_SCISSOR_TEST);
        engine::stage().setFrameInterval(usual);
        require(player.expectRecord("level", level));
        game().start(std::to_string(kLargestLevel));
    }

private:
    void drag(engine::Vec2 from, engine::Vec2 to)
    {
        for (int step = 1; step <= kFramesFromTileToTile; ++step) {
            engine::touches().moveTo(engine::mix(from, to, static_cast<float>(step) / kFramesFromTileToTile));
            require(player.wait(engine::stage().frameInterval()));
        }
    }

    void solve()
    {
        require(player.wait(0.5f));
        for (const DynamicValue& answer : DynamicValueList(game().getCurrentPuzzle()->getSolutions())) {
            require(player.hold(answer.asStringView()));
            require(player.wait(0.3f));
            require(player.release());
        }
    }

    void awaitLevelEnd()
    {
        require(player.waitFor("the level's end",
                               [this] { return player.sees("nextLevelBtn") || player.sees("tapToOpen"); }));
        require(player.wait(1));
    }

    void goOn()
    {
        if (player.sees("tapToOpen")) {
            require(player.tap("chestTapBtn"));
            require(player.tap("rewardCollectBtn"));
        } else {
            require(player.tap("nextLevelBtn"));
        }
        require(player.wait(0.5f));
        if (player.sees("laterBtn")) {
            require(player.tap("laterBtn"));
        }
    }
};

struct Exercise {
    std::string_view name;
    bench::Round (Table::*playRound)();
    Display display = Display::Offscreen;
    int firstLevel = kLargestLevel;
    /// Above 0, the level to play on to before the first round.
    int laterLevel = 0;
    bool onRealClock = false;
    bool fullJar = false;
};

constexpr std::array kExercises{
    Exercise{"swipe", &Table::swipe},
    Exercise{"level-end", &Table::endLevel},
    Exercise{.name = "idle", .playRound = &Table::rest, .display = Display::Window, .onRealClock = true},
    Exercise{.name = "jar",
             .playRound = &Table::watchTheJar,
             .display = Display::Window,
             .onRealClock = true,
             .fullJar = true},
    // On the way lie two chests and the start of a section.
    Exercise{"ten-levels", &Table::playTenLevels, Display::Window},
    Exercise{.name = "swipe-at-100", .playRound = &Table::swipe, .firstLevel = 1, .laterLevel = 100},
    Exercise{.name = "swipe-at-1000", .playRound = &Table::swipe, .firstLevel = 1, .laterLevel = 1000},
};

} // namespace

int main(int count, char** arguments)
{
    const std::string_view name = count == 3 ? arguments[1] : "";
    const auto* exercise = std::ranges::find(kExercises, name, &Exercise::name);
    const bool onBoard = bench::isBoardExercise(name);
    if (exercise == kExercises.end() && !onBoard) {
        require("this program is for tavrun-bench to run");
    }
    engine::log::setLevel(engine::log::Level::Warning);
    // The sound device opens only on the real clock.
    engine::audio().preload("click.mp3");
    engine::Pollable::pollAll();
    if (onBoard) {
        bench::serveBoardRounds(name, arguments[2]);
        return 0;
    }
    if (!exercise->onRealClock) {
        engine::clock().startStepping(drive::Scenario::kStartTime);
    }

    Table table{exercise->display, arguments[2], exercise->firstLevel, exercise->fullJar};
    if (exercise->laterLevel > 0) {
        table.hurryTo(exercise->laterLevel);
    }
    bench::serveRounds([&] { return (table.*exercise->playRound)(); });
}
