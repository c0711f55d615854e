#include "Models/Social/GameInvitation.h"

#include "Core/Events/PendingEventManager.h"
#include "Engine/Core/Log.h"
#include "Startup/BaseState.h"

namespace tavrun {
namespace {

/// The word game has no way into a match, so an invitation whose turn has come is only noted.
void present(const GameInvitation& invitation)
{
    engine::log::info(R"(an invitation of "{}" to room "{}" is not shown: room type {}, room mode {}, game mode {}, )"
                      "stake {}",
                      invitation.senderId, invitation.roomCode, static_cast<int>(invitation.roomType),
                      static_cast<int>(invitation.roomMode), static_cast<int>(invitation.gameMode), invitation.stake);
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
