// The whole game against a server that says the frame fuzzer's seeds, spoiled. The player sees what comes of them and
// plays on as far as the game lets them. Nothing may crash, and nothing may outlast the next start with an honest
// server.

#include "Host/Desktop/GameRun.h"
#include "Tests/Support/Engine/FullLength.h"
#include "Tests/Support/Engine/LogCapture.h"
#include "Tests/Support/Engine/Screenshot.h"
#include "Tests/Support/Hostile/ScriptedServer.h"
#include "Tests/Support/Match/BoardDriver.h"
#include "Tests/Support/WholeGame/PlayOn.h"
#include "Tests/Support/WholeGame/WholeGameTest.h"

namespace tavrun {
namespace {

namespace script = support::script;
using drive::Player;
using Spoiler = std::function<std::string(std::string)>;

class HostileMessages : public support::WholeGameTest {
protected:
    /// The game is built on the record: the top bar, the level and the jar.
    void startWith(const std::string& record)
    {
        bool asked = false;
        const auto sayRecord = [&] {
            for (const script::Step& step : script::stepsOf(record)) {
                if (step.word.empty()) {
                    server().broadcast(step.frame());
                }
            }
        };
        // Before and after the server's own answer, so that it is both the first record and the last.
        server().setObserver([&](const server::Message& message) {
            if (message.type == "ug") {
                sayRecord();
                asked = true;
            }
        });
        const auto tapUntilAsked = [&] {
            faults::tapWayOn();
            return asked;
        };
        EXPECT_EQ(player().waitFor("the request for the record", tapUntilAsked), std::nullopt);
        server().setObserver({});
        sayRecord();
    }

    void hear(const std::string& text)
    {
        support::BoardDriver board;
        support::ScriptedServer hostile(server(), board);
        for (const script::Step& step : script::stepsOf(text)) {
            hostile.play(step);
            if (step.word == "wait") {
                draw();
            }
        }
        support::ScriptedServer::leaveMatch();
    }

    /// False when the server has left the player no level to finish, as by naming a puzzle that does not exist.
    bool playOn()
    {
        Player hands = player();
        for (const char* button : {"settingsBtn", "addCoinBtn", "extraWrdBtn", "hintBtn"}) {
            if (faults::returnToPuzzle(hands)) {
                draw();
                return false;
            }
            static_cast<void>(hands.tap(button));
            static_cast<void>(hands.wait(0.6f));
            draw();
        }
        if (faults::returnToPuzzle(hands)) {
            return false;
        }
        static_cast<void>(hands.swipeExtraWords(1));
        const bool solved = !hands.solve();
        static_cast<void>(hands.wait(4));
        draw();
        return solved && !faults::returnToPuzzle(hands);
    }

    void endure(const Spoiler& spoil)
    {
        const server::PlayerRecord honest = faults::serverRecord(run());
        startWith(spoil(script::seed("frame/puzzle.txt")));
        playOn();

        restartWith(honest);
        startWith(spoil(script::seed("frame/record.txt")));
        EXPECT_TRUE(playOn());
        for (const std::string& seed : script::seeds("frame")) {
            hear(spoil(seed));
            Player hands = player();
            static_cast<void>(faults::returnToPuzzle(hands));
        }
        playOn();

        restartWith(honest);
        EXPECT_EQ(faults::clearLevel(run()), std::nullopt);
    }

    /// The game has told the server of the levels that it was made to believe in, so the record is put back.
    void restartWith(const server::PlayerRecord& record)
    {
        endLife();
        beginLife();
        EXPECT_TRUE(server().players().save(record));
    }

    static void draw() { static_cast<void>(engine::Display::photograph()); }

    support::LogCapture log;
};

TEST_F(HostileMessages, ReachTheScreen)
{
    startWith(script::withEveryField(R"({"RH":"us","PU":"UR","PY":{"coins":0,"level":0}})", "77"));
    ASSERT_TRUE(play("login\n expect coinCount 77\n expect level Lvl 77"));
}

TEST_F(HostileMessages, WithATextAsLongAsAFrameAllows)
{
    ASSERT_TRUE(play("login"));
    for (const std::string& text :
         {std::string(700'000, 'W'), std::string(700'000, ' '), std::string(2'000'000, 'W')}) {
        hear(R"({"RH":"us","PU":"RGG","PY":{"UI":"2","NM":")" + text + "\"}}\nwait");
        EXPECT_EQ(faults::clearLevel(run()), std::nullopt);
    }
}

class OddFields : public HostileMessages, public testing::WithParamInterface<std::size_t> {};

TEST_P(OddFields, InEveryMessage)
{
    const std::string& oddity = script::oddities()[GetParam()];
    SCOPED_TRACE(oddity);
    endure([&](std::string seed) { return script::withEveryField(std::move(seed), oddity); });
}

INSTANTIATE_TEST_SUITE_P(Oddity, OddFields,
                         testing::Range<std::size_t>(0, support::isFullLength() ? script::oddities().size() : 6));

class Disorder : public HostileMessages, public testing::WithParamInterface<unsigned> {};

TEST_P(Disorder, InEveryConversation)
{
    std::minstd_rand random(GetParam() + 1);
    const auto spoil = [&random](std::string seed) {
        for (int change = 0; change < 12; ++change) {
            seed = script::mutated(std::move(seed), random);
        }
        return seed;
    };
    endure(spoil);
}

INSTANTIATE_TEST_SUITE_P(Seed, Disorder, testing::Range(0U, support::isFullLength() ? 40U : 2U));

} // namespace
} // namespace tavrun
