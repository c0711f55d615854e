/*
 * Throws the two Parcheesi dice separately, each from 1 to 6, as the upper bound is left out.
 */
#include "Controllers/Bots/ParcheesiBot.h"

#include "Core/Globals.h"
#include "Models/Match/MatchTypes.h"

namespace tavrun {

msg::Dice ParcheesiBot::throwDice() const
{
    const auto throwDie = [] { return static_cast<int>(Globals::getRand(1, DiceNumber::SIX + 1)); };
    return {.firstDie = throwDie(), .secondDie = throwDie()};
}

} // namespace tavrun
