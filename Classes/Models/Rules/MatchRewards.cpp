// What a match pays follows from its settings alone, so it is counted with the rules, which the server shares.

#include "Core/Config/ConfigController.h"
#include "Core/Values/Amounts.h"
#include "Models/Match/GameConfig.h"

#include <cmath>

namespace tavrun {
namespace {

int thirdsRoundedUp(int count)
{
    return static_cast<int>(std::ceil(static_cast<float>(count) / 3));
}

} // namespace

GameReward ConfigController::getGameReward(const GameConfig& config)
{
    if (config.gameMode == GameMode::LOCAL) {
        return {};
    }
    if (config.roomMode == RoomMode::TEAM || config.players == 2) {
        return {.first = cappedSum(config.stake, config.stake)};
    }
    if (config.players > 2) {
        return {.first = cappedProduct<std::int64_t>(config.stake, config.players - 1), .second = config.stake};
    }
    return {};
}

int ConfigController::getXpReward(const GameConfig& config, bool onCapture)
{
    const int captureXp = thirdsRoundedUp(config.players);
    return onCapture ? captureXp : captureXp * 2 * thirdsRoundedUp(static_cast<int>(config.roomType));
}

} // namespace tavrun
