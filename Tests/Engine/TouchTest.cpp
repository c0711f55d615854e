/*
 * Sends presses, drags and taps through the dispatcher and checks who hears them. Most tests put a
 * 40 by 40 widget on one spot, arrange something over, around or below it, and compare the marks
 * left by the handlers. The later ones check what handlers may do to their own widget, and what
 * check boxes and text fields report.
 */
#include "Engine/Events/TouchDispatcher.h"
#include "Engine/Scene/ClippingNode.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/CheckBox.h"
#include "Engine/Widgets/TextField.h"
#include "Tests/Support/Engine/EngineTest.h"

#include <gmock/gmock.h>

namespace {

using namespace engine;
using enum TouchPhase;
using testing::ElementsAre;

class TouchTest : public support::EngineTest {
protected:
    // Widgets are centred here and cover 80 to 120 on both axes, so 19 beside the spot is a hit
    // and 21 is a miss.
    static constexpr Vec2 kSpot{100, 100};

    template <typename T = Button>
    static T* widgetAtSpot(Node& parent = scene())
    {
        T* widget = create<T>();
        widget->setSize({40, 40});
        widget->setPosition(kSpot);
        parent.addChild(widget);
        return widget;
    }

    // With claims the listener takes part in the order from front to back and can swallow. Without
    // it, it merely listens, after those that claim.
    void listen(Node& node, char mark, bool claims, bool swallows = false)
    {
        TouchListener listener{.swallows = swallows, .ended = [this, mark](const Touch&) { marks += mark; }};
        if (claims) {
            listener.claims = [](const Touch&) { return true; };
        }
        node.addTouchListener(listener);
    }

