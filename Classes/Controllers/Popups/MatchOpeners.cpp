// The openers of the match set-up popups and of the invitation panel.

#include "Controllers/PopupController.h"
#include "Views/MatchPopups/EnterCodePopup.h"
#include "Views/MatchPopups/GameInvitePopup.h"
#include "Views/MatchPopups/OfflineStartPopup.h"
#include "Views/MatchPopups/TagTeamPopup.h"

namespace tavrun {

void PopupController::openTagTeamPopup(int players, RoomMode roomMode, GameMode gameMode, std::string_view invitee)
{
    open<TagTeamPopup>(players, roomMode, gameMode, invitee);
}

void PopupController::openTagTeamPopup(const GameConfig& config)
{
    open<TagTeamPopup>(config);
}

void PopupController::openOfflineStartPopup()
{
    open<OfflineStartPopup>();
}

void PopupController::openEnterCodePopup(std::string_view header, std::string_view buttonText, Callback callback,
                                         CodeEntryType type, std::string_view text)
{
    open<EnterCodePopup>(header, buttonText, std::move(callback), type, text);
}

void PopupController::openGameInvitePopup(GameInviteType type, std::string_view roomId, std::string_view name,
                                          std::string_view socialId, RoomType roomType, RoomMode roomMode,
                                          GameMode gameMode, std::int64_t stake, bool autoClose)
{
    const GameInvitePopup* panel = cached<GameInvitePopup>();
    // Has to be read before the open, after which a panel that was hidden and one that was showing
    // could no longer be told apart.
    const bool onScreen = panel != nullptr && panel->isVisible();
    open<GameInvitePopup>(type, roomId, name, socialId, roomType, roomMode, gameMode, stake, autoClose);
    // Opening does not show again what is shown already; the panel slides in anew with its new offer.
    if (onScreen) {
        // Looked up again because `panel` points to a const popup. There is one to find, since
        // onScreen is true only if the panel was cached before the open.
        cached<GameInvitePopup>()->show();
    }
}

void PopupController::closeGameInvitePopup()
{
    closePopup(cached<GameInvitePopup>());
}

bool PopupController::isTopGameInvite() const
{
    return isTopPopup(cached<GameInvitePopup>());
}

// Knows a single name, "tagteam". Any other name gives false, even if a popup of that kind is on
// screen, so a new name needs its own check here. A set-up popup that is cached but hidden counts
// as closed.
bool PopupController::isPopupOpen(std::string_view name) const
{
    const TagTeamPopup* setUp = cached<TagTeamPopup>();
    return name == "tagteam" && setUp != nullptr && setUp->isVisible();
}

} // namespace tavrun
