// The views that load only in Ludo and Parcheesi. Each folder of board-game views adds its own to this list.

#include "Views/Kit/ViewLists.h"
#include "Views/Match/GuideHand.h"
#include "Views/Match/LudoBoard.h"
#include "Views/Match/ParcheesiBoard.h"
#include "Views/Match/PieceComponent.h"
#include "Views/Match/Tooltip.h"
#include "Views/MatchPopups/GameEndPopup.h"
#include "Views/Popups/GuestConnectPopup.h"
#include "Views/Popups/RateUsFilterPopup.h"
#include "Views/Social/ContestPopup.h"
#include "Views/Social/EditLangPopup.h"
#include "Views/Social/EditProfilePopup.h"
#include "Views/Social/LevelupPopup.h"
#include "Views/Social/LuckyDicePopup.h"
#include "Views/Social/MysteryBoxPopup.h"
#include "Views/Social/PlayerInfoPopup.h"

namespace tavrun {

std::span<const ViewEntry> boardGameViews()
{
    static constexpr auto views =
        listViews<GuideHand, LudoBoard, ParcheesiBoard, PieceComponent, Tooltip, GameEndPopup, GuestConnectPopup,
                  RateUsFilterPopup, EditLangPopup, LevelupPopup, MysteryBoxPopup, LuckyDicePopup, ContestPopup,
                  EditProfilePopup, PlayerInfoPopup>();
    return views;
}

} // namespace tavrun
