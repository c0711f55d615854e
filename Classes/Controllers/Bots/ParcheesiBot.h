#pragma once

#include "Controllers/Bots/LocalBot.h"
#include "Core/Singleton.h"

namespace tavrun {

/// Serves Parcheesi on this device, with two fair dice. `reset()` cancels the answers that are pending.
class ParcheesiBot final : public LocalBot, public Singleton<ParcheesiBot> {
private:
    [[nodiscard]] msg::Dice throwDice() const override;
};

} // namespace tavrun
