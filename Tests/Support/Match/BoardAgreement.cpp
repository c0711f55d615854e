/*
 * Compares three accounts of where the tokens stand: the pieces of the match, their views on the
 * board page, and the board map of the rules. The pieces are the reference for both comparisons,
 * through their global box index. Differences from the views come back as text for the caller to
 * judge, while differences from the rules fail the running test at once. MoveChecks repeats the
 * second comparison after moves, on a scheduled callback.
 */
#include "Tests/Support/Match/BoardAgreement.h"

#include "Controllers/Match/GameController.h"
#include "Controllers/SceneController.h"
#include "Engine/Core/Scheduler.h"
#include "Models/Match/BoardEvents.h"
#include "Models/Match/Game.h"
#include "Models/Match/Piece.h"
#include "Models/Match/PlayerInfo.h"
#include "Models/Rules/BoardHelper.h"
#include "Views/Match/GameBoard.h"
#include "Views/Match/PieceComponent.h"
#include "Views/Match/Tooltip.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <optional>

namespace support {

using namespace tavrun;

namespace {

// Empty when the view stands right. The cases run from special to general: the hidden half of a
// pair, a hidden view, the two end squares, and last the boxes between them.
std::optional<std::string> misplacement(const GameBoard& page, const Piece& piece, const PieceComponent& view)
{
    const int box = piece.getGlobalBoxIndex();
    const engine::Vec2 at = view.position();
    const auto problem = [&](std::string_view where) {
        return fmt::format("seat {} token {} is at ({}, {}), {}, where the match has box {}", piece.getIndex(),
                           piece.getPieceIndex(), at.x, at.y, where, box);
    };
    // Only visibility counts here. This must precede the test for hidden views, which would report
    // every correctly hidden slave.
    if (piece.isSlave()) {
        return view.isVisible() ? std::optional(problem("shown as the second of a pair")) : std::nullopt;
    }
    if (!view.isVisible()) {
        return problem("hidden");
    }
    // Each seat and token has its own spot at both ends, so the box number alone does not give the
    // position.
    if (box == kHomeSquare || box == kGoalSquare) {
        const engine::Vec2 spot = box == kHomeSquare ? page.getHomePosition(piece.getIndex(), piece.getPieceIndex())
                                                     : page.getGoalEndPosition(piece.getIndex(), piece.getPieceIndex());
        return at == spot ? std::nullopt : std::optional(problem(fmt::format("not at ({}, {})", spot.x, spot.y)));
    }
    const engine::Node* own = page.getBoxNode(box);
    if (own == nullptr) {
        return problem("on a board without that box");
    }
    // The test is relative, so tokens that share a box may stand off its centre. A token 5 from
    // its own box and 4 from another is reported; at 5 and 5 it passes. The box named is the first
    // nearer one, not necessarily the nearest.
    const float distance = (own->position() - at).length();
    for (int other = kHomeSquare + 1; other < kGoalSquare; ++other) {
        const engine::Node* node = page.getBoxNode(other);
        if (other != box && node != nullptr && (node->position() - at).length() < distance) {
            return problem(fmt::format("nearer box {}", other));
        }
    }
    return std::nullopt;
}

} // namespace

// An empty result means agreement. A seat without a player is skipped, but a missing view or piece
// counts as a problem.
std::vector<std::string> misplacedTokens(const GameBoard& page, const Game& game)
{
    std::vector<std::string> problems;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const PlayerInfo* player = game.getPlayer(seat);
        for (int token = 0; token < kTokenCount && player != nullptr; ++token) {
            const PieceComponent* view = page.getPieceComponent(seat, token);
            const Piece* piece = player->getPiece(token);
            if (view == nullptr || piece == nullptr) {
                problems.push_back(fmt::format("seat {} token {} has no view", seat, token));
            } else if (std::optional<std::string> problem = misplacement(page, *piece, *view)) {
                problems.push_back(std::move(*problem));
            }
        }
    }
    return problems;
}

// A shown tooltip also counts as unrest. A missing view does not, though misplacedTokens reports
// it.
bool isAtRest(const GameBoard& page)
{
    if (page.getTooltip() != nullptr && page.getTooltip()->isShown()) {
        return false;
    }
    for (int seat = 0; seat < kSeatCount; ++seat) {
        for (int token = 0; token < kTokenCount; ++token) {
            const PieceComponent* view = page.getPieceComponent(seat, token);
            if (view != nullptr && (view->hasActions() || view->isSelectable())) {
                return false;
            }
        }
    }
    return true;
}

void expectRulesToAgreeWithTokens(const Game& game, const BoardHelper& rules)
{
    BoardHelper::BoardMap byTokens;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (!game.isPlaying(seat)) {
            continue;
        }
        for (Piece* token : game.getPlayer(seat)->getPieces()) {
            const int square = token->getGlobalBoxIndex();
            // Both flags must match the square in both directions.
            EXPECT_EQ(token->isHome(), square == kHomeSquare);
            EXPECT_EQ(token->isOnGoal(), square == kGoalSquare);
            // A server may seat, place and pair whatever it likes.
            EXPECT_TRUE(game.isReal() || rules.isSquareFor(seat, square)) << "seat " << seat << " on " << square;
            EXPECT_TRUE(game.isReal() || !token->isMaster() || token->getPair()->getGlobalBoxIndex() == square)
                << "a block is apart";
            // A square gets an entry only when a token stands on it, and the end squares get none,
            // so the rules' map must leave them out as well.
            if (square != kHomeSquare && square != kGoalSquare) {
                byTokens[square].push_back(token);
            }
        }
    }
    EXPECT_EQ(rules.getBoardMap(), byTokens);
}

MoveChecks::MoveChecks()
{
    subscribe<board::TokenMoved>(this, [this](const auto&) {
        if (dynamic_cast<GameBoard*>(SceneController::sharedController()->getCurrentPage()) == nullptr) {
            return;
        }
        // Waits for the scheduler, so that the other listeners to this event have run before the
        // comparison.
        engine::scheduler().scheduleOnce(this, "check", 0, [this] {
            // The player may have left the match meanwhile.
            GameController* matches = GameController::sharedController();
            if (matches->isPlaying() && matches->getCurrentGame() != nullptr) {
                ++checked;
                expectRulesToAgreeWithTokens(*matches->getCurrentGame(), *matches->getBoardHelper());
            }
        });
    });
}

// The listener and the pending check both hold this object, so both must go with it.
MoveChecks::~MoveChecks()
{
    ZTEventListener::removeAllListenerForTarget(this);
    engine::scheduler().cancelAll(this);
}

} // namespace support
