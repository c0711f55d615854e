/*
 * Plays the whole game with random touches, keys and network faults, and checks that what the
 * player sees still agrees with the server's record. The test opens at a level picked by the seed,
 * then alternates a stretch of random moves with clearing a level, and compares the books after
 * both. Moves spend their time in runFrames(), which keeps the frame count, ends an outage when it
 * is due and restarts a game that has quit. Meanwhile an observer on the server notes the user
 * messages and decides whether the coins can be compared.
 */
#include "Controllers/UserController.h"
#include "Core/Names/Protocol.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Events/EventDispatcher.h"
#include "Engine/Events/TouchDispatcher.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Widgets/Widget.h"
#include "Models/Words/WordGame.h"
#include "Platform/HostEntries.h"
#include "Tests/Faults/RandomFinger.h"
#include "Tests/Support/Engine/FullLength.h"
#include "Tests/Support/Engine/LogCapture.h"
#include "Tests/Support/WholeGame/PlayOn.h"
#include "Tests/Support/WholeGame/WholeGameTest.h"
#include "Tools/Drive/Screen.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <climits>
#include <numeric>
#include <random>

namespace tavrun::faults {
namespace {

namespace screen = drive::screen;
using engine::touches;
using engine::Vec2;

/// By seed: near the how-to-play popup, a chest, the request for a rating, and the last level.
constexpr std::array kFirstLevels{1, 4, 22, 46, 118, 333, 742, 997};
// Shared out among the seeds: with eight of them, 1,000,000 frames make 125,000 each. The slice
// below is for each seed and is not divided.
constexpr int kFramesInAll = 1'000'000;
constexpr int kFramesOfSlice = 2'500;
/// After each stretch of random play, the game has to prove that it can be played on.
constexpr int kLongestStretch = 2'000;

/// What every seed must come by at full length: messages that the server gets, buttons, and changes of player.
constexpr std::array kLandmarks{"CL",         "WH",      "EWR",       "MC",      "ps",    "ug",    "soundCheckbox",
                                "shuffleBtn", "helpBtn", "cancelBtn", "leftBtn", "login", "logout"};

// Depth first. A hidden child takes its whole subtree with it, while a disabled or nameless widget
// is only left out itself and its children are still searched. The visibility of the node passed
// in is not checked.
void collectButtons(engine::Node& node, std::vector<engine::Widget*>& buttons)
{
    auto* widget = dynamic_cast<engine::Widget*>(&node);
    if (widget != nullptr && widget->isTouchable() && !widget->name().empty() && widget->isEnabled()) {
        buttons.push_back(widget);
    }
    for (const engine::Ref<engine::Node>& child : node.children()) {
        if (child->isVisible()) {
            collectButtons(*child, buttons);
        }
    }
}

/// A player without a plan, on a line that comes and goes. Every choice comes from the seed.
class RandomPlay : public RandomFinger {
protected:
    RandomPlay() { watchServer(); }

    void playStretch(int lastFrame)
    {
        // The end is drawn once. At frame 1,000 with a last frame of 2,500, a draw of 1,700 is
        // capped at 2,500. The last move may run a few frames past it. A failed ASSERT only leaves
        // the function it stands in, so the loop has to ask HasFailure() itself.
        for (const int end = std::min(frames + below(kLongestStretch), lastFrame); frames < end && !HasFailure();) {
            makeMove();
            checkBooks();
        }
        // An outage may still be open here, and the caller goes on to clear a level, which must
        // not depend on when it would have ended.
        mendNetwork();
    }

    // Does nothing on a screen without a coin counter or before there is a user, so it can be
    // called after any move.
    void checkBooks()
    {
        const engine::Node* counter = screen::find("coinCount");
        const User* user = UserController::sharedController()->getCurrentUser();
        if (counter == nullptr || user == nullptr) {
            return;
        }
        if (!runningGame().isLevelOver()) {
            ASSERT_EQ(runningGame().getCurrentPuzzle()->getPuzzleId(), user->getCurrentPuzzleId());
        }
        // After an outage the two sides may differ until a user record is fetched over a whole
        // line, so the coins are left alone until then. With 120 coins on the server and 5 pending
        // for the level, the counter has to read 125.
        if (lineStayedWhole) {
            engine::Pollable::settleAll();
            const std::int64_t coins = serverRecord(run()).coins + user->getPendingLevelCoins();
            ASSERT_THAT(screen::textsOf(*counter), testing::ElementsAre(std::to_string(coins)));
            ++reached["coin checks"];
        }
    }

