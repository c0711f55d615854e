#pragma once

#include <string>
#include <vector>

namespace tavrun {
class Game;
class GameBoard;
} // namespace tavrun

namespace support {

/// Where the board shows a token elsewhere than the match has it, one line each. A token at rest stands on its home
/// spot, on its goal end, or nearer its box than any other box; the second of a Ludo pair is hidden.
[[nodiscard]] std::vector<std::string> misplacedTokens(const tavrun::GameBoard& page, const tavrun::Game& game);

/// Whether no token view is moving, highlighted or on offer, so that all of them should stand where the match has
/// them.
[[nodiscard]] bool isAtRest(const tavrun::GameBoard& page);

} // namespace support
