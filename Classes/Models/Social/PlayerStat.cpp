#include "Models/Social/PlayerStat.h"

#include "Core/Config/ConfigController.h"
#include "Core/Values/ValueReading.h"

#include <fmt/core.h>

namespace tavrun {

void PlayerStat::init(const DynamicValueMap& figures)
{
    readInto(totalWinAmount, figures, "WA");
    readInto(twoGamesWon, figures, "2GW");
    readInto(fourGamesWon, figures, "4GW");
    readInto(teamUpGamesWon, figures, "TUGW");
    readInto(gamesPlayed, figures, "GP");
    readInto(winStreak, figures, "WS");
    readInto(coins, figures, "CO");
    readInto(xp, figures, "XP");
}

int PlayerStat::getLevel() const
{
    return ConfigController::sharedController()->getLevelForXp(xp);
}

std::string PlayerStat::getSignature() const
{
    return ConfigController::sharedController()->getSignatureForLevel(getLevel());
}

std::string PlayerStat::getGamesWon() const
{
    return fmt::format("{} of {}", countWins(), gamesPlayed);
}

std::string PlayerStat::getWinRate() const
{
    return gamesPlayed < 1 ? "N/A" : fmt::format("{} %", countWins() * 100 / gamesPlayed);
}

std::int64_t PlayerStat::countWins() const
{
    return std::int64_t{twoGamesWon} + fourGamesWon + teamUpGamesWon;
}

} // namespace tavrun
