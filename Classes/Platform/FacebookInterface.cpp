/*
 * Sends logins, app events and game requests to the host's Facebook class, and wipes the stored
 * identity on logout. Only the permission question returns an answer to its caller.
 */
#include "Platform/FacebookInterface.h"

#include "Controllers/Social/FriendController.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Host/HostCall.h"
#include "Platform/HostClasses.h"

namespace tavrun {

using engine::askHost;
using engine::tellHost;
using HostClasses::kFacebook;

void FacebookInterface::login(bool automatic) const
{
    tellHost(kFacebook, "login", automatic);
}

void FacebookInterface::logout() const
{
    UserLocalStorage* storage = UserLocalStorage::getInstance();
    // The stored identity goes first, so anything that the host calls below set off already finds
    // no player in storage.
    storage->setSnid(0);
    storage->setSnuid("");
    storage->setName("");
    storage->setEmail("");
    storage->setPid("");
    storage->setAccessToken("");
    storage->markConnected(false);

    tellHost(kFacebook, "logOut");
    tellHost(HostClasses::kFirebaseService, "logOut");
    FriendController::sharedController()->removeAppFriendFile();
}

bool FacebookInterface::hasGivenFriendsPermission() const
{
    // No answer counts as permission not given.
    return askHost<bool>(kFacebook, "hasGivenFriendsPermission").value_or(false);
}

void FacebookInterface::logFBEvent(std::string_view name, std::string_view parametersJson) const
{
    tellHost(kFacebook, "logFbEvent", name, parametersJson);
}

void FacebookInterface::postGameRequest(std::string_view title, std::string_view message, std::string_view recipients,
                                        std::string_view data, int recipientKind, int requestKind) const
{
    // Both kinds travel as plain numbers, recipients first: a lucky dice request to picked friends
    // sends 3, then 1. The entry gameRequestSuccess takes them in the same order.
    tellHost(kFacebook, "sendGameRequest", title, message, recipients, data, recipientKind, requestKind);
}

} // namespace tavrun
