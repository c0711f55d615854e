#pragma once

#include "Controllers/Bots/LocalBot.h"
#include "Core/Singleton.h"

namespace tavrun {

/// Serves Ludo on this device. Its die shows a six twice as often as any other face, and a team that loses a player
/// loses the match. `reset()` cancels the answers that are pending.
class LudoBot final : public LocalBot, public Singleton<LudoBot> {
private:
    [[nodiscard]] msg::Dice throwDice() const override;
    void afterRemoval(Game& game, int seat) override;
};

} // namespace tavrun
