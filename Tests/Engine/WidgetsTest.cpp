/*
 * Drives the widgets as a player would, through simulated touches and stepped frames, and checks
 * positions, texts and callbacks. A test puts its widget into the scene, sends touches with drag,
 * tap or tapAt, then lets runFrames or runFor advance the engine. Springing, gliding and snapping
 * take time, so a check before runFor sees the state at the release and one after it the state at
 * rest. Container positions are offsets of zero or less within the range: 0 shows the bottom or
 * left end of the content.
 */
#include "Engine/Events/TouchDispatcher.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/ListView.h"
#include "Engine/Widgets/RichText.h"
#include "Tests/Support/Engine/EngineTest.h"

#include <gmock/gmock.h>

namespace {

using namespace engine;
using testing::ElementsAre;
class WidgetsTest : public support::EngineTest {
protected:
    static ScrollView* addTallView();
    /// A drag that takes that many frames.
    static void drag(Vec2 from, Vec2 to, int frames);
};

/// A view of 100 x 100 at the bottom left corner, over a container four times as high.
ScrollView* WidgetsTest::addTallView()
{
    auto* view = create<ScrollView>();
    view->setAnchor({});
    view->setSize({100, 100});
    view->setInnerSize({100, 400});
    // The offset of the container runs from 100 - 400 = -300, where the top shows, to 0, where the
    // bottom shows.
    view->jumpToTop();
    scene().addChild(view);
    return view;
}

// Spreads the way evenly over the frames, so the frame count sets the speed: 60 units in 60 frames
// are one a frame, 80 in 3 about 27. With fewer than one frame the finger would not move at all.
void WidgetsTest::drag(Vec2 from, Vec2 to, int frames)
{
    touches().press(from);
    for (int frame = 1; frame <= frames; ++frame) {
        // Counting from 1 makes the last step land exactly on the end point; without the casts the
        // division would give 0 until then.
        touches().moveTo(mix(from, to, static_cast<float>(frame) / static_cast<float>(frames)));
        runFrames();
    }
    touches().release();
}

TEST_F(WidgetsTest, AScrollViewFollowsTheFingerWithinItsRangeAndSpringsBack)
{
    ScrollView* view = addTallView();
    const Node& container = view->container();
    EXPECT_EQ(container.position().y, -300) << "the top shows";

    drag({50, 20}, {50, 80}, 60);
    runFor(1);
    EXPECT_NEAR(container.position().y, -240, 1) << "a slow drag stops where it was let go";

    // From -240 the drag of -80 would lead to -320. The 20 beyond the range count half, hence
    // -310.
    drag({50, 90}, {50, 10}, 80);
    EXPECT_NEAR(container.position().y, -310, 1) << "beyond the top it stretches";
    runFor(1);
    EXPECT_EQ(container.position().y, -300) << "and springs back";

    view->setBounceEnabled(false);
    drag({50, 80}, {50, 20}, 60);
    EXPECT_EQ(container.position().y, -300);

    // The finger alone brings the container to -300 + 80 = -220, so what lies above that comes
    // from the glide after the release.
    drag({50, 10}, {50, 90}, 3);
    EXPECT_GT(view->dragVelocity().y, 100);
    runFor(1);
    EXPECT_GT(container.position().y, -220 + 1) << "a quick one glides on";
    EXPECT_LE(container.position().y, 0);
    EXPECT_EQ(container.position().x, 0) << "a vertical view moves only up and down";
}

TEST_F(WidgetsTest, AButtonThatLetsTouchesThroughLeavesTheScrollingToItsView)
{
    ScrollView* view = addTallView();
    auto* button = create<Button>();
    button->setSize({100, 400});
    button->setPosition({50, 200});
    button->setSwallowsTouches(false);
    int clicks = 0;
    button->setClickHandler([&](Widget*) { ++clicks; });
    view->container().addChild(button);

    // The button is a child of the container and moves along with it, so the press and the release
    // both fall on it: one click from the drag, one from the tap.
    drag({50, 20}, {50, 80}, 60);
    EXPECT_NEAR(view->container().position().y, -240, 1);
    tapAt({50, 50});
    EXPECT_EQ(clicks, 2) << "a drag that ends on the button clicks too; the game tells them apart";
}

TEST_F(WidgetsTest, AListViewLaysOutItsItemsAndSnapsTheMiddleOne)
{
    auto* list = create<ListView>();
    list->setAnchor({});
    list->setSize({100, 60});
    list->setDirection(ScrollView::Direction::Horizontal);
    list->setItemsMargin(10);
    list->setMagneticToCenter(true);
    scene().addChild(list);
    for (int index = 0; index < 6; ++index) {
        auto* room = create<Widget>();
        room->setSize({40, 40});
        list->pushBackItem(room);
    }
    // Six items of 40 and five margins of 10 make 290.
    EXPECT_EQ(list->innerSize(), (Size{290, 60}));
    // Two steps of 40 + 10 lead to x = 100, and (60 - 40) / 2 = 10 centres the item across the
    // list.
    EXPECT_EQ(list->itemBox(2), (Rect{{100, 10}, {40, 40}}));
    // The middle of the view is at 50: item 1 with its centre at 70 is nearer than item 0 with its
    // centre at 20.
    EXPECT_EQ(list->centerItemIndex(), 1);

    list->scrollToItem(3);
    runFor(1);
    // Item 3 has its centre at 3 * 50 + 20 = 170, and 50 - 170 = -120 brings it to the middle.
    EXPECT_EQ(list->container().position().x, -120);
    EXPECT_EQ(list->centerItemIndex(), 3);

    // At -140 the middle of the view lies over 190, which is 20 from item 3 and 30 from item 4.
    drag({50, 30}, {30, 30}, 20);
    runFor(1);
    EXPECT_EQ(list->container().position().x, -120) << "a short drag snaps back";
    // At -150 it lies over 200, now 30 from item 3 and 20 from item 4, so the next item wins.
    drag({50, 30}, {20, 30}, 30);
    runFor(1);
    EXPECT_EQ(list->centerItemIndex(), 4);
    EXPECT_EQ(list->container().position().x, -170);
    // Centring item 5 would take 50 - 270 = -220, but the range ends at 100 - 290 = -190. With 0
    // as the second argument the move is complete before another frame runs.
    list->scrollToItem(5, 0);
    EXPECT_EQ(list->container().position().x, -190) << "the last one stops at the end of the range";

    list->removeAllItems();
    EXPECT_EQ(list->centerItemIndex(), -1);
    EXPECT_TRUE(list->container().children().empty());
}

// Puts the callbacks as words into one list, so that a test can check their order as well as their
// content.
struct Heard final : EditBoxDelegate {
    void editBoxEditingDidBegin(EditBox*) override { calls.emplace_back("begin"); }
    void editBoxEditingDidEndWithAction(EditBox*, EndAction action) override
    {
        calls.emplace_back(action == EndAction::Return ? "end by return" : "end by tap");
    }
    void editBoxTextChanged(EditBox*, const std::string& text) override { calls.push_back("text " + text); }
    void editBoxReturn(EditBox* box) override { calls.push_back("return " + box->text()); }

