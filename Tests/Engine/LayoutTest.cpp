/*
 * Each test writes layout text into a data folder, loads it through layouts:: and checks what
 * comes out: the node tree, the names bound, the problems logged or the timeline. Loaded files are
 * kept by name, so a test that wants a second text under the same name must call forget or reset
 * first. The fixture doubles as the reader for the class "Owner", whose nodes record the names
 * they are asked to bind. The timeline tests share one chest layout and compare poses with the
 * seconds that have run.
 */
#include "Engine/Layout/LayoutLoader.h"
#include "Engine/Layout/LayoutOwner.h"
#include "Engine/Scene/ParticleSystem.h"
#include "Engine/Scene/RadialProgress.h"
#include "Engine/Storage/Files.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/ListView.h"
#include "Engine/Widgets/RichText.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Support/Engine/EngineTest.h"
#include "Tests/Support/Engine/LogCapture.h"

#include <gmock/gmock.h>

namespace {

using namespace engine;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

struct Owner : Node, LayoutOwner {
    Widget::TouchHandler onLocateTouchCallback(std::string_view) override { return {}; }
    Widget::EventHandler onLocateEventCallback(std::string_view) override { return {}; }
    Widget::ClickHandler onLocateClickCallback(std::string_view name) override
    {
        // The name is copied into the handler because the handler runs at the tap, long after the
        // loader's text view may have ended.
        return [this, name = std::string(name)](Widget*) { heard.push_back(name); };
    }
    bool onLocateMemberCallback(std::string_view name, Node*) override
    {
        heard.emplace_back(name);
        return true;
    }

    // Bound names come in the order of loading; a click is added only when it happens, so it
    // follows them.
    std::vector<std::string> heard;
};

class LayoutTest : public support::EngineTest, layouts::Reader {
protected:
    LayoutTest()
    {
        files().setResourceRoot(dataFolder.path().string());
        // A layout's "class": "Owner" is looked up here as "OwnerReader". The factory hands out
        // the fixture itself, so this reader can be used only while the current test is alive.
        layouts::registerReader("OwnerReader", [this]() -> Reader* { return this; });
    }

    // Every text goes to the same file name. A second call in one test therefore gives the tree of
    // the first text again, unless the file was forgotten or everything was reset in between.
    Node* load(std::string_view text)
    {
        dataFolder.write("test.csb", text);
        return layouts::load("test.csb");
    }

    /// Puts the layout on stage with its timeline running.
    Ref<Timeline> animate(std::string_view text)
    {
        root = load(text);
        scene().addChild(root);
        Ref<Timeline> timeline = layouts::loadTimeline("test.csb");
        // The timeline finds its targets by name below the node it runs on, so another tree with
        // the same names can run it too.
        root->run(timeline);
        return timeline;
    }

    // The scene keeps this node alive, not the pointer. A test that takes it off the stage and
    // still needs it must hold a Ref.
    Node* root = nullptr;

private:
    Ref<Node> createNode() const override { return makeRef<Owner>(); }
};

TEST_F(LayoutTest, StylesNestedFilesAndParametersAddUp)
{
    // Styles in this file are found by name from any layout, without the layout naming the file.
    dataFolder.write("styles.csb", R"({
        "panel": {"type": "widget", "size": [100, 40], "opacity": 10, "with": {"caption": "default"},
                  "children": [{"name": "label", "literal": "$caption", "at": ["50%", "100%-5"]}]},
        "wide": {"style": "panel", "size": ["100%", 40], "with": {"caption": "wide"}}})");
    dataFolder.write("row.csb", R"({"name": "inner", "style": "panel"})");
    // The text holds a comment and trailing commas on purpose; the loader has to accept both.
    const Node* tree = load(R"({"type": "layer", "children": [ // a comment
        {"name": "a", "style": "wide", "opacity": 20, "children": [{"name": "extra"}]},
        {"name": "b", "layout": "row.csb", "with": {"caption": "own"}},
        {"name": "c", "with": {"caption": "above"}, "children": [{"style": "wide"}]},
    ]})");
    ASSERT_NE(tree, nullptr);
    // The style says 10 and the node says 20: a node's own key wins over its style.
    EXPECT_EQ(tree->child("a")->opacity(), 20);
    // The style's children are made first and the node's own are added after them, so "extra"
    // comes last.
    EXPECT_EQ(tree->child("a")->children().back()->name(), "extra");
    // The style "wide" makes the node as wide as the layer, 300, and 40 high. So "50%" gives 150
    // and "100%-5" gives 40 - 5 = 35.
    EXPECT_EQ(tree->find("a/label")->position(), (Vec2{150, 35}));
    // A parameter set further out wins. "wide" overrides the "default" of the style it builds on,
    // and below, the value given by the nodes "b" and "c" overrides what the styles inside them
    // set.
    EXPECT_EQ(tree->find<Text>("a/label")->text(), "wide");
    EXPECT_EQ(tree->find<Text>("b/label")->text(), "own");
    // The label lies two levels below "c", under an unnamed node, so each step of a path searches
    // at any depth.
    EXPECT_EQ(tree->find<Text>("c/label")->text(), "above");
}

