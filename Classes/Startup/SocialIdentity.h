#pragma once

#include "Core/Values/DynamicValue.h"

namespace tavrun::SocialIdentity {

/// The id under which the social network's players are known to the server.
inline constexpr int kSocialNetworkId = 3;

/// Whether the social login's answer names a player: a map with an "id". Its other keys may be missing.
[[nodiscard]] bool isProfile(const DynamicValue& profile);

/// Keeps a profile on the device: its "id", "first_name" and "last_name" as the name, "email" when it is there, and
/// "access_token" until the app ends; then marks the player as connected. Anything but a profile stores nothing.
void store(const DynamicValue& profile);

/// Whether the device is online for a login; otherwise it shows the host's network-error dialog.
[[nodiscard]] bool requireNetwork();

/// Logs the player out of the social network, when the player was connected through it.
void forget();

} // namespace tavrun::SocialIdentity
