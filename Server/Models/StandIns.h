#pragma once

#include <span>
#include <string_view>

namespace tavrun::server {

/// One of the made-up people of the social network that the desktop stands in for. This server knows them too: it
/// serves their pictures, and the seasoned player has lucky dice from them.
struct StandIn {
    std::string_view id;
    std::string_view firstName;
    std::string_view lastName;
    /// One of the game's own avatars, none of them another's.
    std::string_view face;
};

/// Those who play the game.
[[nodiscard]] std::span<const StandIn> playingStandIns();
/// Those who may be invited to it.
[[nodiscard]] std::span<const StandIn> invitableStandIns();

} // namespace tavrun::server