TEST_F(LayoutTest, AFileIsReadOnceUntilItIsForgottenWhileTheFilesItNestsStay)
{
    dataFolder.write("row.csb", R"({"name": "inner"})");
    ASSERT_NE(load(R"({"name": "first", "children": [{"layout": "row.csb"}]})"), nullptr);
    dataFolder.write("row.csb", R"({"name": "changed"})");
    // The file on disk now says "second", but the name is already known and the kept text answers.
    EXPECT_EQ(load(R"({"name": "second", "children": [{"layout": "row.csb"}]})")->name(), "first");

    // Forgetting covers this one name only. The nested row.csb was rewritten too, yet it still
    // gives "inner" rather than "changed".
    layouts::forget("test.csb");
    const Node* tree = layouts::load("test.csb");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->name(), "second");
    EXPECT_NE(tree->find("inner"), nullptr) << "the nested file is kept as it was read";
}

TEST_F(LayoutTest, AViewAnswersForAllLaterNodesUntilItsFileEnds)
{
    dataFolder.write("part.csb", R"({"class": "Owner", "children": [{"bind": "inPart"}]})");
    // The outer node is the first view, so nobody hears its own "itself". Inside part.csb the
    // Owner there takes over, and when that file ends the outer one answers again, hence
    // "afterPart". An Owner written inline is announced to the outer view and then hears every
    // later node, even its sibling.
    auto* outer = dynamic_cast<Owner*>(load(R"({"class": "Owner", "bind": "itself", "children": [
        {"name": "part", "layout": "part.csb", "bind": "reference"},
        {"bind": "afterPart", "type": "button", "size": [10, 10], "onClick": "clicked"},
        {"class": "Owner", "bind": "inline"},
        {"bind": "sibling"}]})"));
    ASSERT_NE(outer, nullptr);
    scene().addChild(outer);
    // The click handler was found while loading but runs only now, which puts "clicked" after
    // "inline".
    tap(outer->find("afterPart"));
    EXPECT_THAT(outer->heard, ElementsAre("afterPart", "inline", "clicked"));
    EXPECT_THAT(outer->find<Owner>("part")->heard, ElementsAre("inPart"));
    EXPECT_THAT(outer->find<Owner>("inline")->heard, ElementsAre("sibling"));
}

