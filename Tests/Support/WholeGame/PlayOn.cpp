#include "Tests/Support/WholeGame/PlayOn.h"

#include "Controllers/UserController.h"
#include "Controllers/WordGameController.h"
#include "Engine/Events/TouchDispatcher.h"
#include "Engine/Runtime/Stage.h"
#include "Host/Desktop/GameRun.h"
#include "Models/Words/WordGame.h"
#include "Network/NetworkController.h"
#include "Platform/DeviceInfoInterface.h"
#include "Server/Startup/LocalServer.h"
#include "Tools/Drive/Screen.h"

#include <fmt/format.h>

namespace tavrun::faults {
namespace {

namespace screen = drive::screen;
using drive::Failure;
using drive::Player;

/// The right button of a message box is its "No", "OK" or "Reload". The host's question to a guest who comes back,
/// whether to log in with a friend account, stands above whatever the game has opened since, and "Play as guest" goes
/// on.
constexpr std::array kWaysOn{"purchaseDialog/cancelBtn",
                             "alertDialog/cancelBtn",
                             "rightBtn",
                             "okBtn",
                             "rewardCollectBtn",
                             "closePopupBtn",
                             "laterBtn",
                             "startBtn",
                             "nextBtn",
                             "nextLevelBtn",
                             "chestTapBtn",
                             "playGuestBtn",
                             "homeBtn"};

bool tryTap(engine::Node& button)
{
    engine::TouchDispatcher& finger = engine::touches();
    finger.press(screen::centreOf(button));
    const bool reached = finger.reaches(button);
    reached ? finger.release() : finger.cancel();
    return reached;
}

bool isOnline()
{
    const NetworkController* network = NetworkController::existing();
    return network != nullptr && network->isConnected();
}

} // namespace

void tapWayOn()
{
    for (const char* name : kWaysOn) {
        for (engine::Node* button : screen::findAll(name)) {
            if (tryTap(*button)) {
                return;
            }
        }
    }
}

Failure returnToPuzzle(Player& player)
{
    constexpr int kMostLooks = 150;
    constexpr float kSecondsBetweenLooks = 0.3f;
    for (int look = 0; look < kMostLooks; ++look) {
        // First, since what the last tap asked of the host or the server has yet to show.
        static_cast<void>(player.wait(kSecondsBetweenLooks));
        if (!Player::canSwipe() || !isOnline()) {
            tapWayOn();
        } else if (runningGame().hasSelectedLetters()) {
            static_cast<void>(player.touch({}));
        } else {
            return std::nullopt;
        }
    }
    return fmt::format("no way leads back to the puzzle from \"{}\"",
                       fmt::join(screen::textsOf(*engine::stage().runningScene()), "\", \""));
}

Failure clearLevel(desktop::GameRun& run)
{
    Player player{run};
    Failure failure = returnToPuzzle(player);
    if (failure) {
        return failure;
    }
    const int level = UserController::sharedController()->getCurrentUser()->getLevel();
    failure = player.solve();
    return failure ? failure : player.expectRecord("level", level + 1);
}

WordGame& runningGame()
{
    return *WordGameController::sharedController()->getCurrentGame();
}

server::PlayerRecord serverRecord(desktop::GameRun& run)
{
    // The stand-in social player shares the guest's record.
    return run.localServer()->players().identify(DeviceInfoInterface::getInstance()->getUniqueDeviceId()).value();
}

} // namespace tavrun::faults
