/*
 * Turns an invitation from the server into a queued one, unless the player is in the tutorial or a
 * stubborn popup other than the invitation panel is on top. Separately, it decides which kinds of
 * room the running app can play, by the app's game type.
 */
#include "Controllers/Social/NotificationController.h"

#include "Controllers/Match/GameController.h"
#include "Controllers/PopupController.h"
#include "Core/Config/GameConstant.h"
#include "Models/Match/Game.h"
#include "Models/Social/GameInvitation.h"

namespace tavrun {
namespace {

constexpr int kSecondsBetweenInvitations = 10;

bool isTutorialRunning()
{
    const Game* game = GameController::sharedController()->getCurrentGame();
    return game != nullptr && game->getGameConfig()->gameMode == GameMode::TUTORIAL;
}

} // namespace

void NotificationController::onGameInvite(std::string_view roomCode, std::string_view senderName,
                                          std::string_view senderId, RoomType roomType, RoomMode roomMode,
                                          GameMode gameMode, std::int64_t stake)
{
    // The invitation panel is stubborn itself, and a new invitation takes its place.
    const PopupController* popups = PopupController::sharedController();
    if (isTutorialRunning() || (popups->isTopPopupStubborn() && !popups->isTopGameInvite())) {
        return;
    }
    // The views may not last beyond this call, while the invitation is to wait in a queue, so the
    // texts are copied.
    const GameInvitation invitation{
        std::string(roomCode), std::string(senderName), std::string(senderId), roomType, roomMode, gameMode, stake};
    invitation.queue(kSecondsBetweenInvitations);
}

bool NotificationController::canPlay(GameMode gameMode, RoomType roomType, RoomMode roomMode) const
{
    // Compares by the order of the enumerators: each mode declared after TEAM is refused.
    if (roomMode > RoomMode::TEAM || !isOnline(gameMode)) {
        return false;
    }
    using enum RoomType;
    switch (GameConstant::getAppGameType()) {
    case GameConstant::kParcheesiApp:
        // A range over the declared order, so a room type added between CLASSIC and CUSTOM would
        // be accepted here, while the Ludo case takes only the three it names.
        return roomType >= CLASSIC && roomType <= CUSTOM;
    case GameConstant::kLudoApp:
        return roomType == CLASSIC || roomType == FAST_FAST_FASTER || roomType == KRAZZY_CLUB;
    default:
        return false;
    }
}

} // namespace tavrun
