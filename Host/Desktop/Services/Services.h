#pragma once

#include "Host/Desktop/Services/DesktopHost.h"
#include "Host/Desktop/Services/Dialogs.h"
#include "Host/Desktop/Services/MethodTable.h"
#include "Host/Desktop/Services/NoticeBar.h"
#include "Host/Desktop/Services/ServerWatch.h"
#include "Platform/HostClasses.h"

namespace tavrun::desktop {

/// What the desktop's services share. Each of the functions below enters one service's methods into the table.
struct Services {
    using Text = const std::string&;

    MethodTable methods;
    Dialogs dialogs;
    NoticeBar notices;
    AddressOpener open;
    /// What the device says of its network.
    bool connected = true;
    ServerWatch server;
    bool storeOpen = true;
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
/// A random id that is made once. It is the only key to the player's record, so it is kept twice, in the settings store
/// and in the file NAME.id, and either restores the other.
[[nodiscard]] std::string keptRandomId(std::string_view name);

} // namespace tavrun::desktop
