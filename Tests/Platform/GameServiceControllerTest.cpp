/*
 * Checks which achievements and leaderboard scores are passed to the platform's game service.
 * Cases describe a finished match or set the player's level and win counts, call the controller,
 * and compare the calls that the test host recorded. Achievement calls are removed from the record
 * as they are read, so one step does not show up in the next.
 */
#include "Controllers/GameServiceController.h"

#include "Core/Config/Deployment.h"
#include "Core/Config/GameConstant.h"
#include "Models/Match/GameConfig.h"
#include "Tests/Platform/PlatformTest.h"

namespace tavrun {
namespace {

class Achievements : public PlatformTest {
protected:
    static GameConfig match(GameMode mode, int players, int room)
    {
        GameConfig config;
        config.gameMode = mode;
        config.players = players;
        config.roomType = static_cast<RoomType>(room);
        return config;
    }

    /// What the service was told since the last time: "key " for an unlocked achievement, "key+ " for an advanced one.
    std::string takeApplied()
    {
        std::string applied;
        for (const auto& call : std::exchange(host.calls, {})) {
            if (call.method.ends_with("Achievement")) {
                // Drops everything up to the first underscore, so "a_12" becomes "12". A tag
                // without an underscore stays whole.
                const auto& tag = std::get<std::string>(call.arguments[0]);
                applied += tag.substr(tag.find('_') + 1) + (call.method.ends_with("incrementAchievement") ? "+ " : " ");
            }
        }
        return applied;
    }

    const GameServiceController& service = *GameServiceController::sharedController();
};

TEST_F(Achievements, FollowAnOnlineWin)
{
    // The wins are those before this match, so 0 leads to the first-win achievement, 9 to the
    // tenth, and 10 to none. Room 7 has no achievement of its own, three players earn only the
    // room's, and a match against the computer earns nothing.
    const struct {
        GameMode mode;
        int players, room, earlierWins;
        std::string_view applied;
    } cases[] = {
        {GameMode::ONLINE, 2, 1, 0, "win_2_1 room_1_pro+ "},
        {GameMode::ONLINE, 2, 6, 1, "room_6_pro+ "},
        {GameMode::ONLINE, 2, 7, 9, "win_2_10 "},
        {GameMode::ONLINE, 4, 7, 0, "win_4_1 "},
        {GameMode::ONLINE, 4, 7, 9, "win_4_10 "},
        {GameMode::ONLINE, 4, 7, 10, ""},
        {GameMode::ONLINE, 3, 2, 0, "room_2_pro+ "},
        {GameMode::COMPUTER, 2, 1, 0, ""},
    };
    User& user = signIn();
    for (const auto& [mode, players, room, earlierWins, applied] : cases) {
        // The counter for the other table size is set to 5, which leads to no achievement, so
        // reading the wrong counter would show.
        user.setTwoGamesWon(players == 2 ? earlierWins : 5);
        user.setFourGamesWon(players == 2 ? 5 : earlierWins);
        service.updateGameWinAchievements(match(mode, players, room));
        EXPECT_EQ(takeApplied(), applied);
    }
}

TEST_F(Achievements, TheBulkCheckIsContentWithOneWinAndWithTen)
{
    // There is no player yet. Anything applied here would appear in the first comparison below.
    service.updateBulkCheckAchievements();
    User& user = signIn();
    user.setLevel(14);
    user.setTwoGamesWon(1);
    user.setFourGamesWon(10);
    service.updateBulkCheckAchievements();
    // Each milestone already reached is reported, not just the latest: level 14 brings 6, 11 and
    // 14, and ten wins bring both the first and the tenth.
    EXPECT_EQ(takeApplied(), "level_6 level_11 level_14 win_2_1 win_4_1 win_4_10 ");

    user.setLevel(5);
    user.setTwoGamesWon(0);
    user.setFourGamesWon(9);
    service.updateBulkCheckAchievements();
    // Level 5 is below the first milestone, and nine wins are short of the tenth, which leaves the
    // first win alone.
    EXPECT_EQ(takeApplied(), "win_4_1 ");
}

TEST_F(Achievements, NeedAMilestoneAndAWholeGoal)
{
    // "coin_kill" lacks its "incremental" entry and is skipped as incomplete. Level 12 has a
    // complete goal but is no milestone, so only the chest and level 14 come through.
    overrideResource("goalConfig.json", R"({"tavrun_goals": {
        "coin_kill": {"tag": "a_kill"}, "magic_chest_open": {"tag": "a_chest", "incremental": true},
        "level_12": {"tag": "a_12", "incremental": false}, "level_14": {"tag": "a_14", "incremental": false}}})");
    service.updateCoinKillAchievement();
    service.updateMagicChestAchievement();
    service.updateLevelupAchievement(12);
    service.updateLevelupAchievement(14);
    EXPECT_EQ(takeApplied(), "chest+ 14 ");
}

TEST_F(Achievements, ScoresGoToTheLeaderboardOfTheAppAndTheTable)
{
    service.updateLeaderboard(match(GameMode::PRIVATE_TABLE, 2, 1), 1);
    service.updateLeaderboard(match(GameMode::ONLINE, 3, 1), 1);
    service.updateLeaderboard(match(GameMode::COMPUTER, 2, 3), 1);
    // Changed before the last match only, so that score goes to the parcheesi board and the
    // earlier one to the ludo board.
    deployment().appGameType = GameConstant::kParcheesiApp;
    service.updateLeaderboard(match(GameMode::ONLINE, 4, 1), 2);

    // Four matches end but just two scores are submitted.
    EXPECT_THAT(host.callsOf("GameServiceInterface.submitLeaderboardScore"),
                testing::ElementsAre(Arguments{deployment().ludoTwoPlayerLeaderboard, 26},
                                     Arguments{deployment().parcheesiFourPlayerLeaderboard, 12}));
}

} // namespace
} // namespace tavrun
