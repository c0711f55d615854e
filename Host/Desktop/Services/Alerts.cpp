/*
 * Answers the game's alert calls with host dialogs. All three handlers return nothing, so the
 * method table runs them at the start of the next frame, and the player's choice comes back later
 * through the callbacks stored in the dialog.
 */
#include "Engine/Runtime/Stage.h"
#include "Host/Desktop/Services/Services.h"
#include "Platform/HostEntries.h"

namespace tavrun::desktop {
namespace {

constexpr auto kNetworkDialog = "networkDialog";

} // namespace

void serveAlerts(Services& host)
{
    using HostClasses::kAlertView;
    using Text = Services::Text;

    host.methods.add(kAlertView, "showDialog",
                     [&host](Text tag, Text title, Text message, Text positive, Text negative) {
                         // The tag is copied into both answers because the dialog outlives this
                         // call. The game gets it back with true for confirm, and with false for
                         // cancel or the back key.
                         host.dialogs.show({.name = "alertDialog",
                                            .title = title,
                                            .message = message,
                                            .confirm = {positive, [tag] { entries::dialogAnswered(tag, true); }},
                                            .cancel = {negative, [tag] { entries::dialogAnswered(tag, false); }}});
                     });

    // The game asks for this dialog only once until it has hidden it, so it cannot simply be dismissed.
    host.methods.add(kAlertView, "showNetworkError", [&host] {
        // The reload goes through the task queue, so it starts from the table's poll and not
        // inside the button's touch handler.
        host.dialogs.show({.name = kNetworkDialog,
                           .title = "NO_INTERNET_CONN",
                           .message = "NO_INTERNET_MSG",
                           .confirm = {"RELOAD", [&host] { host.methods.later(entries::stateReload); }},
                           .cancel = {"HOST_QUIT", [] { engine::stage().quit(); }}});
    });
    host.methods.add(kAlertView, "hideNetworkError", [&host] { host.dialogs.close(kNetworkDialog); });
}

} // namespace tavrun::desktop
