#include "Core/Names/Events.h"
#include "Tests/Views/Match/BoardTest.h"
#include "Views/Match/Tooltip.h"

namespace tavrun {
namespace {

using enum GameType;

class Touches : public BoardTest, public testing::WithParamInterface<GameType> {};

TEST_P(Touches, ATapOnAnOfferedTokenChoosesIt)
{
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

INSTANTIATE_TEST_SUITE_P(Of, Touches, testing::Values(LUDO, PARCHEESI),
                         [](const auto& row) { return row.param == LUDO ? "Ludo" : "Parcheesi"; });

} // namespace
} // namespace tavrun