TEST_F(LayoutTest, ABadLayoutGivesNullAndOneLineThatSaysWhere)
{
    // Pairs a broken text with a piece of the complaint. Among them are a hundred thousand open
    // brackets, which must end in an error and not in endless nesting, a style built on itself, a
    // layout that nests itself, and key times that run backwards from 1 to 0. Faults in animations
    // count as well, although only the nodes are loaded here.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", "missing"},
        {"{\n\"name\": }", "test.csb:2"},
        {std::string(100'000, '['), "test.csb:1"},
        {"[]", "must be an object"},
        {R"({"name": "top", "children": [{"name": "low", "colour": 1}]})", R"(top/low: there is no key "colour")"},
        {R"({"at": ["half", 0]})", R"("at")"},
        {R"({"percent": 50})", R"("percent")"},
        {R"({"frame": "nowhere.png"})", "nowhere.png"},
        {R"({"class": "Stranger"})", "Stranger"},
        {R"({"type": "particles", "emitter": {"sped": 1}})", "emitter"},
        {R"({"literal": "$unset"})", "$unset"},
        {R"({"styles": {"a": {"style": "a"}}, "style": "a"})", "circle"},
        {R"({"children": [{"layout": "test.csb"}]})", "too deeply"},
        {R"({"animations": {"go": {"ghost": {"x": 1}}}})", "ghost"},
        {R"({"animations": {"go": {".": {"x": [[1, 0], [0, 1]]}}}})", "bad key"},
    };
    for (const auto& [text, complaint] : cases) {
        // All cases share one file name, so without a reset the second case would get the first
        // one's result.
        layouts::reset();
        const support::LogCapture log;
        EXPECT_EQ(load(text), nullptr) << complaint;
        // ElementsAre with one matcher also demands that there is exactly one problem: one fault
        // may not set off a chain of messages.
        EXPECT_THAT(log.problems, ElementsAre(AllOf(HasSubstr("test.csb"), HasSubstr(complaint))));
    }
}

TEST_F(LayoutTest, AComplaintNamesTheSourceTheLineAndTheKey)
{
    dataFolder.write("styles.csb", "/* from Resources/layouts/styles.json */ {\n\"panel\": {\n\"sise\": 1}}");
    dataFolder.write("row.csb", "/* from Resources/layouts/shop/row.json */ {\n\"name\": \"row\",\n\"opacty\": 1}");
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"({"name": "top", "children": [
                {"name": "low",
                 "colour": 1}]})",
         R"(Resources/layouts/match/board.json:3: node top/low: there is no key "colour")"},
        {R"({"name": "top",
             "at": [0, "half"]})",
         R"(board.json:2: node top: "at" cannot be that)"},
        {R"({"type": "particles", "emitter": {"count": 9,
                                              "sped": 1}})",
         R"(board.json:2: node (unnamed): the emitter has no key "sped")"},
        {R"({"type": "particles", "emitter": {
                "speed": "fast"}})",
         R"(board.json:2: node (unnamed): in the emitter, "speed" cannot be "fast")"},
        {R"({"children": [{"style": "panel"}]})",
         R"(Resources/layouts/styles.json:3: node (unnamed)/(unnamed): there is no key "sise")"},
        {R"({"children": [{"layout": "row.csb"}]})",
         R"(Resources/layouts/shop/row.json:3: node (unnamed)/row: there is no key "opacty")"},
        {R"({"name": "top",

             "class": "Stranger"})",
         R"(board.json:3: node top: "class" cannot be "Stranger")"},
    };
    for (const auto& [text, complaint] : cases) {
        layouts::reset();
        const support::LogCapture log;
        EXPECT_EQ(load("/* from Resources/layouts/match/board.json */ " + text), nullptr) << complaint;
        EXPECT_THAT(log.problems, ElementsAre(HasSubstr(complaint)));
    }
}

// At rest the box is at x 5 and the lid is hidden. Each animation lasts one second, and "." stands
// for the node the timeline runs on.
constexpr std::string_view kChest = R"({
    "children": [{"name": "box", "at": [5, 0], "children": [{"name": "lid", "visible": false}]}],
    "animations": {
        "drop": {"box": {"x": [[0, 100], [1, 40]]}},
        "open": {"lid": {"visible": true, "rotation": [[0, 0], [1, 90]]}, ".": {"opacity": 128}}}})";