    support::LogCapture log;

private:
    void makeMove()
    {
        struct Move {
            int weight;
            std::string_view name;
            void (RandomPlay::*make)();
        };
        static constexpr auto kMoves = std::to_array<Move>({
            {220, "button taps", &RandomPlay::tapButton},
            {80, "double taps", &RandomPlay::tapButtonTwice},
            {40, "stray taps", &RandomPlay::tapAnywhere},
            {50, "drags", &RandomPlay::drag},
            {170, "answers", &RandomPlay::swipeAnswer},
            {70, "extra words", &RandomPlay::swipeExtraWord},
            {150, "ways on", &RandomPlay::goOn},
            {30, "back keys", &RandomPlay::pressBack},
            {100, "pauses", &RandomPlay::pause},
            {6, "network cuts", &RandomPlay::cutNetwork},
            {1, "silences", &RandomPlay::silenceServer},
            {2, "reloads", &RandomPlay::reload},
            {4, "refusals", &RandomPlay::refuseConnection},
            {1, "restarts", &RandomPlay::restart},
        });
        // The weights add up to 924, so the lot is 0 to 923 and some move is always found. Each
        // weight is taken off in turn until the lot falls below zero: 310 leaves 90, then 10, then
        // -30, which is a stray tap. The search must therefore go through the table in order,
        // once.
        int lot =
            below(std::transform_reduce(kMoves.begin(), kMoves.end(), 0, std::plus{}, std::mem_fn(&Move::weight)));
        const Move* move = std::ranges::find_if(kMoves, [&](const Move& each) { return (lot -= each.weight) < 0; });
        note(move->name);
        (this->*move->make)();
        runFrames(below(8));
    }

    void watchServer()
    {
        // Set in the constructor and again after each restart.
        server().setObserver([this](const server::Message& message) {
            if (message.route != ROUTE_HEADER::USER) {
                return;
            }
            note(message.type);
            if (message.type == PKT_ID::USER_GET_PACKET) {
                // A record that arrives while an outage is still open does not count as a fresh
                // start for the coin checks.
                lineStayedWhole = !outageEnd;
                const bool social = !UserLocalStorage::getInstance()->getSnuid().empty();
                // The exchange stores the new state and hands back the old one, so only a change
                // is noted, not every record.
                if (std::exchange(wasSocial, social) != social) {
                    note(social ? "login" : "logout");
                }
            }
        });
    }

    // Buttons of the overlay come first; the scene is searched only when the overlay has none.
    // With no button in reach, the tap goes anywhere.
    Vec2 anyButton() override
    {
        std::vector<engine::Widget*> buttons;
        collectButtons(engine::stage().overlay(), buttons);
        if (buttons.empty()) {
            collectButtons(*engine::stage().runningScene(), buttons);
        }
        // Its picture of the screen is slow to take.
        if (below(20) != 0) {
            std::erase_if(buttons, [](const engine::Widget* button) { return button->name() == "askBtn"; });
        }
        const std::optional<Vec2> point = pointOnOneOf(std::move(buttons));
        return point ? *point : anywhere();
    }

    [[nodiscard]] bool pressesBackOn(int lot) const override { return lot == 0 || lot == 3; }

    void runFrames(int count) override
    {
        for (; count > 0; --count) {
            // The count goes up before the frame runs, so an outage of 50 begun at frame 100 is
            // mended just before frame 150. Without an outage the limit is INT_MAX.
            if (++frames >= outageEnd.value_or(INT_MAX)) {
                mendNetwork();
            }
            if (!run().runFrame()) {
                note("quits");
                restart();
            }
        }
    }

    void drag()
    {
        // Two times in three a letter tile, if the wheel is there and has any, else any point of
        // the screen.
        const auto waypoint = [this] {
            const engine::Node* wheel = screen::find("letterContainer");
            const bool onTile = wheel != nullptr && !wheel->children().empty() && below(3) != 0;
            return onTile ? screen::centreOf(*wheel->children()[below(wheel->children().size())]) : anywhere();
        };
        touches().press(below(4) == 0 ? anyButton() : waypoint());
        // Counts down to zero inclusive, so a drag has one to five legs.
        for (int legs = below(5); legs >= 0; --legs) {
            runFrames(below(4));
            touches().moveTo(waypoint());
        }
        lift();
    }

