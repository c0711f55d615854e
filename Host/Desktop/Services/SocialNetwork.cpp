#include "Core/Names/Events.h"
#include "Core/Values/JsonController.h"
#include "Engine/Storage/Files.h"
#include "Host/Desktop/Services/Services.h"
#include "Platform/HostEntries.h"

namespace tavrun::desktop {
namespace {

struct StandIn {
    std::string_view id;
    std::string_view firstName;
    std::string_view lastName;
};

constexpr auto kPlayingFriends = std::to_array<StandIn>({
    {"standin1", "Marina", "Saltby"},
    {"standin2", "Ravi", "Keelson"},
    {"standin3", "Inês", "Farol"},
});
constexpr auto kInvitableFriends = std::to_array<StandIn>({
    {"standin4", "Bayu", "Samudra"},
    {"standin5", "Odile", "Hauban"},
});

void announceFriends(std::span<const StandIn> friends, std::string_view fileName, std::string_view eventName)
{
    DynamicValueMap byId;
    for (const auto& [id, firstName, lastName] : friends) {
        byId[id] = DynamicValueMap{{"firstname", firstName},
                                   {"lastname", lastName},
                                   {"name", std::string(firstName).append(" ").append(lastName)},
                                   {"username", id}};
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
    announceFriends(kPlayingFriends, "app_friends.json", "eventFBFriendUpdated");
    announceFriends(kInvitableFriends, "invitable_friends.json", "eventFBInvitableFriendUpdated");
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
