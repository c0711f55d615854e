#pragma once

#include <random>
#include <span>
#include <string>
#include <string_view>

namespace tavrun::server {

/// Someone the server makes up, such as a computer player that it seats: a name to show on the name plate, and a face
/// of the game's own set, the avatars that the profile editor offers.
struct Sailor {
    std::string name;
    std::string avatar;
};

/// The ids of the game's own avatars, as its configuration lists them.
[[nodiscard]] std::span<const std::string_view> crewAvatars();

/// A sailor drawn with `random`, so that a seed names the same crew again. Neither a name nor a face of those `aboard`
/// comes twice while another is left.
[[nodiscard]] Sailor drawSailor(std::mt19937& random, std::span<const Sailor> aboard = {});

} // namespace tavrun::server
