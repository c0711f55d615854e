#pragma once

#include <string_view>

namespace tavrun {

/// Opens the mail composer on a letter to support that names the game and the player, or the device while there is no
/// player, and ends with the prompt. Line breaks are written "<br>".
void writeToSupport(std::string_view subject, std::string_view prompt);

} // namespace tavrun
