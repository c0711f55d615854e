#include "Core/Names/Events.h"
#include "Core/Values/JsonController.h"
#include "Engine/Storage/Files.h"
#include "Host/Desktop/Services/Services.h"
#include "Platform/HostEntries.h"
#include "Server/Models/StandIns.h"

namespace tavrun::desktop {
namespace {

void announceFriends(std::span<const server::StandIn> friends, std::string_view fileName, std::string_view eventName)
{
    DynamicValueMap byId;
    for (const server::StandIn& each : friends) {
        byId[each.id] = DynamicValueMap{{"firstname", each.firstName},
                                        {"lastname", each.lastName},
                                        {"name", std::string(each.firstName).append(" ").append(each.lastName)},
                                        {"username", each.id}};
    }
    const std::string path = std::string(engine::files().writablePath()).append(fileName);
    if (engine::files().write(path, JsonController::getJsonStringFromValueMap(byId))) {
        entries::publishEvent(eventName);
    }
}

/// A data folder is always the same person. The token is a secret, so each login gets a new one and none is kept.
void logIn(Services& host)
{
    if (!host.connected) {
        host.notices.show("NO_INTERNET_MSG");
        entries::publishEvent(Events::EVENT_FACEBOOK_LOGIN_FAILED);
        return;
    }
    const DynamicValueMap profile{{"id", keptRandomId("social")},
                                  {"first_name", "Robin"},
                                  {"last_name", "Harbour"},
                                  {"email", "robin.harbour@example.com"},
                                  {"access_token", randomId()}};
    entries::publishEvent(Events::EVENT_FACEBOOK_LOGIN_SUCCESS, JsonController::getJsonStringFromValueMap(profile));
    // Their pictures are the built-in server's, at the social network's address.
    announceFriends(server::playingStandIns(), "app_friends.json", "eventFBFriendUpdated");
    announceFriends(server::invitableStandIns(), "invitable_friends.json", "eventFBInvitableFriendUpdated");
}

} // namespace

void serveSocialNetwork(Services& host)
{
    using HostClasses::kFacebook;
    using Text = Services::Text;

    host.methods.add(kFacebook, "login", [&host](bool /*automatic*/) { logIn(host); });
    // The stand-in has no session to end.
    host.methods.add(kFacebook, "logOut", [] {});
    host.methods.add(kFacebook, "hasGivenFriendsPermission", [] { return true; });
    // A request to friends that the game names reaches them; the stand-in has no friend picker for the others.
    host.methods.add(kFacebook, "sendGameRequest",
                     [&host](Text, Text, Text recipients, Text, int recipientKind, int requestKind) {
                         if (host.connected && !recipients.empty()) {
                             entries::gameRequestSuccess(recipientKind, requestKind, recipients);
                             return;
                         }
                         host.notices.show(host.connected ? "HOST_NO_SHARING" : "NO_INTERNET_MSG");
                         entries::publishEvent(Events::EVENT_GAME_REQUEST_FAIL);
                     });
}

} // namespace tavrun::desktop