    std::vector<std::string> calls;
};

TEST_F(WidgetsTest, AnEditBoxTellsItsDelegateHowTheEditingWent)
{
    Heard heard;
    auto* box = add<EditBox>();
    box->setSize({100, 20});
    box->setPosition({100, 100});
    box->setMaxLength(3);
    box->setDelegate(&heard);
    // Text set by code is not reported: the expected calls start with the "begin" of the first
    // tap.
    box->setText("se");

    tap(box);
    // The limit of 3 leaves room for one character, so "t!" becomes "t" and the delegate hears
    // "set". The result of focused() is dereferenced, so the tap must have given the box the focus
    // first.
    TextField::focused()->insert("t!");
    TextField::focused()->submit();
    tap(box);
    box->deleteBackward();
    tapAt({10, 400});
    EXPECT_THAT(heard.calls,
                ElementsAre("begin", "text set", "return set", "end by return", "begin", "text se", "end by tap"));
}

TEST_F(WidgetsTest, WhatIsPastedIsCutToTheFieldsLengthInCharacters)
{
    auto* box = add<EditBox>();
    box->setMaxLength(4);
    box->setText("a");
    // In UTF-8 é takes two bytes and € three, so the four characters kept are seven bytes; a limit
    // counted in bytes would cut inside the €.
    box->insert("é€" + std::string(100'000, 'x'));
    EXPECT_EQ(box->text(), "aé€x");
    box->insert("y");
    EXPECT_EQ(box->text(), "aé€x") << "a full field takes nothing";
}

TEST_F(WidgetsTest, RichTextBreaksWhereAskedAndWhereTheWidthEnds)
{
    auto* rules = add<RichText>();
    rules->setStyle({.size = 10});
    rules->setMarkup("one two three");
    // One line at size 10 is the yardstick for the checks below, which keeps them free of the
    // font's real measures.
    const Size oneLine = rules->contentSize();
    EXPECT_GT(oneLine.width, 0);

    // An empty line counts in full, so the second case has four lines. A tag that is not closed
    // shows as text instead of vanishing.
    const std::vector<std::pair<std::string, std::function<void(Size)>>> cases{
        {"one<br/>two", [&](Size size) { EXPECT_NEAR(size.height, 2 * oneLine.height, 1); }},
        {"one\ntwo\n\nthree", [&](Size size) { EXPECT_NEAR(size.height, 4 * oneLine.height, 1); }},
        {"one <font size=\"20\" color=\"#FF0000\">two</font>",
         [&](Size size) { EXPECT_GT(size.height, 1.5f * oneLine.height); }},
        {"one <b>two", [&](Size size) { EXPECT_GT(size.width, oneLine.width / 2) << "shown as it stands"; }},
    };
    for (const auto& [markup, check] : cases) {
        rules->setMarkup(markup);
        check(rules->contentSize());
    }

    rules->setMarkup("one two three");
    // Seven tenths of the width cannot hold the three words, so they wrap into two lines; the
    // height of 0 does not cap the content.
    rules->setSize({oneLine.width * 0.7f, 0});
    EXPECT_NEAR(rules->contentSize().height, 2 * oneLine.height, 1);
    EXPECT_LE(rules->contentSize().width, oneLine.width * 0.7f);
}

} // namespace
