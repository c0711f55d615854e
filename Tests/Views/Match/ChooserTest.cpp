/*
 * Publishes token offers by hand in a four-player Ludo match on this device and watches the number
 * chooser on the real page answer them. An offer goes out as an event, the page's tooltip opens on
 * the token, and a tap comes back as an event that the fixture has recorded. The driver makes no
 * moves for the people here, so answering is left to the test. The last test does without the
 * fixture and lets the driver finish a match on a page that has no chooser.
 */
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Views/Match/BoardTest.h"
#include "Views/Match/Tooltip.h"

namespace tavrun {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Chooser : public BoardTest {
protected:
    void SetUp() override
    {
        // Must be off before the match starts, or the driver could act on the seat's behalf before
        // the test does.
        board.playsForPeople = false;
        start(localMatch(GameType::LUDO, GameMode::LOCAL, 4));
    }

    static Tooltip& chooser() { return *page().getTooltip(); }
    static engine::Node& box(int number) { return *chooser().child("box" + std::to_string(number)); }
    static engine::Widget& button(int number) { return *box(number).child<engine::Widget>("btn"); }

    /// Offers seat 0's token with these numbers, as the room controller does.
    static void offer(int token, const DynamicValueIntKeyMap& options)
    {
        publish(Events::EVENT_SELECT_TOKEN, DynamicValueMap{{"IN", 0}, {"PI", 0}, {"TK", token}, {"OP", options}});
    }

    // Recording begins while the fixture is constructed, before SetUp() starts the match. These
    // refer to lists that grow with later events, so a test can read them after its taps without
    // fetching them again.
    const DynamicValueList& choices = record(Events::EVENT_TOOLTIP_SELECTED);
    const DynamicValueList& dismissals = record(Events::EVENT_HIDE_TOOL_TIP);
    const DynamicValueList& presses = record(Events::EVENT_TOKEN_PRESSED);
};

TEST_F(Chooser, ShowsOneNumberPerOptionAndPlaysTheOneTapped)
{
    offer(1, {{3, 1}, {4, 1}});
    ASSERT_TRUE(chooser().isShown());
    // Two boxes stand 35 units apart, centred on the chooser: -17.5 and +17.5.
    EXPECT_FLOAT_EQ(box(1).position().x, -17.5f);
    EXPECT_FLOAT_EQ(box(2).position().x, 17.5f);
    EXPECT_FALSE(box(3).isVisible());
    EXPECT_EQ(box(2).find<engine::Text>("number")->text(), "4");

    tap(&button(2));
    EXPECT_THAT(choices, ElementsAre(DynamicValue(DynamicValueMap{{"IN", 0}, {"PI", 0}, {"TK", 1}, {"NM", 4}})));
    EXPECT_FALSE(chooser().isShown());
}

TEST_F(Chooser, ATapBesideItClosesItAndReachesNoTokenBelow)
{
    // Token 2 is on offer too, but the chooser lies over the whole screen.
    publish(Events::EVENT_HIGHLIGHT_TOKENS,
            DynamicValueMap{{"IN", 0}, {"PI", 0}, {"MP", DynamicValueIntKeyMap{{2, DynamicValueIntKeyMap{{6, 1}}}}}});
    offer(1, {{2, 1}, {6, 1}});
    tap(token(0, 2).getButton());
    EXPECT_THAT(presses, IsEmpty());
    EXPECT_THAT(dismissals, ElementsAre(DynamicValue(DynamicValueMap{{"IN", 0}, {"PI", 0}, {"TK", 1}})));
    EXPECT_THAT(choices, IsEmpty());
    EXPECT_FALSE(chooser().isShown());
}

TEST_F(Chooser, StaysOnScreenAndStillPointsAtItsToken)
{
    const engine::Node& pointer = *chooser().find("pointer");
    struct Case {
        float worldX;
        DynamicValueIntKeyMap options;
        float pointerX;
    };
    // The pointer takes up whatever the chooser was shifted by. With the token at 290 the
    // two-number chooser stands at 290 - 29.5 = 260.5, at 10 the single one stands at 10 + 12 =
    // 22, and at 150 it is not shifted.
    for (const Case& edge : {Case{290, {{3, 1}, {5, 1}}, 29.5f}, Case{10, {{6, 1}}, -12}, Case{150, {{6, 1}}, 0}}) {
        // The chooser stands on its token; put the token where the case needs it.
        PieceComponent& view = token(0, 1);
        view.setPosition(view.parent()->toLocal({edge.worldX, 200}));
        offer(1, edge.options);
        EXPECT_NEAR(pointer.position().x, edge.pointerX, 0.01) << edge.worldX;
        EXPECT_NEAR(chooser().parent()->toWorld(chooser().position()).x, edge.worldX - edge.pointerX, 0.01);
    }
}

TEST_F(BoardTest, AChooserThatCouldNotBeBuiltLeavesTheBoardPlayable)
{
    // The broken layout has to be in place before start() brings up the page, which would
    // otherwise get a working chooser.
    overrideResource("tooltip.csb", R"({ "class": "Tooltip", "oops": 1 })");
    start(localMatch(GameType::LUDO, GameMode::LOCAL, 2));
    ASSERT_EQ(page().getTooltip(), nullptr);
    publish(Events::EVENT_SELECT_TOKEN,
            DynamicValueMap{{"IN", 0}, {"PI", 0}, {"TK", 1}, {"OP", DynamicValueIntKeyMap{{3, 1}, {4, 1}}}});
    publish(Events::EVENT_EXTRA_DICE_ROLL, 0);
    publish(Events::EVENT_UNHIGHLIGHT_TOKENS, DynamicValueMap{{"IN", 0}, {"PI", 0}});
    // playsForPeople is left alone in this test, so the driver plays both friends through to the
    // end.
    EXPECT_TRUE(runUntil([] { return game().getState() == GameState::OVER; }, 7200));
}

} // namespace
} // namespace tavrun