TEST_F(LayoutTest, AnimationsLieEndToEndAfterTheLayoutsOwnPose)
{
    const Ref<Timeline> timeline = animate(kChest);
    const Node* box = root->find("box");
    const Node* lid = root->find("lid");
    timeline->onEnd("drop", [&] { timeline->play("open"); });
    timeline->play("drop");
    // Playing takes the first pose at once, before any frame has run.
    EXPECT_EQ(box->position().x, 100);
    runFor(1.5f);
    EXPECT_EQ(box->position().x, 40);
    // "drop" ends after 1 second and its callback starts "open". The remaining 0.5 seconds turn
    // the lid half of the way to 90.
    EXPECT_NEAR(lid->rotation(), 45, 0.01);
    EXPECT_EQ(root->opacity(), 128);

    timeline->play("drop");
    // "drop" lies before "open" on the timeline, so going back to it also undoes what "open" did
    // to the lid.
    EXPECT_FALSE(lid->isVisible());
    // Rewinding returns to the layout's own pose and stops there. Had it set off the end of
    // "drop", the callback would have played "open" and shown the lid.
    timeline->rewind();
    runFor(2);
    EXPECT_EQ(box->position().x, 5);
    EXPECT_FALSE(lid->isVisible()) << "a seek fires no callback";
}

TEST_F(LayoutTest, ATimelineLoopsCanBeRunAgainAndOutlivesItsNode)
{
    const Ref<Timeline> timeline = animate(kChest);
    int rounds = 0;
    timeline->onEnd("drop", [&] { ++rounds; });
    timeline->play("drop", Playback::Loop);
    runFor(2.5f);
    root->stopAllActions();
    runFor(5);
    // Rounds end at 1 and 2 seconds. The stop at 2.5 holds, so the 5 seconds after it add none.
    EXPECT_EQ(rounds, 2);

    // Running it twice on the same node must not double its speed. It goes on from 2.5 to 3.5 and
    // passes one end; at double speed it would reach 4.5 and pass two.
    root->run(timeline);
    root->run(timeline);
    runFor(1);
    EXPECT_EQ(rounds, 3);

    const std::weak_ptr<Node*> alive = root->lifeline();
    root->removeFromParent();
    runFrames();
    // The test still holds the timeline, yet the node is gone: a timeline does not own the nodes
    // it moves. Playing it afterwards must simply find nothing to move.
    EXPECT_TRUE(alive.expired());
    timeline->play("open");
}

TEST_F(LayoutTest, OneTimelineRunsOnSeveralNodesAndMovesOnOnceAFrame)
{
    const Ref<Timeline> timeline = animate(kChest);
    dataFolder.write("strip.csb", R"({"children": [{"name": "box", "at": [7, 0], "children": [{"name": "lid"}]}]})");
    Node* strip = layouts::load("strip.csb");
    ASSERT_NE(strip, nullptr);
    scene().addChild(strip);
    strip->run(timeline);
    int ends = 0;
    timeline->onEnd("drop", [&] { ++ends; });
    timeline->play("drop", Playback::Loop);
    runFor(0.5f);
    // Half of the way from 100 to 40 is 70. If each of the two nodes moved the timeline on, it
    // would already be at the end.
    EXPECT_NEAR(root->find("box")->position().x, 70, 0.5);
    EXPECT_NEAR(strip->find("box")->position().x, 70, 0.5) << "the same pose, not twice as far";

    strip->stopAllActions();
    runFor(1.25f);
    EXPECT_EQ(ends, 1);
    // 1.75 seconds in all make one full round and 0.75 of the next: 100 - 0.75 * 60 = 55.
    EXPECT_NEAR(root->find("box")->position().x, 55, 1.5);
    EXPECT_NEAR(strip->find("box")->position().x, 70, 0.5) << "stopped there";

    strip->run(timeline);
    runFor(0.25f);
    // The total is now 2 seconds, just where a round ends and the next begins, so the nodes are
    // compared with each other and not with a number.
    EXPECT_NEAR(strip->find("box")->position().x, root->find("box")->position().x, 0.01);
    timeline->rewind();
    EXPECT_EQ(strip->find("box")->position().x, 7) << "each node's own layout";
    EXPECT_EQ(root->find("box")->position().x, 5);
}

