#pragma once

#include "Core/Singleton.h"

#include <string_view>

namespace tavrun {

/// The social network: login, app events and requests to friends.
class FacebookInterface final : public Singleton<FacebookInterface> {
public:
    /// The recipients of a game request.
    static constexpr int kToPlayingFriend = 1;
    static constexpr int kToInvitableFriend = 2;
    static constexpr int kToPickedFriends = 3;
    /// What a game request is for.
    static constexpr int kLuckyDiceRequest = 1;
    static constexpr int kGameInvitation = 2;

    /// Ends later, in `Events::EVENT_FACEBOOK_LOGIN_SUCCESS` or `Events::EVENT_FACEBOOK_LOGIN_FAILED`. It is automatic
    /// when the player pressed no button but was connected before.
    void login(bool automatic) const;
    /// Forgets who the player is, there and on our server, and who their friends are.
    void logout() const;
    [[nodiscard]] bool hasGivenFriendsPermission() const;

    void logFBEvent(std::string_view name, std::string_view parametersJson) const;
    /// Without `recipients`, which are ids with commas between them, the player chooses.
    void postGameRequest(std::string_view title, std::string_view message, std::string_view recipients,
                         std::string_view data, int recipientKind, int requestKind) const;
};

} // namespace tavrun
