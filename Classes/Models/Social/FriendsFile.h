#pragma once

#include "Engine/Storage/Files.h"

#include <string>

namespace tavrun {

/// A file of friends that the host writes after a social login: one JSON object, from each friend's id to their names.
struct FriendsFile {
    [[nodiscard]] std::string path() const { return engine::files().writablePath() + name; }

    const char* name;
    /// What the host publishes once it has written the file.
    const char* updatedEvent;
};

inline constexpr FriendsFile kPlayingFriendsFile{"app_friends.json", "eventFBFriendUpdated"};
inline constexpr FriendsFile kInvitableFriendsFile{"invitable_friends.json", "eventFBInvitableFriendUpdated"};

} // namespace tavrun