    std::string marks;
};

TEST_F(TouchTest, GoesFromFrontToBackUntilSwallowed)
{
    listen(*add(), 'b', true);
    listen(*add(), 'w', false);
    listen(*add(), 'f', true);
    listen(stage().overlay(), 'o', true);
    tapAt(kSpot);
    // The overlay comes before the scene, then the claiming nodes from the last added to the
    // first. "w" was added in front of "b" but does not claim, so it is last.
    EXPECT_EQ(marks, "ofbw");

    listen(*add(), 's', true, true);
    tapAt(kSpot);
    // The new node lies in front of "f" and swallows, so only "o" and "s" are added to the marks.
    EXPECT_EQ(marks, "ofbwos");
}

TEST_F(TouchTest, OnlyAWidgetThatCanBeUsedSwallows)
{
    listen(scene(), 'x', false);
    const auto clipAway = [](Widget& parent, Widget& button) {
        auto* clip = create<ClippingNode>();
        // The clip ends short of x 100. The part of the button under the finger is cut away and
        // cannot be touched.
        clip->setSize({90, 200});
        parent.addChild(clip);
        clip->addChild(&button);
    };
    const std::vector<std::pair<std::function<void(Widget&, Widget&)>, std::string>> cases{
        {[](Widget&, Widget&) {}, ""},
        {[](Widget&, Widget& button) { button.setScale(-1); }, ""},
        {[](Widget&, Widget& button) { button.setEnabled(false); }, "x"},
        {[](Widget& parent, Widget&) { parent.setEnabled(false); }, "x"},
        {[](Widget& parent, Widget&) { parent.setVisible(false); }, "x"},
        {clipAway, "x"},
    };
    for (const auto& [arrange, expected] : cases) {
        auto* parent = add<Widget>();
        arrange(*parent, *widgetAtSpot(*parent));
        tapAt(kSpot);
        // The exchange reads the marks and empties them for the next case.
        EXPECT_EQ(std::exchange(marks, ""), expected);
        parent->removeFromParent();
    }
}

TEST_F(TouchTest, AButtonThatCannotBeUsedLeavesTheTouchToTheOneBelow)
{
    const std::vector<std::function<void(Button&)>> unusable{
        [](Button& top) { top.setEnabled(false); },
        [](Button& top) { top.setVisible(false); },
    };
    for (const auto& spoil : unusable) {
        Button* below = widgetAtSpot();
        Button* top = widgetAtSpot();
        below->setClickHandler([this](Widget*) { marks += 'b'; });
        top->setClickHandler([this](Widget*) { marks += 't'; });
        spoil(*top);
        tapAt(kSpot);
        EXPECT_EQ(std::exchange(marks, ""), "b");
        below->removeFromParent();
        top->removeFromParent();
    }
}

TEST_F(TouchTest, KnowsWhatATouchWouldReachWithoutTellingAnyone)
{
    const std::vector<std::tuple<std::string, std::function<void(Button&)>, Vec2, bool>> cases{
        {"alone", [](Button&) {}, kSpot, true},
        {"beside the point", [](Button&) {}, kSpot + Vec2{21, 0}, false},
        {"disabled", [](Button& button) { button.setEnabled(false); }, kSpot, false},
        {"under a button", [](Button&) { widgetAtSpot(); }, kSpot, false},
        {"under a button that lets touches through", [](Button&) { widgetAtSpot()->setSwallowsTouches(false); }, kSpot,
         true},
        {"under a button beside the point",
         [](Button&) {
             // The other button covers 110 to 150 here. The point asked about is at 85, on the
             // tested button only.
             widgetAtSpot()->setPosition(kSpot + Vec2{30, 0});
         },
         kSpot + Vec2{-15, 0}, true},
        {"under a layer that takes every touch", [this](Button&) { listen(stage().overlay(), 'o', true, true); }, kSpot,
         false},
    };
    for (const auto& [what, arrange, point, expected] : cases) {
        SCOPED_TRACE(what);
        auto* parent = add();
        Button* button = widgetAtSpot(*parent);
        button->setTouchHandler([this](Widget*, TouchPhase) { marks += 'b'; });
        arrange(*button);
        EXPECT_EQ(touches().wouldReach(*button, point), expected);
        // Asking must call no handler, not even the touch handler of the button in question.
        EXPECT_EQ(marks, "");
        scene().removeAllChildren();
        // The overlay is not part of the scene, so its listener has to be taken off separately or
        // it would swallow in the next case.
        stage().overlay().removeTouchListeners();
    }

    // Asked during a drag, the question leaves the finger where it was.
    Button* button = widgetAtSpot();
    button->setClickHandler([this](Widget*) { marks += 'c'; });
    touches().press(kSpot);
    // If asking about (0, 0) moved the finger there, the release below would cancel the press
    // instead of clicking.
    EXPECT_FALSE(touches().wouldReach(*button, {0, 0}));
    EXPECT_TRUE(touches().reaches(*button));
    touches().release();
    EXPECT_EQ(marks, "c");
}

TEST_F(TouchTest, APressIsCancelledOutsideOrOffStage)
{
    std::vector<TouchPhase> phases;
    Button* button = widgetAtSpot();
    button->setTouchHandler([&](Widget*, TouchPhase phase) {
        // Moves are left out because their number depends on how a drag is split into steps.
        if (phase != Moved) {
            phases.push_back(phase);
        }
    });
    button->setClickHandler([](Widget*) { FAIL(); });

    touches().press(kSpot);
    touches().moveTo({200, 100});
    touches().release();
    touches().press(kSpot);
    // The press ends when the button leaves the stage, not when the finger lifts: the later
    // release adds no further phase.
    button->removeFromParent();
    runFrames();
    touches().release();
    EXPECT_THAT(phases, ElementsAre(Began, Cancelled, Began, Cancelled));
}

TEST_F(TouchTest, AButtonThatShrinksUnderTheFingerStillClicksAndMayRemoveItself)
{
    Button* button = widgetAtSpot();
    const std::weak_ptr<Node*> alive = button->lifeline();
    // The first touch shrinks the button to 90 to 110 while the finger is at 119. Whether it is a
    // click is judged without that change, or the tap would be cancelled.
    button->setTouchHandler([](Widget* sender, TouchPhase) { sender->setScale(0.5f); });
    button->setClickHandler([this](Widget* sender) {
        // Replaces the handler that is running and then removes its widget. The line after still
        // uses the captured this, so the handler must live until it returns.
        sender->setClickHandler({});
        sender->removeFromParent();
        marks += 'c';
    });
    tapAt(kSpot + Vec2{19, 0});
    runFrames();
    EXPECT_EQ(marks, "c");
    EXPECT_TRUE(alive.expired());
}

TEST_F(TouchTest, AFastDragSkipsNothing)
{
    Vec2 last;
    const auto follow = [&](const Touch& touch) {
        // A drag of length 500 must arrive in steps shorter than 10, which means more than fifty
        // moves, so nothing along the way is jumped over.
        EXPECT_LT((touch.location - last).length(), 10);
        last = touch.location;
    };
    scene().addTouchListener({.moved = follow});
    touches().press({0, 0});
    touches().moveTo({300, 400});
    touches().release();
    EXPECT_EQ(last, (Vec2{300, 400}));
}

TEST_F(TouchTest, ACheckBoxTellsOfTapsOnly)
{
    auto* box = widgetAtSpot<CheckBox>();
    box->setChangeHandler(
        [this](CheckBox*, CheckBox::Event event) { marks += event == CheckBox::Event::Selected ? '+' : '-'; });
    // A change made by code is not reported. The box starts out selected, so the first tap gives
    // "-" and the second "+".
    box->setSelected(true);
    tap(box);
    tap(box);
    EXPECT_EQ(marks, "-+");
}

TEST_F(TouchTest, ATextFieldHasTheKeyboardUntilATapElsewhereAndEditsWholeCharacters)
{
    using enum TextField::Event;
    std::vector<TextField::Event> heard;
    auto* field = widgetAtSpot<TextField>();
    field->setMaxLength(3);
    field->setChangeHandler([&](TextField*, TextField::Event event) { heard.push_back(event); });
    field->setText("a");

    tap(field);
    // A second tap on the field that already has the keyboard reports nothing new.
    tap(field);
    // The limit of 3 counts characters, not bytes: with "a" in place there is room for two more
    // and the "x" is dropped. The whole insertion is one event.
    TextField::focused()->insert("éहx");
    EXPECT_EQ(field->text(), "aéह");
    // Takes away the whole last character, which is three bytes long in UTF-8.
    TextField::focused()->deleteBackward();
    EXPECT_EQ(field->text(), "aé");
    tapAt({0, 0});
    EXPECT_THAT(heard, ElementsAre(KeyboardAttached, TextInserted, TextDeleted, KeyboardDetached));
}

} // namespace
