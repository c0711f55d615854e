/*
 * Runs an action between two lines of the crash log: "start" without "end" means that it was cut
 * short, found no current match or did not return.
 */
#include "Models/Match/Actions/GameAction.h"

#include "Controllers/Match/GameController.h"
#include "Platform/DeviceInfoInterface.h"

namespace tavrun {

void GameAction::apply(bool moreToCome)
{
    const std::string title{name()};
    DeviceInfoInterface::getInstance()->sendCrashlyticsLog(title + " start");
    Game* const game = GameController::sharedController()->getCurrentGame();
    if (game != nullptr && applyTo(*game, moreToCome) == Outcome::Completed) {
        DeviceInfoInterface::getInstance()->sendCrashlyticsLog(title + " end");
    }
}

} // namespace tavrun
