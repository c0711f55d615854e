/*
 * Gives the board tests their access to the running match: the page, its tokens, positions in
 * world coordinates and a way to play on.
 */
#include "Tests/Views/Match/BoardTest.h"

#include "Controllers/SceneController.h"

namespace tavrun {

GameBoard& BoardTest::page()
{
    auto* board = dynamic_cast<GameBoard*>(SceneController::sharedController()->getCurrentPage());
    if (board == nullptr) {
        // Thrown because a reference cannot stand for a missing board.
        throw std::logic_error("no board on screen");
    }
    return *board;
}

PieceComponent& BoardTest::token(int seat, int index)
{
    return *page().getPieceComponent(seat, index);
}

engine::Vec2 BoardTest::onScreen(const engine::Node& node)
{
    return node.parent() != nullptr ? node.parent()->toWorld(node.position()) : node.position();
}

std::vector<int> BoardTest::rollUntilOffered()
{
    // Gives up after 400 steps of half a second, so the result may be empty.
    for (int step = 0; step < 400 && board.offeredTokens().empty(); ++step) {
        if (!board.offeredNumbers().empty()) {
            board.chooseNumber(board.offeredNumbers().front());
        } else if (board.awaitsRoll()) {
            board.pressDice();
        }
        runFor(0.5f);
    }
    return board.offeredTokens();
}

} // namespace tavrun
