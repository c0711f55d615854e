/*
 * Sets up four seats on a bare board and turns the answers of the rules into short texts or lists
 * that a table can hold. The seats share one rules object, which needs them initialised before
 * tokens are placed.
 */
#include "Tests/MatchModel/Position.h"

#include <fmt/core.h>

namespace tavrun {
namespace {

GameConfig configOf(GameType game, int room)
{
    GameConfig config;
    config.gameType = game;
    config.roomType = static_cast<RoomType>(room);
    return config;
}

} // namespace

Position::Position(GameType game, int room, const Squares& squares, const DynamicValueMap& customRules)
    : rules(makeBoardHelper(configOf(game, room), customRules))
{
    for (int index = 0; index < kSeatCount; ++index) {
        seat(index).setBoardHelper(rules.get());
        seat(index).init(index, {});
        seat(index).setMaxGoal(kTokenCount);
    }
    // Tokens are placed seat by seat in the order given, and this order decides who leads a block
    // and who counts as the later arrival.
    for (int index = 0; const std::vector<int>& ofSeat : squares) {
        for (int number = 0; const int square : ofSeat) {
            rules->updatePiece(token(index, number++), square);
        }
        ++index;
    }
}

std::string Position::movesFor(std::vector<int> dice)
{
    seat(0).setRoll(std::move(dice));
    return describe(seat(0).getMovablePieces());
}

std::vector<int> Position::pathFor(int steps)
{
    std::vector<int> path;
    // The path is only asked for when the move is allowed; whether seat 0 has captured can decide
    // if its column is open.
    if (rules->canMove(token(0, 0), steps, seat(0).hasKilled())) {
        for (const DynamicValue& square : seat(0).getPath(0, steps)) {
            path.push_back(square.asInt());
        }
    }
    return path;
}

std::string Position::captureOn(int square)
{
    // The forecast has to be taken before the token moves, so that it can be compared with the
    // real outcome. The captured token is not sent home here.
    const Piece* const foreseen = rules->canKill(token(0, 0), square);
    seat(0).updatePiece(0, square);
    const Piece* const captured = rules->getKilledPiece(token(0, 0));
    EXPECT_EQ(describe(foreseen), describe(captured));
    EXPECT_EQ(seat(0).getState() == PlayerState::CAPTURED, captured != nullptr);
    return describe(captured);
}

std::string Position::describe(const DynamicValueIntKeyMap& movable)
{
    const std::map<int, std::string> marks{{1, ""}, {2, "+"}, {3, "*"}, {4, "!"}};
    std::string text;
    for (const auto& [token, options] : movable) {
        for (const auto& [steps, kind] : options.asIntKeyMap()) {
            // A kind outside 1 to 4 makes at throw instead of printing an unmarked move.
            text += fmt::format("{}{}:{}{}", text.empty() ? "" : " ", token, steps, marks.at(kind.asInt()));
        }
    }
    return text;
}

std::string Position::describe(const Piece* token)
{
    return token != nullptr ? fmt::format("{}.{}", token->getIndex(), token->getPieceIndex()) : "";
}

} // namespace tavrun
