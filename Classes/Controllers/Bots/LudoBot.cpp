/*
 * Throws the Ludo die and settles what a player's leaving means: in a team room both partners are
 * ranked and the match ends, elsewhere the turn just passes on.
 */
#include "Controllers/Bots/LudoBot.h"

#include "Controllers/Match/GameController.h"
#include "Core/Globals.h"
#include "Models/Match/Actions/GameEnd.h"
#include "Models/Match/Game.h"
#include "Models/Match/PlayerInfo.h"
#include "Models/Rules/BoardHelper.h"

#include <algorithm>

namespace tavrun {

// A draw of 7 is cut to 6, so a six has two chances in seven.
msg::Dice LudoBot::throwDice() const
{
    // A seventh face that also shows a six gets the tokens out of home sooner.
    return {.die = std::min(Globals::getUniformRand(1, DiceNumber::SIX + 1), DiceNumber::SIX)};
}

void LudoBot::afterRemoval(Game& game, int seat)
{
    if (!game.isTeamRoom()) {
        LocalBot::afterRemoval(game, seat);
        return;
    }
    for (const int loser : {oppositeSeat(seat), seat}) {
        // Rank 0 means not ranked yet; a rank already won is kept.
        if (PlayerInfo* const player = game.getPlayer(loser); player != nullptr && player->getRank() == 0) {
            player->setRank(GameController::sharedController()->getBoardHelper()->getLastRank(true));
        }
    }
    GameEnd::declareLocally(game);
}

} // namespace tavrun
