/*
 * Brings matches to their end in different ways and checks what remains: coins, win streak,
 * statistics, calls to the host and the texts that the player reads. The tests join a room, let
 * the server speak through say, and then end or quit through the controller or a button. The
 * player is in seat 0 throughout, so a 0 in a message's seat field means the player. A test that
 * plays several matches calls endGame between them, so that the next one starts from no match at
 * all.
 */
#include "Engine/Widgets/Text.h"
#include "Tests/Match/OnlineMatchTest.h"

namespace tavrun {
namespace {

using Ending = OnlineMatchTest;

// Each row sets the user back to 500 coins, a streak of 3 and 1000 coins won in total, and then
// gives seat 0 its rank directly, without a result from the server. The first row, rank 1 of 2,
// wins 200: coins end at 400 + 200 = 600, the total at 1200 and the streak at 4.
TEST_F(Ending, SettlesCoinsAndStatisticsByRank)
{
    using enum RoomMode;
    const struct {
        int players;
        RoomMode roomMode;
        int rank, coinsWon, streak;
        std::array<int, 3> winsOfTwoFourAndTeams;
        // How many scores the end of the match submits to the leaderboard. It does not follow the
        // streak: rank 2 of 4 ends the streak and still submits one.
        std::size_t scores;
    } cases[]{
        {2, NORMAL, 1, 200, 4, {1, 0, 0}, 1}, {2, NORMAL, 2, 0, 0, {0, 0, 0}, 0},
        {3, NORMAL, 2, 100, 0, {0, 0, 0}, 0}, {4, NORMAL, 1, 300, 4, {0, 1, 0}, 1},
        {4, NORMAL, 2, 100, 0, {0, 0, 0}, 1}, {4, NORMAL, 0, 0, 0, {0, 0, 0}, 0},
        {4, TEAM, 1, 200, 4, {0, 0, 1}, 1},   {4, TEAM, 2, 200, 4, {0, 0, 1}, 1},
        {4, TEAM, 3, 0, 0, {0, 0, 0}, 0},
    };
    for (const auto& [players, roomMode, rank, coinsWon, streak, wins, scores] : cases) {
        SCOPED_TRACE(testing::Message() << "rank " << rank << " of " << players);
        user().setCoins(500);
        user().setWinStreak(3);
        user().setTotalWinAmount(1000);
        // The expected counts are absolute, so a win counted in an earlier row must not remain.
        for (const auto reset :
             {&User::setTwoGamesWon, &User::setFourGamesWon, &User::setTeamUpGamesWon, &User::setGamesPlayed}) {
            (user().*reset)(0);
        }
        join(onlineMatch(players, roomMode));
        seat(0).setRank(rank);
        // Calls made by earlier rows and by joining are dropped, so that the count below is that
        // of endGame alone.
        host.calls.clear();
        controller().endGame();

        // The 400 is what the entry fee of 100 leaves of the 500 coins.
        EXPECT_EQ(user().getCoins(), 400 + coinsWon);
        EXPECT_EQ(user().getTotalWinAmount(), 1000 + coinsWon);
        // Any coins won count as a win here, even where the streak ends: rank 2 of 3 gets 100 and
        // has won, but its streak falls to 0.
        EXPECT_EQ(controller().hasWon(), coinsWon > 0);
        EXPECT_EQ(user().getWinStreak(), streak);
        EXPECT_EQ((std::array{user().getTwoGamesWon(), user().getFourGamesWon(), user().getTeamUpGamesWon()}), wins);
        EXPECT_EQ(user().getGamesPlayed(), 1);
        EXPECT_EQ(host.callsOf("GameServiceInterface.submitLeaderboardScore").size(), scores);
    }
}

TEST_F(Ending, AFirstWinEarnsItsAchievement)
{
    join(onlineMatch());
    say("GO", R"({"RK":{"1":{"IN":0,"CO":200},"2":{"IN":2,"CO":0}}})");
    controller().endGame();
    const auto unlocked = host.callsOf("GameServiceInterface.unlockAchievement");
    ASSERT_EQ(unlocked.size(), 1U);
    // Only the end of the achievement's name is compared, so whatever stands before it is left
    // open.
    EXPECT_THAT(std::get<std::string>(unlocked[0][0]), testing::EndsWith("win_2_1"));
}

// The room is still in state 1 when the player quits. The server is told, but streak, games played
// and coins stay as they were, so no entry fee has been taken either.
TEST_F(Ending, AMatchThatNeverStartedDoesNotCount)
{
    join(onlineMatch(), R"({"RS":1})");
    user().setWinStreak(3);
    controller().quitGame(true);
    EXPECT_EQ(takeHeard(), "LG");
    EXPECT_EQ(user().getWinStreak(), 3);
    EXPECT_EQ(user().getGamesPlayed(), 0);
    EXPECT_EQ(user().getCoins(), 500);
}

// Seat 0 already has rank 1 while the match goes on, and leaving leads to the result without any
// GO from the server.
TEST_F(Ending, APlayerWhoIsThroughSeesTheStandingsOnLeaving)
{
    join(onlineMatch(4), R"({"CI":1,"PL":{"0":{"PS":4,"RK":1}}})");
    controller().showGameExitWarning();
    press("leftBtn");
    EXPECT_EQ(takeHeard(), "LG");
    runFor(1);
    EXPECT_EQ(game().getState(), GameState::OVER);
    EXPECT_TRUE(isResultShown());
    EXPECT_TRUE(controller().hasWon());

    press("homeBtn");
    // The 500 coins less the fee of 100, plus the 300 for the first of four players.
    EXPECT_EQ(user().getCoins(), 700);
}

// Three matches in turn: the player is removed from a table of four, then from a table of two, and
// at last somebody else is removed. TU names the removed seat, so 0 is the player.
TEST_F(Ending, APlayerOutForMissedTurnsIsToldSoOnceAndTheResultSaysIt)
{
    const auto shownResult = [] { return scene().find<engine::Text>("gameEndMessage")->text(); };
    // The others play on: the notice says it at once, and its button leaves.
    join(onlineMatch(4));
    say("LF", R"({"TU":0})");
    EXPECT_EQ(messageBox(), "Game over|You missed 2 turns in a row and are out of the match.");
    // The match ends before the player has read it: the result takes the notice's place, and says why.
    say("GO", R"({"RK":{"1":{"IN":1,"CO":300},"2":{"IN":2,"CO":100},"3":{"IN":3,"CO":0},"4":{"IN":0,"CO":0}}})");
    EXPECT_TRUE(isResultShown());
    EXPECT_EQ(shownResult(), "Out: 2 turns missed");
    controller().endGame();
    runFor(1);

    // Against one other, the removal ends the match.
    join(onlineMatch());
    say("LF", R"({"TU":0})");
    say("GO", R"({"RK":{"1":{"IN":2,"CO":200},"2":{"IN":0,"CO":0}}})");
    EXPECT_TRUE(isResultShown());
    EXPECT_EQ(shownResult(), "Out: 2 turns missed");
    controller().endGame();
    runFor(1);

    // Somebody else's removal changes nothing of the result.
    join(onlineMatch(4));
    say("LF", R"({"TU":3})");
    EXPECT_EQ(messageBox(), "");
    // With seat 3 removed, the result shows the server's own MG text, not the one about missed
    // turns.
    say("GO",
        R"({"MG":"Good game!","RK":{"1":{"IN":0,"CO":300},"2":{"IN":1,"CO":100},"3":{"IN":2,"CO":0},"4":{"IN":3,"CO":0}}})");
    EXPECT_TRUE(isResultShown());
    EXPECT_EQ(shownResult(), "Good game!");
}

TEST_F(Ending, TheWarningSaysWhatLeavingMeans)
{
    using enum GameMode;
    using enum RoomMode;
    // Asked before there is any match, it gives the general question.
    EXPECT_EQ(controller().getGameExitWarning(), "Do you really want to exit?");
    const struct {
        GameMode mode;
        RoomMode roomMode;
        std::string_view room, warning;
    } cases[]{
        {PRIVATE_TABLE, TEAM, R"({"RS":1})", "Do you really want to leave the game?"},
        {ONLINE, TEAM, R"({"RS":1})", "We are finding opponents for your team. Leave anyway?"},
        {ONLINE, NORMAL, R"({"RS":1})", "Do you really want to leave the game? It is about to start."},
        {ONLINE, TEAM, "{}", "If you leave now, you let your partner down and lose your entry fee."},
        {ONLINE, NORMAL, R"({"PL":{"0":{"PS":4}}})", "Leave without watching the rest of the match?"},
        {ONLINE, NORMAL, "{}", "Do you really want to leave the game? You will lose your entry fee."},
    };
    // PS 4 for seat 0 marks a player who is through and only watches, so that row speaks of no
    // lost fee. The rows with RS 1 are asked before the match has begun.
    for (const auto& [mode, roomMode, room, warning] : cases) {
        GameConfig config = onlineMatch(4, roomMode);
        config.gameMode = mode;
        join(config, room);
        EXPECT_EQ(controller().getGameExitWarning(), warning);
        controller().endGame();
    }
    // No room has been received after this start, which is a case of its own beside the rooms
    // above.
    controller().startGame(onlineMatch());
    EXPECT_EQ(controller().getGameExitWarning(), "You are about to join a match. Leave anyway?");
    controller().endGame();

    // Against the computer nothing was paid, so nothing is lost.
    start(localMatch(GameType::LUDO, GameMode::COMPUTER, 2));
    ASSERT_NE(controller().getCurrentGame(), nullptr);
    runFor(8);
    EXPECT_EQ(controller().getGameExitWarning(), "Do you really want to leave the game?");
}

} // namespace
} // namespace tavrun
