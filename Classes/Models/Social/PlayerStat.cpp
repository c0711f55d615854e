/*
 * Turns a player's career figures into what the card shows: level and title are looked up from the
 * XP at each call, so they follow `setXP` at once.
 */
#include "Models/Social/PlayerStat.h"

#include "Core/Config/ConfigController.h"

#include <fmt/core.h>

namespace tavrun {

void PlayerStat::init(const DynamicValueMap& map)
{
    readFields(figures, map);
}

int PlayerStat::getLevel() const
{
    return ConfigController::sharedController()->getLevelForXp(getXP());
}

std::string PlayerStat::getSignature() const
{
    return ConfigController::sharedController()->getSignatureForLevel(getLevel());
}

std::string PlayerStat::getGamesWon() const
{
    return fmt::format("{} of {}", countWins(), figures.gamesPlayed);
}

std::string PlayerStat::getWinRate() const
{
    // Whole-number division drops the fraction, so 1 win in 3 games gives "33 %"; the test before
    // it keeps zero games from dividing.
    return figures.gamesPlayed < 1 ? "N/A" : fmt::format("{} %", countWins() * 100 / figures.gamesPlayed);
}

std::int64_t PlayerStat::countWins() const
{
    // Widening the first term makes the whole sum 64-bit.
    return std::int64_t{figures.twoPlayerWins} + figures.fourPlayerWins + figures.teamWins;
}

} // namespace tavrun
