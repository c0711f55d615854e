#pragma once

#include "Controllers/UserController.h"
#include "Controllers/WordGameController.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Runtime/Stage.h"
#include "Models/Player/User.h"
#include "Models/Words/WordGame.h"
#include "Server/Network/Message.h"
#include "Tests/Support/WholeGame/WholeGameTest.h"

#include <gmock/gmock.h>

namespace tavrun {

/// The puzzle screen of a new guest with 200 coins, on a level of the test's own, with a note of every sound played and
/// of every report to the server.
class WordScreenTest : public support::PuzzleScreenTest {
protected:
    using List = DynamicValueList;
    using Map = DynamicValueMap;

    void SetUp() override
    {
        PuzzleScreenTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        load({{"unlocks", "2"},
              {"letters", List{"E", "Y", "S", "E"}},
              {"solutions", List{"YES", "EYES"}},
              {"extra_words", List{"EYE", "SEE", "YES"}}});
        ASSERT_TRUE(play("wait 1"));
        engine::audio().setObserver([this](const auto& sound) { sounds.push_back(sound.name); });
        server().setObserver(
            [this](const server::Message& message) { reports[message.type].push_back(message.payload); });
    }

    void TearDown() override
    {
        engine::audio().setObserver({});
        server().setObserver({});
    }

    /// Starts that level, with no answer praised.
    static void load(const Map& level)
    {
        Puzzle& puzzle = *game().getCurrentPuzzle();
        const auto isPraised = [&](const DynamicValue& word) {
            return puzzle.whatToSay(word.asString()) != LoudSay::None;
        };
        puzzle.setPuzzleId("77");
        do {
            puzzle.reset(level);
        } while (std::ranges::any_of(puzzle.getSolutions(), isPraised));
        game().loadNextPuzzle();
    }

    static WordGame& game() { return *WordGameController::sharedController()->getCurrentGame(); }
    static User& user() { return *UserController::sharedController()->getCurrentUser(); }

    /// A node of the scene, on screen or not.
    template <typename T = engine::Node>
    static T* node(std::string_view path)
    {
        return engine::stage().runningScene()->find<T>(path);
    }

    static bool sees(std::string_view path) { return drive::Player::sees(path); }

    [[nodiscard]] long timesHeard(std::string_view file) const
    {
        return std::ranges::count_if(sounds, [file](const std::string& sound) { return sound.ends_with(file); });
    }

    std::vector<std::string> sounds;
    /// The payloads, by the type of message.
    std::map<std::string, std::vector<Map>> reports;
};

} // namespace tavrun
