#pragma once

#include "Host/Desktop/Services/DesktopHost.h"
#include "Host/Desktop/Services/Dialogs.h"
#include "Host/Desktop/Services/MethodTable.h"
#include "Host/Desktop/Services/NoticeBar.h"
#include "Platform/HostClasses.h"

namespace tavrun::desktop {

/// What the desktop's services share. Each of the functions below enters one service's methods into the table.
struct Services {
    using Text = const std::string&;

    MethodTable methods;
    Dialogs dialogs;
    NoticeBar notices;
    AddressOpener open;
    bool connected = true;
};

void serveDevice(Services& host);
void serveAlerts(Services& host);
void serveStore(Services& host);
void serveSocialNetwork(Services& host);
void serveSharing(Services& host);
/// Game services, videos, notifications and analytics: what only a phone has.
void servePhoneFeatures(Services& host);

/// 32 hexadecimal digits from the system's random source: no seed replays them.
[[nodiscard]] std::string randomId();
/// A random id that is made once and then kept in the settings store.
[[nodiscard]] std::string keptRandomId(std::string_view settingsKey);

} // namespace tavrun::desktop
