#pragma once

#include "Core/Singleton.h"

#include <string>
#include <string_view>

namespace tavrun {

class GameConfig;

enum class AchievementType {
    TwoPlayerWin = 0,
    FourPlayerWin = 1,
    CoinKill = 2,
    RoomWin = 3,
    MagicChest = 4,
    Level = 5
};

/// Turns what happens in the board games into the game service's achievements and scores. An event names an achievement
/// by a key of ours; the goal configuration has the service's id for it. A full reload keeps it.
class GameServiceController final : public Singleton<GameServiceController> {
public:
    void initListeners() {}

    /// The key, or "" when there is none. `number` is the count of wins, the room type or the level.
    [[nodiscard]] static std::string getAchievementId(AchievementType type, int number);
    /// Unlocks or advances the achievement, as its goal says. A key without a whole goal does nothing.
    void applyAchievementById(std::string_view key) const;

    /// For a win that the player's record does not count yet.
    void updateGameWinAchievements(const GameConfig& config) const;
    void updateLeaderboard(const GameConfig& config, int rank) const;
    void updateCoinKillAchievement() const;
    void updateMagicChestAchievement() const;
    void updateLevelupAchievement(int level) const;
    /// Applies everything that the player's record has earned already.
    void updateBulkCheckAchievements() const;
};

} // namespace tavrun
