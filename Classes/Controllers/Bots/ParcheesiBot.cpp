#include "Controllers/Bots/ParcheesiBot.h"

#include "Core/Globals.h"
#include "Models/Match/MatchTypes.h"

namespace tavrun {

DynamicValueMap ParcheesiBot::throwDice() const
{
    const auto throwDie = [] { return static_cast<int>(Globals::getRand(1, DiceNumber::SIX + 1)); };
    return {{"NM1", throwDie()}, {"NM2", throwDie()}};
}

} // namespace tavrun
