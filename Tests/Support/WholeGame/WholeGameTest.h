#pragma once

#include "Host/Desktop/GameRun.h"
#include "Server/Startup/LocalServer.h"
#include "Tests/Support/Engine/Folders.h"
#include "Tools/Drive/Player.h"

#include <gtest/gtest.h>

namespace support {

/// The whole game as the desktop runs it, with its real server and host services, on the stepped clock and without a
/// window. It is launched but has yet to run a frame, so a test can still set up the server or the player's record.
class WholeGameTest : public ::testing::Test {
protected:
    WholeGameTest() : WholeGameTest(tavrun::desktop::RunOptions{}) {}
    /// With the frame size or the server of those options; the data folder and the seed are the test's own.
    explicit WholeGameTest(tavrun::desktop::RunOptions options);
    ~WholeGameTest() override;

    /// Plays the steps of a scenario (Docs/scenarios.md). A `restart` stays in this process.
    [[nodiscard]] testing::AssertionResult play(std::string_view steps);

    /// The two halves of a `restart`, between which the files are the test's.
    void endLife() { gameRun.reset(); }
    void beginLife();

    [[nodiscard]] tavrun::desktop::GameRun& run() { return *gameRun; }
    [[nodiscard]] tavrun::server::LocalServer& server() { return *gameRun->localServer(); }
    [[nodiscard]] tavrun::drive::Player player() { return tavrun::drive::Player{*gameRun}; }

    TempFolder dataFolder;

private:
    [[nodiscard]] tavrun::desktop::RunOptions withTheTestsFolder() const;

    tavrun::desktop::RunOptions options;
    std::optional<tavrun::desktop::GameRun> gameRun;
};

/// The same, logged in as a new guest and on the puzzle screen of level 1.
class PuzzleScreenTest : public WholeGameTest {
protected:
    void SetUp() override { ASSERT_TRUE(play("login")); }
};

} // namespace support
