// The views that load only in Ludo and Parcheesi. Each folder of board-game views adds its own to this list.

#include "Views/Kit/ViewLists.h"
#include "Views/Lobby/BoardLayers.h"
#include "Views/Lobby/HudLayer.h"
#include "Views/Lobby/LoadingScene.h"
#include "Views/Lobby/LobbyPage.h"
#include "Views/Lobby/XpBooster.h"
#include "Views/Match/GuideHand.h"
#include "Views/Match/LudoBoard.h"
#include "Views/Match/ParcheesiBoard.h"
#include "Views/Match/PieceComponent.h"
#include "Views/Match/Seat/PlayerComponent.h"
#include "Views/Match/Seat/XpReward.h"
#include "Views/Match/Tooltip.h"
#include "Views/MatchPopups/EnterCodePopup.h"
#include "Views/MatchPopups/GameEndPopup.h"
#include "Views/MatchPopups/GameInvitePopup.h"
#include "Views/MatchPopups/OfflineStartPopup.h"
#include "Views/MatchPopups/TagTeamPopup.h"
#include "Views/Popups/GuestConnectPopup.h"
#include "Views/Popups/RateUsFilterPopup.h"

namespace tavrun {

std::span<const ViewEntry> boardGameViews()
{
    static constexpr auto views = listViews<
        // The match screen.
        GuideHand, LudoBoard, ParcheesiBoard, PieceComponent, Tooltip, PlayerComponent, XpReward,
        // Match set-up and results.
        GameEndPopup, TagTeamPopup, OfflineStartPopup, EnterCodePopup, GameInvitePopup,
        // The way in: the loading screen and the lobby.
        LoadingScene, LobbyPage, HudLayer, XpBooster, BoardInviteLayer, FriendListLayer,
        // General popups that the lobby opens.
        GuestConnectPopup, RateUsFilterPopup>();
    return views;
}

} // namespace tavrun
