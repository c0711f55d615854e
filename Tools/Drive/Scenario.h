#pragma once

#include "Engine/Core/Clock.h"
#include "Tools/Drive/ErrorLog.h"
#include "Tools/Drive/Player.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tavrun::drive {

/// Scripted play: one step a line (Docs/scenarios.md). The whole text is checked before any of it is played.
class Scenario {
public:
    static constexpr std::size_t kDeepestLoop = 8;
    /// Where the stepped clock starts, so that dates replay too.
    static constexpr engine::Clock::WallTime kStartTime = std::chrono::sys_days{std::chrono::year{2025} / 1 / 1};

    /// How far the play has come. It is plain data, so that it can outlast the process at a `restart`.
    struct Position {
        std::size_t next = 0;
        /// The rounds left of each open loop, outermost first.
        std::array<int, kDeepestLoop> roundsLeft{};
        std::size_t openLoops = 0;
    };

    /// `name` stands before the line number in failures.
    [[nodiscard]] Failure parse(std::string_view name, std::string_view text);

    /// Plays on until the end, a failure, or just past a `restart`, which is the caller's to make. With a log, a step
    /// during which the game logged an error that the scenario does not `allow` fails.
    [[nodiscard]] Failure play(Player& player, Position& position, ErrorLog* log = nullptr) const;
    [[nodiscard]] bool endsAt(const Position& position) const { return position.next > steps.size(); }
    /// The reason, after the file and line of the step that was begun last.
    [[nodiscard]] std::string locate(const Position& position, std::string_view reason) const;

    /// One line for each kind of step.
    [[nodiscard]] static std::string describeSteps();

private:
    struct Step {
        int line = 0;
        std::string verb;
        /// The first word after the verb, and the rest of the line.
        std::string first;
        std::string rest;
        /// The `end` of a block, or the step that an `end` closes.
        std::size_t partner = 0;
    };

    [[nodiscard]] Failure addStep(Step step, std::vector<std::size_t>& openBlocks);
    /// Moves the position past a step that only steers; false for any other.
    bool steer(const Step& step, Player& player, Position& position) const;
    [[nodiscard]] std::string located(int line, std::string_view reason) const;

    std::string name;
    std::vector<Step> steps;
};

} // namespace tavrun::drive
