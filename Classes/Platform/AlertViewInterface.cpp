/*
 * Passes dialogs and vibration on to the host, and remembers whether the network error has been
 * shown so that repeated requests stay quiet. stateReload runs the other way, from the host into
 * the state machine.
 */
#include "Platform/AlertViewInterface.h"

#include "Engine/Host/HostCall.h"
#include "Platform/HostClasses.h"
#include "Startup/StateMachineController.h"

namespace tavrun {

using engine::tellHost;
using HostClasses::kAlertView;

void AlertViewInterface::dialogAlert(std::string_view tag, std::string_view title, std::string_view message,
                                     std::string_view positiveLabel, std::string_view negativeLabel) const
{
    tellHost(kAlertView, "showDialog", tag, title, message, positiveLabel, negativeLabel);
}

void AlertViewInterface::showNetworkError()
{
    if (!networkErrorShown) {
        // The flag takes what tellHost returns, so after a false the next request calls the host
        // again.
        networkErrorShown = tellHost(kAlertView, "showNetworkError");
    }
}

void AlertViewInterface::hideNetworkError()
{
    // The host is told even when the flag is false.
    tellHost(kAlertView, "hideNetworkError");
    networkErrorShown = false;
}

void AlertViewInterface::vibrate(int milliseconds) const
{
    tellHost(kAlertView, "vibrate", milliseconds);
}

void AlertViewInterface::stateReload()
{
    StateMachineController::sharedController()->reloadGame();
}

} // namespace tavrun
