#pragma once

// The board games' exercises of tavrun-bench-play: a match screen, the lobby entering and at rest, the friend list,
// a rival's turn, and many matches.

#include <string>
#include <string_view>

namespace bench {

[[nodiscard]] bool isBoardExercise(std::string_view name);
/// Plays the exercise's rounds for as long as tavrun-bench asks for them.
void serveBoardRounds(std::string_view name, const std::string& dataFolder);

} // namespace bench
