#pragma once

#include <string>

/// The folder of downloaded profile pictures, each named after its owner's social-network id.
namespace tavrun::PictureCache {

[[nodiscard]] std::string folder();

/// Removes what is due, so that changed pictures are fetched again: all of them weekly, the player's own daily.
void expire();

} // namespace tavrun::PictureCache
