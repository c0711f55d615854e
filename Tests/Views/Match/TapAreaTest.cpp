#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Engine/Widgets/Text.h"
#include "Models/Rules/BoardHelper.h"
#include "Tests/Views/Match/BoardTest.h"
#include "Views/Match/ParcheesiBoard.h"
#include "Views/Match/TapAreaLocator.h"

namespace tavrun {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr engine::Vec2 M{0.5f, 0.5f};
constexpr engine::Vec2 T{0.5f, 0.7f};
constexpr engine::Vec2 L{0.3f, 0.5f};
constexpr engine::Vec2 R{0.7f, 0.5f};

TEST(TapAreaLocator, ReachesAwayFromTheMovableTokensBeforeAndAfter)
{
    struct Case {
        int relativeBox;
        int next;
        int previous;
        engine::Vec2 anchor;
    };
    for (const Case& each : {
             Case{2, 0, 0, M},            // alone
             Case{2, 1, 0, R},            // box 3 after it
             Case{3, 0, 1, L},            // box 2 before it
             Case{4, 1, 0, {0.7f, 0.3f}}, // the corner into the bottom arm
             Case{13, 1, 1, M},           // a tip heeds single neighbours not at all
             Case{13, 2, 0, T},           // but a crowd
             Case{64, 0, 2, R},
             Case{75, 0, 1, L}, // the yard and the home columns count as one stretch
             Case{0, 1, 1, M},
             Case{80, 1, 1, M},
         }) {
        EXPECT_EQ(TapAreaLocator::getAnchorPoint(each.relativeBox, each.next, each.previous), each.anchor)
            << each.relativeBox << " " << each.next << " " << each.previous;
    }
}

class TapAreas : public BoardTest {
protected:
    void SetUp() override
    {
        board.playsForPeople = false;
        start(localMatch(GameType::PARCHEESI, GameMode::LOCAL, 4));
    }

    static ParcheesiBoard& parcheesi() { return dynamic_cast<ParcheesiBoard&>(page()); }
    static engine::Widget& selector(int token)
    {
        return *page()
                    .getBoxNode(1)
                    ->parent()
                    ->parent()
                    ->child("pieceSelectionAlt")
                    ->child<engine::Widget>("circle" + std::to_string(token + 1));
    }
    /// Puts the token on a box, as the match would have it, and lays the board out.
    static void place(int seat, int token, int box)
    {
        controller().getBoardHelper()->updatePiece(game().getPlayer(seat)->getPiece(token), box);
        publish(Events::EVENT_GAME_INIT, static_cast<int>(game().getState()));
    }
    static void offer(int seat, const DynamicValueIntKeyMap& movable)
    {
        publish(Events::EVENT_HIGHLIGHT_TOKENS, DynamicValueMap{{"IN", seat}, {"PI", seat}, {"MP", movable}});
    }

    const DynamicValueList& presses = record(Events::EVENT_TOKEN_PRESSED);
};

TEST_F(TapAreas, AnAreaBesideItsTokenChoosesThatToken)
{
    place(2, 1, 40);
    offer(2, {{1, DynamicValueIntKeyMap{{3, 1}}}});
    ASSERT_TRUE(selector(1).isShown());
    EXPECT_EQ(selector(1).anchor(), M);
    EXPECT_EQ(parcheesi().getSelectorSeat(), 2);

    // Beside the chip, where only the area reaches.
    const engine::Vec2 chip = onScreen(token(2, 1));
    tapAt({chip.x + 13, chip.y});
    ASSERT_EQ(presses.size(), 1U);
    EXPECT_EQ(presses[0]["IN"].asInt(), 2);
    EXPECT_EQ(presses[0]["TK"].asInt(), 1);

    publish(Events::EVENT_UNHIGHLIGHT_TOKENS, DynamicValueMap{{"IN", 2}, {"PI", 2}});
    EXPECT_FALSE(selector(1).isShown());
    EXPECT_EQ(parcheesi().getSelectorSeat(), kNoSeat);
    tapAt({chip.x + 13, chip.y});
    EXPECT_EQ(presses.size(), 1U);
}

TEST_F(TapAreas, TwoTokensOnABoxReachAwayFromEachOther)
{
    // Box 5 lies across the bottom arm, so its two tokens stand side by side along x.
    place(0, 0, 5);
    place(0, 1, 5);
    offer(0, {{0, DynamicValueIntKeyMap{{3, 1}}}, {1, DynamicValueIntKeyMap{{3, 1}}}});
    const bool firstIsRight = onScreen(token(0, 0)).x > onScreen(token(0, 1)).x;
    EXPECT_EQ(selector(0).anchor(), firstIsRight ? L : R);
    EXPECT_EQ(selector(1).anchor(), firstIsRight ? R : L);
    EXPECT_NE(onScreen(token(0, 0)), onScreen(token(0, 1)));
}

TEST_F(TapAreas, TokensThatShareABoxStandApartAcrossIt)
{
    // Box 10 lies across the bottom arm: three tokens at 0, -10 and +10 along x.
    for (const int index : {0, 1, 2}) {
        place(0, index, 10);
    }
    const engine::Vec2 centre = page().getBoxNode(10)->position();
    EXPECT_EQ(token(0, 0).position(), centre);
    EXPECT_EQ(token(0, 1).position(), (centre + engine::Vec2{-10, 0}));
    EXPECT_EQ(token(0, 2).position(), (centre + engine::Vec2{10, 0}));
    EXPECT_FLOAT_EQ(token(0, 1).scaleX(), PieceComponent::getMinScale());
}

TEST_F(BoardTest, ATokenKeepsItsPairsMarkAndShowsItsNumbers)
{
    start(localMatch(GameType::PARCHEESI, GameMode::LOCAL, 2));
    const auto& presses = record(Events::EVENT_TOKEN_PRESSED);
    PieceComponent& view = token(2, 3);
    const auto* counter = view.find<engine::Text>("moveCounter");
    view.toggleDoubledView(true);
    view.unHighLight();
    view.highLight(true, false);
    EXPECT_TRUE(counter->parent()->isVisible());
    EXPECT_EQ(counter->text(), "2");
    view.toggleDoubledView(false);
    view.highLight(true, false);
    EXPECT_FALSE(counter->parent()->isVisible());

    view.setOptions({{3, 1}, {8, 2}});
    view.highLight(true, true);
    EXPECT_EQ(counter->text(), "3,8");
    view.updateMoveCounter(20);
    EXPECT_EQ(counter->text(), "20");

    // Seat 0 chooses its partner's token: the tap names the token's own seat first.
    view.setPlayerIndex(0);
    tap(view.getButton());
    ASSERT_EQ(presses.size(), 1U);
    EXPECT_EQ(presses[0]["IN"].asInt(), 2);
    EXPECT_EQ(presses[0]["PI"].asInt(), 0);
    EXPECT_EQ(presses[0]["TK"].asInt(), 3);
    view.unHighLight();
    tap(view.getButton());
    EXPECT_EQ(presses.size(), 1U);
}

} // namespace
} // namespace tavrun
