// The views that load only in Ludo and Parcheesi. Each folder of board-game views adds its own to this list.

#include "Views/Kit/ViewLists.h"
#include "Views/Lists/ChatScrollCard.h"
#include "Views/Lists/FriendScrollCard.h"
#include "Views/Lobby/BoardLayers.h"
#include "Views/Lobby/HudLayer.h"
#include "Views/Lobby/LoadingScene.h"
#include "Views/Lobby/LobbyPage.h"
#include "Views/Lobby/XpBooster.h"
#include "Views/Match/GuideHand.h"
#include "Views/Match/Layers/GameHud.h"
#include "Views/Match/Layers/TauntLayer.h"
#include "Views/Match/LudoBoard.h"
#include "Views/Match/ParcheesiBoard.h"
#include "Views/Match/PieceComponent.h"
#include "Views/Match/Seat/PlayerComponent.h"
#include "Views/Match/Seat/XpReward.h"
#include "Views/Match/Tooltip.h"
#include "Views/MatchPopups/AllRulesPopup.h"
#include "Views/MatchPopups/ChatRulesPopup.h"
#include "Views/MatchPopups/EnterCodePopup.h"
#include "Views/MatchPopups/GameEndPopup.h"
#include "Views/MatchPopups/GameInvitePopup.h"
#include "Views/MatchPopups/GenericMessagePopup.h"
#include "Views/MatchPopups/OfflineStartPopup.h"
#include "Views/MatchPopups/TagTeamPopup.h"
#include "Views/Popups/GuestConnectPopup.h"
#include "Views/Popups/RateUsFilterPopup.h"
#include "Views/Social/ContestPopup.h"
#include "Views/Social/EditLangPopup.h"
#include "Views/Social/EditProfilePopup.h"
#include "Views/Social/FriendListPopup.h"
#include "Views/Social/LevelupPopup.h"
#include "Views/Social/LuckyDicePopup.h"
#include "Views/Social/MysteryBoxPopup.h"
#include "Views/Social/PlayerInfoPopup.h"

namespace tavrun {

std::span<const ViewEntry> boardGameViews()
{
    static constexpr auto views = listViews<
        // The match screen.
        GuideHand, LudoBoard, ParcheesiBoard, PieceComponent, Tooltip, PlayerComponent, XpReward, GameHud, TauntLayer,
        // Match set-up and results, and the popups of the match screen.
        GameEndPopup, TagTeamPopup, OfflineStartPopup, EnterCodePopup, GameInvitePopup, GenericMessagePopup,
        ChatRulesPopup, AllRulesPopup,
        // The way in: the loading screen and the lobby.
        LoadingScene, LobbyPage, HudLayer, XpBooster, BoardInviteLayer, FriendListLayer,
        // The cards of the recycling lists.
        ChatScrollCard, FriendScrollCard,
        // The social and reward popups.
        LuckyDicePopup, MysteryBoxPopup, ContestPopup, PlayerInfoPopup, LevelupPopup, EditProfilePopup, EditLangPopup,
        FriendListPopup,
        // General popups that the lobby opens.
        GuestConnectPopup, RateUsFilterPopup>();
    return views;
}

} // namespace tavrun
