#pragma once

#include "Core/Singleton.h"
#include "Engine/Scene/Node.h"
#include "Views/Lobby/LobbyPage.h"

namespace tavrun {

/// Builds the lobby of the board game that runs, and holds the one that it built last.
class LobbyController final : public Singleton<LobbyController> {
public:
    /// Lets go of the lobby it held and loads a new one, without its `initChildren`; null when the layout does not
    /// load.
    LobbyPage* createLobby();
    void initListeners() {}

private:
    engine::Ref<LobbyPage> lobby;
};

} // namespace tavrun
