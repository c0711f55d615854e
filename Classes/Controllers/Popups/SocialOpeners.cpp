// Which popup each opener of the social and reward popups shows, and how.

#include "Controllers/PopupController.h"
#include "Views/Social/ContestPopup.h"
#include "Views/Social/EditLangPopup.h"
#include "Views/Social/EditProfilePopup.h"
#include "Views/Social/FriendListPopup.h"
#include "Views/Social/LevelupPopup.h"
#include "Views/Social/LuckyDicePopup.h"
#include "Views/Social/MysteryBoxPopup.h"
#include "Views/Social/PlayerInfoPopup.h"

namespace tavrun {

void PopupController::openContestPopup()
{
    open<ContestPopup>();
}

void PopupController::openEditLangPopup()
{
    open<EditLangPopup>();
}

void PopupController::openEditProfilePopup()
{
    open<EditProfilePopup>();
}

void PopupController::openFriendListPopup(FriendListPopupType type, std::string_view title)
{
    open<FriendListPopup>(type, title);
}

// None means that no friend list is cached. Visibility is not looked at, so a cached list that is
// hidden still reports its type.
FriendListPopupType PopupController::getCurrentFriendListPopupType() const
{
    const FriendListPopup* list = cached<FriendListPopup>();
    return list != nullptr ? list->getType() : FriendListPopupType::None;
}

void PopupController::openPlayerInfoPopup(std::string_view userId)
{
    open<PlayerInfoPopup>(userId);
}

// Both numbers called unused are still handed on to the popup, so they cannot be dropped here
// alone.
void PopupController::openLevelupPopup(int level, int unused1, int unused2, Callback done)
{
    open<LevelupPopup>(level, unused1, unused2, std::move(done));
}

void PopupController::openLuckyDicePopup()
{
    open<LuckyDicePopup>();
}

bool PopupController::isLuckyDicePopupOpen()
{
    // Unlike isPopupOpen, this does more than look at the cache: init runs first, which is why the
    // method is not const. The popup is used only if init succeeded.
    return init<LuckyDicePopup>() && cached<LuckyDicePopup>()->isVisible();
}

void PopupController::openMysteryBoxPopup()
{
    open<MysteryBoxPopup>();
}

void PopupController::mysteryBoxResult(const DynamicValueMap& result)
{
    // A result that arrives while no box is cached is dropped; the popup is not opened for it.
    if (auto* box = cached<MysteryBoxPopup>()) {
        box->onServerResponse(result);
    }
}

} // namespace tavrun
