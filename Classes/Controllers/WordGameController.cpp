#include "Controllers/WordGameController.h"

#include "Controllers/UserController.h"
#include "Engine/Core/Log.h"
#include "Models/Player/User.h"
#include "Models/Words/WordGame.h"

namespace tavrun {

WordGameController::WordGameController() = default;
WordGameController::~WordGameController() = default;

void WordGameController::startGame()
{
    const User* player = UserController::sharedController()->getCurrentUser();
    if (player == nullptr) {
        engine::log::error("the word game cannot start without a player");
        return;
    }
    // The game announces its first level from inside `start`, so it must be the current one by then.
    currentGame = std::make_unique<WordGame>();
    currentGame->start(player->getCurrentPuzzleId());
}

} // namespace tavrun
