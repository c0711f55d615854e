#pragma once

#include <string>
#include <string_view>

namespace tavrun {

/// A friend's name as a card has room for: up to 14 bytes, followed by ".." when it was longer. The cut steps back to
/// the start of a character, so that a name in any script stays whole text.
[[nodiscard]] std::string shortFriendName(std::string_view name);

} // namespace tavrun
