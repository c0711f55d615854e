#include "Models/Social/GameInvitation.h"

#include "Controllers/PopupController.h"
#include "Core/Config/GameConstant.h"
#include "Core/Events/PendingEventManager.h"
#include "Engine/Core/Log.h"
#include "Startup/BaseState.h"

namespace tavrun {
namespace {

/// A challenge, which has no room, goes by itself after a while; an invitation waits for the player. The word game has
/// no way into a match, so there an invitation whose turn has come is only noted.
void present(const GameInvitation& invitation)
{
    if (!GameConstant::isBoardGame()) {
        engine::log::info(
            R"(an invitation of "{}" to room "{}" is not shown: room type {}, room mode {}, game mode {}, )"
            "stake {}",
            invitation.senderId, invitation.roomCode, static_cast<int>(invitation.roomType),
            static_cast<int>(invitation.roomMode), static_cast<int>(invitation.gameMode), invitation.stake);
        return;
    }
    const bool challenge = invitation.roomCode.empty();
    PopupController::sharedController()->openGameInvitePopup(
        challenge ? GameInviteType::Challenge : GameInviteType::Invitation, invitation.roomCode, invitation.senderName,
        invitation.senderId, invitation.roomType, invitation.roomMode, invitation.gameMode, invitation.stake,
        challenge);
}

} // namespace

void GameInvitation::queue(int secondsApart) const
{
    PendingEventManager* pending = PendingEventManager::getInstance();
    pending->addNewEvent([invitation = *this] { present(invitation); },
                         pending->countGameInviteInQueue() * secondsApart, "", false, PendingEventType::GameInvite,
                         State::Steady);
}

} // namespace tavrun
