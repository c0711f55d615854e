#pragma once

#include "Engine/Scene/Sprite.h"

namespace tavrun {

/// A player's picture. It shows the cached file if there is one; otherwise a placeholder, until the download takes its
/// place at the same height. Ids and addresses come from other players, so one that is not a plain file name, or not
/// http or https, gets the placeholder alone. A picture lasts until the end of the frame, or of its download.
class ProfilePic final : public engine::Sprite {
public:
    ProfilePic();

    /// The id names the cache file; `force` downloads even when that exists.
    [[nodiscard]] static ProfilePic* createWithURL(std::string_view url, std::string_view id, bool force);
    /// An id that names an avatar shows its frame at once.
    [[nodiscard]] static ProfilePic* createWithFBID(std::string_view userId);
    [[nodiscard]] static ProfilePic* createWithURLOnly(std::string_view url);

    void scaleToHeight(float height);
};

} // namespace tavrun
