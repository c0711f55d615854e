#pragma once

#include <string_view>

namespace tavrun::server {

class PlayerStore;

/// Players to try the board games' lobby with. `Fresh` is a new player's record, as the first join would make it.
/// `Seasoned` has gold and gems to spend, lucky dice from two friends, a name of the social network's, a face of the
/// game's own and a few weeks of matches behind it.
enum class Profile { Fresh, Seasoned };

/// Gives the player of that device, or of that social id when there is one, the profile's record in place of what it
/// had. False when the store does not take it.
bool seedProfile(PlayerStore& players, Profile profile, std::string_view deviceId, std::string_view socialId = {});

} // namespace tavrun::server
