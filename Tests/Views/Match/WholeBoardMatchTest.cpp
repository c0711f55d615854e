#include "Core/UserLocalStorage.h"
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

/// The player leaves while a token walks, maybe a computer player's; the match comes back at a move that was completed,
/// and goes on by itself where the turn is not the player's.
TEST_P(OnTheBoard, AMatchLeftWhileATokenWalksGoesOnWhereItComesBack)
{
    start(localMatch(GetParam().game, GetParam().mode, GetParam().players));
    for (int leaving = 0; leaving < 8; ++leaving) {
        // With dice still to play after this move.
        ASSERT_TRUE(runUntil(
            [] {
                return game().getState() == GameState::MOVING
                    && !game().getPlayer(game().getCurrentIndex())->getRolls().empty();
            },
            3600));
        runFor(0.1f);
        board.playsForPeople = false;
        controller().showGameExitWarning();
        press("leftBtn");
        ASSERT_FALSE(controller().isPlaying());
        runFor(1);

        controller().startSavedGame(UserLocalStorage::getInstance()->getOfflineGame());
        ASSERT_TRUE(controller().isPlaying());
        board.playsForPeople = true;
        board.enter();
        const int movesBefore = board.movesShown;
        EXPECT_TRUE(runUntil([this, movesBefore] { return board.movesShown > movesBefore; }, 120))
            << "the match does not go on, with seat " << game().getCurrentIndex() << " on turn";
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
