#pragma once

#include "Core/Singleton.h"

#include <string_view>

namespace tavrun {

/// The dialogs that the host draws, rather than the game. A full reload keeps it.
class AlertViewInterface final : public Singleton<AlertViewInterface> {
public:
    /// The one tag whose answer is heard: it is published as `Events::EVENT_FB_ALERT_RESPONSE`.
    static constexpr auto kFbAlertTag = "fbAlert";

    void dialogAlert(std::string_view tag, std::string_view title, std::string_view message,
                     std::string_view positiveLabel, std::string_view negativeLabel) const;

    /// May be asked on every frame: the host hears of it once, until the dialog is hidden again.
    void showNetworkError();
    void hideNetworkError();

    void vibrate(int milliseconds) const;
    /// No host has such a dialog; the game asks for ratings with a popup of its own.
    void showRateUsDialog() const {}

    /// The full reload, when it is the host that asks for it.
    static void stateReload();

private:
    bool networkErrorShown = false;
};

} // namespace tavrun
