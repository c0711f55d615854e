#include "Tests/Views/Match/BoardTest.h"

namespace tavrun {
namespace {

using enum GameType;

struct Table {
    GameType game;
    GameMode mode;
    int players;
};

class OnTheBoard : public BoardTest, public testing::WithParamInterface<Table> {};

/// Every token that has arrived stands on its goal end, small, every one at home on its spot, and none is left on
/// offer.
TEST_P(OnTheBoard, AMatchPlaysToItsEndWithEveryTokenWhereTheMatchHasIt)
{
    start(localMatch(GetParam().game, GetParam().mode, GetParam().players));
    ASSERT_TRUE(runUntil([] { return game().getState() == GameState::OVER; }, 7200));
    EXPECT_GT(board.movesShown, 20);
    runFor(2);
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const PlayerInfo* player = game().getPlayer(seat);
        for (int index = 0; index < kTokenCount && player != nullptr; ++index) {
            const PieceComponent& view = token(seat, index);
            EXPECT_FALSE(view.isSelectable());
            const int square = player->getPiece(index)->getGlobalBoxIndex();
            if (square == kGoalSquare) {
                EXPECT_EQ(view.position(), page().getGoalEndPosition(seat, index)) << seat << "/" << index;
                EXPECT_FLOAT_EQ(view.scaleX(), 0.65f);
            } else if (square == kHomeSquare) {
                EXPECT_EQ(view.position(), page().getHomePosition(seat, index)) << seat << "/" << index;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Of, OnTheBoard,
                         testing::Values(Table{LUDO, GameMode::LOCAL, 2}, Table{LUDO, GameMode::LOCAL, 3},
                                         Table{LUDO, GameMode::COMPUTER, 4}, Table{PARCHEESI, GameMode::LOCAL, 2},
                                         Table{PARCHEESI, GameMode::LOCAL, 4}, Table{PARCHEESI, GameMode::COMPUTER, 3}),
                         [](const auto& row) {
                             return std::string(row.param.game == LUDO ? "Ludo" : "Parcheesi")
                                 + (row.param.mode == GameMode::LOCAL ? "OnOneDevice" : "AgainstComputer")
                                 + std::to_string(row.param.players);
                         });

} // namespace
} // namespace tavrun
