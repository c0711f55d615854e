// Which popup each opener of the match screen's layers shows.

#include "Controllers/PopupController.h"
#include "Views/MatchPopups/AllRulesPopup.h"
#include "Views/MatchPopups/ChatRulesPopup.h"
#include "Views/MatchPopups/GenericMessagePopup.h"

namespace tavrun {

void PopupController::openGenericMesssagePopup(BannerPlace place, std::string_view text)
{
    open<GenericMessagePopup>(place, text);
}

void PopupController::openChatRulesPopup()
{
    open<ChatRulesPopup>();
}

/// The sheet builds every tab's text at its first opening, which takes a moment.
void PopupController::openAllRulesPopup(RulesTab rules)
{
    showSpinnerLayer("One sec ...");
    open<AllRulesPopup>(rules);
    hideSpinnerLayer();
}

} // namespace tavrun
