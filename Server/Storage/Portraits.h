#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tavrun::server {

/// The pictures of the social network's people, as the local server stands in for the network's picture address:
/// every id wears a face of the game's own set, the same one on every run. The desktop's made-up people wear their own;
/// anyone else one of the others, which Bernstein's hash of the id picks.
/// Not for more than one thread.
class Portraits {
public:
    /// The PNG at /ID/picture, whatever size the query asks for: the face as the asset build drew it at its largest.
    /// Nothing for any other path.
    [[nodiscard]] std::optional<std::string> pictureAt(std::string_view target) const;

    /// The avatar that the id wears.
    [[nodiscard]] static std::string_view faceOf(std::string_view id);

private:
    [[nodiscard]] static std::optional<std::string> draw(std::string_view face);

    /// By avatar, as first drawn: a face is cut out of its atlas once.
    mutable std::map<std::string, std::string, std::less<>> drawn;
};

} // namespace tavrun::server
