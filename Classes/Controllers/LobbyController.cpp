/*
 * Loads the lobby page from its layout; a root of another type gives null, like a failed load.
 */
#include "Controllers/LobbyController.h"

#include "Core/Config/GameConstant.h"
#include "Engine/Layout/LayoutLoader.h"
#include "Views/Lobby/LobbyPage.h"

namespace tavrun {

LobbyPage* LobbyController::createLobby()
{
    lobby.reset();
    lobby = dynamic_cast<LobbyPage*>(engine::layouts::load(GameConstant::getPathLobbyCSB()));
    return lobby.get();
}

} // namespace tavrun
