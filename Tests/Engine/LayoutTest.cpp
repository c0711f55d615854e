#include "Engine/Layout/LayoutLoader.h"
#include "Engine/Layout/LayoutOwner.h"
#include "Engine/Storage/Files.h"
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
        return [this, name = std::string(name)](Widget*) { heard.push_back(name); };
    }
    bool onLocateMemberCallback(std::string_view name, Node*) override
    {
        heard.emplace_back(name);
        return true;
    }

    std::vector<std::string> heard;
};

class LayoutTest : public support::EngineTest, layouts::Reader {
protected:
    LayoutTest()
    {
        files().setResourceRoot(dataFolder.path().string());
        layouts::registerReader("OwnerReader", [this]() -> Reader* { return this; });
    }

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
        root->run(timeline);
        return timeline;
    }

    Node* root = nullptr;

private:
    Ref<Node> createNode() const override { return makeRef<Owner>(); }
};

TEST_F(LayoutTest, StylesNestedFilesAndParametersAddUp)
{
    dataFolder.write("styles.csb", R"({
        "panel": {"type": "widget", "size": [100, 40], "opacity": 10, "with": {"caption": "default"},
                  "children": [{"name": "label", "literal": "$caption", "at": ["50%", "100%-5"]}]},
        "wide": {"style": "panel", "size": ["100%", 40], "with": {"caption": "wide"}}})");
    dataFolder.write("row.csb", R"({"name": "inner", "style": "panel"})");
    const Node* tree = load(R"({"type": "layer", "children": [ // a comment
        {"name": "a", "style": "wide", "opacity": 20, "children": [{"name": "extra"}]},
        {"name": "b", "layout": "row.csb", "with": {"caption": "own"}},
        {"name": "c", "with": {"caption": "above"}, "children": [{"style": "wide"}]},
    ]})");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->child("a")->opacity(), 20);
    EXPECT_EQ(tree->child("a")->children().back()->name(), "extra");
    EXPECT_EQ(tree->find("a/label")->position(), (Vec2{150, 35}));
    EXPECT_EQ(tree->find<Text>("a/label")->text(), "wide");
    EXPECT_EQ(tree->find<Text>("b/label")->text(), "own");
    EXPECT_EQ(tree->find<Text>("c/label")->text(), "above");
}

TEST_F(LayoutTest, AViewAnswersForAllLaterNodesUntilItsFileEnds)
{
    dataFolder.write("part.csb", R"({"class": "Owner", "children": [{"bind": "inPart"}]})");
    auto* outer = dynamic_cast<Owner*>(load(R"({"class": "Owner", "bind": "itself", "children": [
        {"name": "part", "layout": "part.csb", "bind": "reference"},
        {"bind": "afterPart", "type": "button", "size": [10, 10], "onClick": "clicked"},
        {"class": "Owner", "bind": "inline"},
        {"bind": "sibling"}]})"));
    ASSERT_NE(outer, nullptr);
    scene().addChild(outer);
    tap(outer->find("afterPart"));
    EXPECT_THAT(outer->heard, ElementsAre("afterPart", "inline", "clicked"));
    EXPECT_THAT(outer->find<Owner>("part")->heard, ElementsAre("inPart"));
    EXPECT_THAT(outer->find<Owner>("inline")->heard, ElementsAre("sibling"));
}

TEST_F(LayoutTest, ABadLayoutGivesNullAndOneLineThatSaysWhere)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", "missing"},
        {"{\n\"name\": }", "line 2"},
        {std::string(100'000, '['), "line 1"},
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
        layouts::reset();
        const support::LogCapture log;
        EXPECT_EQ(load(text), nullptr) << complaint;
        EXPECT_THAT(log.problems, ElementsAre(AllOf(HasSubstr("test.csb"), HasSubstr(complaint))));
    }
}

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
    EXPECT_EQ(box->position().x, 100);
    runFor(1.5f);
    EXPECT_EQ(box->position().x, 40);
    EXPECT_NEAR(lid->rotation(), 45, 0.01);
    EXPECT_EQ(root->opacity(), 128);

    timeline->play("drop");
    EXPECT_FALSE(lid->isVisible());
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
    EXPECT_EQ(rounds, 2);

    root->run(timeline);
    root->run(timeline);
    runFor(1);
    EXPECT_EQ(rounds, 3);

    const std::weak_ptr<Node*> alive = root->lifeline();
    root->removeFromParent();
    runFrames();
    EXPECT_TRUE(alive.expired());
    timeline->play("open");
}

} // namespace
