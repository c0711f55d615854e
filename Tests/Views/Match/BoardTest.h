#pragma once

#include "Tests/Support/Match/MatchTest.h"
#include "Views/Match/GameBoard.h"
#include "Views/Match/PieceComponent.h"

namespace tavrun {

/// Matches on this device with the real board on screen. The driver plays the seat panels' part, and for the people
/// unless told otherwise.
class BoardTest : public support::MatchTest {
protected:
    BoardTest() : MatchTest(true) {}

    [[nodiscard]] static GameBoard& page();
    [[nodiscard]] static PieceComponent& token(int seat, int index);
    /// Where a node is on the stage.
    [[nodiscard]] static engine::Vec2 onScreen(const engine::Node& node);
    /// Rolls, and picks the first number offered, until tokens are offered to choose from; answers those tokens.
    std::vector<int> rollUntilOffered();
};

} // namespace tavrun