    void swipeOneOf(const DynamicValueList& (Puzzle::*list)() const)
    {
        // A cancelled touch leaves its letters selected until the next one ends.
        if (!drive::Player::canSwipe() || runningGame().hasSelectedLetters()) {
            pause();
            return;
        }
        DynamicValueList words = (runningGame().getCurrentPuzzle()->*list)();
        // Seven times in eight the words already formed are dropped; otherwise one may be swiped
        // again.
        if (below(8) != 0) {
            std::erase_if(words, [](const DynamicValue& word) {
                return containsWord(runningGame().getFormedWords(), word.asStringView());
            });
        }
        if (!words.empty()) {
            // No value means that the word could be swiped. The finger is still down then, and
            // lift() may release it, cancel it or press the back key first.
            ASSERT_EQ(player().hold(words[below(words.size())].asStringView()), std::nullopt);
            lift();
        }
    }
    void swipeAnswer() { swipeOneOf(&Puzzle::getSolutions); }
    void swipeExtraWord() { swipeOneOf(&Puzzle::getExtraWords); }

    void goOn() { tapWayOn(); }

    // A new outage replaces the end of one still running, even with an earlier frame.
    void beginOutage(int length)
    {
        outageEnd = frames + length;
        lineStayedWhole = false;
    }

    void mendNetwork()
    {
        outageEnd.reset();
        run().setNetwork(true);
    }

    void cutNetwork()
    {
        beginOutage(below(300));
        run().setNetwork(false);
    }

    /// Some of these outlast the watchdog's patience.
    void silenceServer()
    {
        beginOutage(below(1200));
        server().setNetwork(server::LocalServer::Network::Silent);
    }

    void reload() { entries::stateReload(); }

    /// As when the player joins from another device.
    void refuseConnection()
    {
        server().broadcast(server::Message{ROUTE_HEADER::CONNECTION_REFUSED}.toFrame());
        // The refusal gets a frame to arrive before the line is cut. The outage must begin after
        // that frame: with length 0 it ends at the next one counted, and would otherwise be over
        // before the cut.
        runFrames(1);
        beginOutage(0);
        server().setNetwork(server::LocalServer::Network::Cut);
    }

    void restart()
    {
        ASSERT_TRUE(play("restart"));
        // The frame count, the trail and the landmarks belong to the test, so they carry on across
        // the restart.
        watchServer();
    }

    /// A frame number.
    std::optional<int> outageEnd;
    /// Since the last user record.
    bool lineStayedWhole = false;
    bool wasSocial = false;
};

TEST_P(RandomPlay, KeepsTheBooksAndCanAlwaysBePlayedOn)
{
    // At once, since a crash leaves no time for it.
    std::cout << "seed " << GetParam() << std::endl;
    ASSERT_TRUE(play(fmt::format("record level {}", kFirstLevels.at(GetParam()))));

    const int length = support::isFullLength() ? kFramesInAll / std::ssize(kFirstLevels) : kFramesOfSlice;
    while (frames < length && !HasFailure()) {
        playStretch(length);
        // clearLevel() gives no value on success. After a failure it is not tried, so the first
        // failure stays the one reported.
        EXPECT_EQ(HasFailure() ? std::nullopt : clearLevel(run()), std::nullopt);
        checkBooks();
    }
    EXPECT_THAT(log.problems, testing::IsEmpty());

    constexpr std::ptrdiff_t kTrailShown = 40;
    // Shows at most the last 40 entries; the minimum keeps a shorter trail from being read before
    // its beginning.
    ASSERT_FALSE(HasFailure()) << fmt::format(
        "seed {}, after these frames and moves: {}", GetParam(),
        fmt::join(trail.end() - std::min(kTrailShown, std::ssize(trail)), trail.end(), ", "));

    std::cout << frames << " frames";
    for (const auto& [what, count] : reached) {
        std::cout << ", " << count << ' ' << what;
    }
    std::cout << '\n';
    for (const char* landmark : kLandmarks) {
        // A short slice may well miss some of them, so they are demanded only at full length.
        EXPECT_TRUE(reached.contains(landmark) || !support::isFullLength()) << "never came by " << landmark;
    }
}

// The end is exclusive, so the seeds are 0 to 7 and each is a valid index into kFirstLevels. A
// level added there adds a seed and shortens the full-length share of the others.
INSTANTIATE_TEST_SUITE_P(Seed, RandomPlay, testing::Range<int>(0, kFirstLevels.size()));

} // namespace
} // namespace tavrun::faults