TEST_F(LayoutTest, ATimelineOnANodeThatOutlivesItsPagePlaysAgainElsewhere)
{
    const Ref<Timeline> timeline = animate(kChest);
    Node* page = add();
    page->addChild(root);
    // Keeps the node alive between the two pages, when no parent holds it.
    const Ref<Node> hand = root;
    timeline->play("drop", Playback::Loop);
    runFor(0.5f);
    hand->removeFromParent(Cleanup::Keep);
    page->removeFromParent();
    runFor(0.25f);
    // Keep pauses the timeline instead of stopping it, so the 0.25 seconds off stage leave the box
    // at 70.
    EXPECT_NEAR(hand->find("box")->position().x, 70, 0.5) << "paused while off stage";

    add()->addChild(hand);
    timeline->play("drop", Playback::Loop);
    runFor(0.5f);
    // Playing starts again from the beginning: 0.5 seconds give 70, where going on from the old
    // place would have finished the round.
    EXPECT_NEAR(hand->find("box")->position().x, 70, 0.5);
}

TEST_F(LayoutTest, TheBoardsWidgetsComeFromLayouts)
{
    const Node* tree = load(R"({"type": "layer", "children": [
        {"name": "ring", "type": "radialProgress", "percent": 40, "reversed": true},
        {"name": "list", "type": "scrollView", "size": [100, 50], "innerSize": [100, 400], "scrollBar": false,
         "bounce": false, "children": [{"name": "row"}]},
        {"name": "rooms", "type": "listView", "size": [100, 50], "direction": "horizontal", "margin": 10,
         "magnetic": true, "children": [{"name": "room1", "size": [40, 40]}, {"name": "room2", "size": [40, 40]}]},
        {"name": "chat", "type": "editBox", "size": [100, 20], "maxLength": 100,
         "placeholder": "Say something", "placeholderColor": "#808080", "fontSize": 12, "textColor": "#000000"},
        {"name": "rules", "type": "richText", "size": [180, 0], "fontSize": 10, "markup": "<b>Six</b> to start"},
        {"name": "fireworks", "type": "particles", "emitter": {"preset": "snow", "count": 20, "endColor": "#00FF00"}},
    ]})");
    ASSERT_NE(tree, nullptr);
    const auto* ring = tree->child<RadialProgress>("ring");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->percent(), 40);
    EXPECT_TRUE(ring->isReversed());
    const auto* list = tree->child<ScrollView>("list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->container().child("row")->parent(), &list->container()) << "what scrolls is in the container";
    EXPECT_EQ(list->innerSize(), (Size{100, 400}));
    EXPECT_FALSE(list->isScrollBarEnabled());
    const auto* rooms = tree->child<ListView>("rooms");
    ASSERT_NE(rooms, nullptr);
    ASSERT_EQ(rooms->items().size(), 2U);
    // The first item is 40 wide and the margin is 10, so the second starts at 50.
    EXPECT_EQ(rooms->itemBox(1).origin.x, 50);
    EXPECT_TRUE(rooms->isMagneticToCenter());
    EXPECT_NE(tree->child<EditBox>("chat"), nullptr);
    EXPECT_EQ(tree->child<RichText>("rules")->markup(), "<b>Six</b> to start");
    const auto* fireworks = tree->child<ParticleSystem>("fireworks");
    ASSERT_NE(fireworks, nullptr);
    EXPECT_EQ(fireworks->settings().count, 20);
    EXPECT_EQ(fireworks->settings().duration, ParticleSettings::snow().duration) << "the rest is the preset's";
    EXPECT_EQ(fireworks->settings().endColor, (Color{0, 255, 0}));

    // Known keys with values they cannot take: an unknown preset, an unknown direction and a
    // number in place of a truth value.
    for (const std::string_view bad :
         {R"({"type": "particles", "emitter": {"preset": "rain"}})", R"({"type": "scrollView", "direction": "up"})",
          R"({"type": "radialProgress", "reversed": 1})"}) {
        layouts::reset();
        const support::LogCapture log;
        EXPECT_EQ(load(bad), nullptr) << bad;
    }
}

} // namespace
