/*
 * Reports what the player achieves to the game service, as achievements and as leaderboard scores.
 * The update methods turn an event into a key through getAchievementId, and applyAchievementById
 * looks up that key's goal in the configuration and makes the call that the goal asks for. Scores
 * take a shorter path, straight from updateLeaderboard to the service. The controller holds no
 * state of its own, so nothing here remembers what has been reported before.
 */
#include "Controllers/GameServiceController.h"

#include "Controllers/UserController.h"
#include "Core/Config/ConfigController.h"
#include "Core/Config/Deployment.h"
#include "Core/Config/GameConstant.h"
#include "Core/Values/Amounts.h"
#include "Models/Match/GameConfig.h"
#include "Platform/GameServiceInterface.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

namespace tavrun {
namespace {

// getAchievementId makes a key for whatever level it is given, so callers check this list first.
constexpr std::array kLevelMilestones{6, 11, 14, 18, 23, 26};
constexpr std::array kWinMilestones{1, 10};
constexpr int kRoomsWithAchievement = 6;

constexpr int kWinnerPoints = 10;
constexpr int kRunnerUpPoints = 2;

std::string winKey(int players, int wins)
{
    // Only an exact milestone has a key: with 2 players, 10 wins give "win_2_10", while 9 or 11
    // give the empty key.
    return std::ranges::count(kWinMilestones, wins) != 0 ? fmt::format("win_{}_{}", players, wins) : "";
}

/// For two players or four.
const std::string& leaderboardFor(int players)
{
    const Deployment& ids = deployment();
    if (GameConstant::getAppGameType() == GameConstant::kParcheesiApp) {
        return players == 2 ? ids.parcheesiTwoPlayerLeaderboard : ids.parcheesiFourPlayerLeaderboard;
    }
    // A count other than 2 lands on the four-player board, so updateLeaderboard lets only 2 and 4
    // through.
    return players == 2 ? ids.ludoTwoPlayerLeaderboard : ids.ludoFourPlayerLeaderboard;
}

} // namespace

std::string GameServiceController::getAchievementId(AchievementType type, int number)
{
    switch (type) {
    case AchievementType::TwoPlayerWin:
        return winKey(2, number);
    case AchievementType::FourPlayerWin:
        return winKey(4, number);
    case AchievementType::CoinKill:
        return "coin_kill";
    case AchievementType::RoomWin:
        // Rooms 1 to 6 have keys such as "room_3_pro"; a room type outside that range has none.
        return number >= 1 && number <= kRoomsWithAchievement ? fmt::format("room_{}_pro", number) : "";
    case AchievementType::MagicChest:
        return "magic_chest_open";
    case AchievementType::Level:
        return fmt::format("level_{}", number);
    }
    return "";
}

void GameServiceController::applyAchievementById(std::string_view key) const
{
    const DynamicValueMap& goal = ConfigController::sharedController()->getGoalConfigForId(key);
    if (!goal.contains("incremental") || !goal.contains("tag")) {
        return;
    }
    if (goal["incremental"].asBool()) {
        GameServiceInterface::getInstance()->incrementAchievement(goal["tag"].asString());
    } else {
        GameServiceInterface::getInstance()->unlockAchievement(goal["tag"].asString());
    }
}

void GameServiceController::updateGameWinAchievements(const GameConfig& config) const
{
    const User* user = UserController::sharedController()->getCurrentUser();
    if (user == nullptr || config.gameMode != GameMode::ONLINE) {
        return;
    }
    // The win just played is not in the record yet, hence the added 1: a record of 9 two-player
    // wins asks for milestone 10.
    if (config.players == 2) {
        applyAchievementById(getAchievementId(AchievementType::TwoPlayerWin, cappedSum(user->getTwoGamesWon(), 1)));
    } else if (config.players == 4) {
        applyAchievementById(getAchievementId(AchievementType::FourPlayerWin, cappedSum(user->getFourGamesWon(), 1)));
    }
    applyAchievementById(getAchievementId(AchievementType::RoomWin, static_cast<int>(config.roomType)));
}

void GameServiceController::updateLeaderboard(const GameConfig& config, int rank) const
{
    if (config.gameMode == GameMode::PRIVATE_TABLE || (config.players != 2 && config.players != 4)) {
        return;
    }
    // Every rank but the first earns the runner-up points. In room type 3 with four players, the
    // winner scores (10 + 3) * 4 = 52 and the others (2 + 3) * 4 = 20.
    const int points = cappedSum(rank == 1 ? kWinnerPoints : kRunnerUpPoints, static_cast<int>(config.roomType));
    GameServiceInterface::getInstance()->submitLeaderboardScore(leaderboardFor(config.players),
                                                                cappedProduct(config.players, points));
}

void GameServiceController::updateCoinKillAchievement() const
{
    applyAchievementById(getAchievementId(AchievementType::CoinKill, 0));
}

void GameServiceController::updateMagicChestAchievement() const
{
    applyAchievementById(getAchievementId(AchievementType::MagicChest, 0));
}

void GameServiceController::updateLevelupAchievement(int level) const
{
    // This matches the level exactly, so a milestone that was jumped over is left to
    // updateBulkCheckAchievements.
    if (std::ranges::count(kLevelMilestones, level) != 0) {
        applyAchievementById(getAchievementId(AchievementType::Level, level));
    }
}

void GameServiceController::updateBulkCheckAchievements() const
{
    const User* user = UserController::sharedController()->getCurrentUser();
    if (user == nullptr) {
        return;
    }
    // Here reaching or passing a milestone is enough: level 15 applies 6, 11 and 14. The key is
    // built from the milestone and not from the progress, because winKey knows only the exact
    // counts.
    const auto applyReached = [this](AchievementType type, const auto& milestones, int progress) {
        for (const int milestone : milestones) {
            if (progress >= milestone) {
                applyAchievementById(getAchievementId(type, milestone));
            }
        }
    };
    applyReached(AchievementType::Level, kLevelMilestones, user->getLevel());
    applyReached(AchievementType::TwoPlayerWin, kWinMilestones, user->getTwoGamesWon());
    applyReached(AchievementType::FourPlayerWin, kWinMilestones, user->getFourGamesWon());
}

} // namespace tavrun
