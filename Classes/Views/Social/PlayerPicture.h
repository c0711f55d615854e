#pragma once

#include <string_view>

namespace engine {
class Node;
} // namespace engine

namespace tavrun {

/// A player's round picture in the holder's place: one of the game's avatars when the id names one, otherwise the
/// social network's picture of that id, or the picture at that address.
void showPlayerPicture(engine::Node* holder, std::string_view id, float radius, bool isAddress);

} // namespace tavrun
