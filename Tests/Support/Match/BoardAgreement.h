#pragma once

#include <string>
#include <vector>

namespace tavrun {
class BoardHelper;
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

/// Fails the test where the rules' board map differs from where the match has its tokens, or where a token of a match
/// on this device stands where its seat cannot go or apart from its pair.
void expectRulesToAgreeWithTokens(const tavrun::Game& game, const tavrun::BoardHelper& rules);

/// Checks the rules against the tokens after every move that the board on screen ends, once the room controller has
/// moved the token, for as long as it lives. It plays no part in the match.
class MoveChecks {
public:
    MoveChecks();
    ~MoveChecks();
    MoveChecks(const MoveChecks&) = delete;
    MoveChecks& operator=(const MoveChecks&) = delete;

    int checked = 0;
};

} // namespace support
