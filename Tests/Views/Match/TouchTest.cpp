/*
 * Checks which node gets a touch on the board. A tap on an offered token must publish that token's
 * seat and index, in Ludo and in Parcheesi alike. A sign that lies in front of the tokens takes
 * touches only while no token is on offer.
 */
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Engine/Events/TouchDispatcher.h"
#include "Models/Match/BoardEvents.h"
#include "Tests/Views/Match/BoardTest.h"
#include "Views/Match/Tooltip.h"

namespace tavrun {
namespace {

using enum GameType;

class Touches : public BoardTest, public testing::WithParamInterface<GameType> {};

TEST_P(Touches, ATapOnAnOfferedTokenChoosesIt)
{
    // The test itself makes the tap, so the board must not choose a token for the player.
    board.playsForPeople = false;
    start(localMatch(GetParam(), GameMode::LOCAL, 2));
    const auto& presses = record(Events::EVENT_TOKEN_PRESSED);
    const std::vector<int> offered = rollUntilOffered();
    ASSERT_FALSE(offered.empty());
    const int seat = game().getCurrentIndex();
    tap(token(seat, offered[0]).getButton());
    ASSERT_EQ(presses.size(), 1U);
    EXPECT_EQ(presses[0]["IN"].asInt(), seat);
    EXPECT_EQ(presses[0]["TK"].asInt(), offered[0]);
}

/// Where a seat has yet to capture, a sign lies over the box before its home column, in front of the tokens.
TEST_F(BoardTest, TheSignOfABlockedHomeEntryTakesNoTouchWhileTokensAreOffered)
{
    board.playsForPeople = false;
    start(localMatch(LUDO, GameMode::LOCAL, 2, RoomType::KRAZZY_CLUB));
    engine::Node* sign = page().find("blockers/blocker0");
    ASSERT_NE(sign, nullptr);
    ASSERT_TRUE(runUntil([sign] { return sign->isShown(); }));
    // Presses where the sign stands and asks whether the touch reached it. The touch is cancelled,
    // not released, so that asking never counts as a tap.
    const auto signTakes = [&] {
        engine::touches().press(sign->worldPosition());
        const bool reached = engine::touches().reaches(*sign);
        engine::touches().cancel();
        return reached;
    };
    EXPECT_TRUE(signTakes()) << "it explains itself when tapped";
    ASSERT_FALSE(rollUntilOffered().empty());
    EXPECT_FALSE(signTakes()) << "a token on that box is tapped instead";
    // Withdraws the offer without a move, after which the sign must take touches again.
    publish(board::UnhighlightTokens{.seat = 0, .owner = 0});
    EXPECT_TRUE(signTakes());
}

INSTANTIATE_TEST_SUITE_P(Of, Touches, testing::Values(LUDO, PARCHEESI),
                         [](const auto& row) { return row.param == LUDO ? "Ludo" : "Parcheesi"; });

} // namespace
} // namespace tavrun
