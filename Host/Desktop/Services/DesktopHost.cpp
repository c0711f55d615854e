/*
 * Binds the host services to the engine: the constructor lets each serve function fill one shared
 * method table, and the engine's calls are looked up there. Changes in the device's network and in
 * the server's reachability both end in the same event to the game.
 */
#include "Host/Desktop/Services/DesktopHost.h"

#include "Host/Desktop/Services/Services.h"
#include "Platform/HostEntries.h"

#include <SDL.h>

namespace tavrun::desktop {

bool openWithDesktop(const std::string& address)
{
    return SDL_OpenURL(address.c_str()) == 0;
}

struct DesktopHost::Parts : Services {};

DesktopHost::DesktopHost(AddressOpener opener) : parts(std::make_unique<Parts>())
{
    parts->open = std::move(opener);
    for (const auto serve :
         {serveDevice, serveAlerts, serveStore, serveSocialNetwork, serveSharing, servePhoneFeatures}) {
        serve(*parts);
    }
    // Comes last, so that the engine gets a host whose table is already filled.
    engine::setHost(this);
}

DesktopHost::~DesktopHost()
{
    // If another host has been set since, that one stays.
    if (engine::host() == this) {
        engine::setHost(nullptr);
    }
}

void DesktopHost::setConnected(bool connected)
{
    // Two calls with false in a row announce one change, not two.
    if (std::exchange(parts->connected, connected) != connected) {
        announceConnectionChange();
    }
}

void DesktopHost::watchServer(std::string_view socketUrl)
{
    parts->server.watch(socketUrl, [this] { announceConnectionChange(); });
}

void DesktopHost::announceConnectionChange()
{
    parts->methods.later([] { entries::publishEvent("eventConnectionTypeChange"); });
}

void DesktopHost::closeStore()
{
    parts->storeOpen = false;
}

void DesktopHost::showNotice(std::string_view textKey, std::string_view detail)
{
    parts->notices.show(textKey, detail);
}

std::optional<engine::HostValue> DesktopHost::call(const engine::HostCall& call)
{
    return parts->methods.call(call);
}

} // namespace tavrun::desktop
