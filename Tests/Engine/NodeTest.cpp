/*
 * Checks how nodes place themselves, order their children, enter and leave the stage, and what
 * becomes of their actions and timers when they are removed. Time moves only when a test runs
 * frames, so counts and positions can be worked out beforehand. Tests of order let nodes write
 * into a shared diary and then compare the whole of it. Nodes that must outlive their removal are
 * held by a Ref.
 */
#include "Engine/Animation/Actions.h"
#include "Engine/Events/Touch.h"
#include "Tests/Support/Engine/EngineTest.h"

#include <gmock/gmock.h>

namespace {

using namespace engine;
using testing::ElementsAre;
using NodeTest = support::EngineTest;

/// Writes its steps into a shared diary.
template <typename Base>
struct Telling : Base {
    // The diary is kept by reference and must outlive the node. Since Base depends on the template
    // parameter, setName is found only through this->.
    Telling(std::string_view name, std::vector<std::string>& diary) : diary(diary) { this->setName(name); }

    void onEnter() override
    {
        // The base class runs first and brings the children in, so a child's line stands before
        // its parent's. The hook comes last and may change the tree.
        Base::onEnter();
        diary.push_back(this->name() + " enters");
        whileEntering();
    }
    void onExit() override
    {
        Base::onExit();
        diary.push_back(this->name() + " leaves");
        whileLeaving();
    }

    std::vector<std::string>& diary;
    // An empty function by default, because calling an unset std::function throws.
    std::function<void()> whileEntering = [] {};
    std::function<void()> whileLeaving = [] {};
};

void expectNear(Vec2 actual, Vec2 expected)
{
    EXPECT_LT((actual - expected).length(), 1e-3f) << actual.x << ", " << actual.y;
}

TEST_F(NodeTest, TurnsClockwiseAndMirrorsAboutItsAnchor)
{
    Node* node = add();
    node->setSize({40, 20});
    node->setAnchor(kCenter);
    node->setPosition({100, 100});
    node->setRotation(90);
    // The point lies 10 above the centre (20, 10). A quarter turn clockwise carries it 10 to the
    // right of (100, 100).
    expectNear(node->toWorld({20, 20}), {110, 100});

    node->setRotation(0);
    node->setScale(-2, 1);
    // The corner is (-20, -10) from the centre; scaled by (-2, 1) this becomes (40, -10), hence
    // (140, 90).
    expectNear(node->toWorld({0, 0}), {140, 90});
    expectNear(node->toLocal({140, 90}), {0, 0});

    // A scale of zero cannot be undone, so toLocal has no true answer. What it gives must lie
    // outside the node, or an invisible node could be hit.
    node->setScale(0);
    EXPECT_FALSE((Rect{{}, node->size()}.contains(node->toLocal({100, 100}))));
}

TEST_F(NodeTest, ALayerIsPlacedByItsCornerButScalesAboutItsMiddle)
{
    auto* layer = add<Layer>();
    layer->setPosition({0, 10});
    expectNear(layer->toWorld({0, 0}), {0, 10});
    layer->setScale(0.5f);
    // (150, 225) is the middle of the layer. It stays put under scaling and is only moved by the
    // position, to (150, 235).
    expectNear(layer->toWorld({150, 225}), {150, 235});
}

TEST_F(NodeTest, ChildrenLieByZThenByOrderOfAdding)
{
    for (const auto& [name, z] : {std::pair{"a", 1}, {"b", 0}, {"c", 1}, {"d", -1}}) {
        Node* node = create<Node>();
        node->setName(name);
        scene().addChild(node, z);
    }
    // Changing the z order counts as a new arrival: "b" lands behind "c" in the list although it
    // was added earlier.
    scene().child("b")->setZOrder(1);
    std::string order;
    for (const Node* child : scene().children()) {
        order += child->name();
    }
    EXPECT_EQ(order, "dacb");
}

TEST_F(NodeTest, EachEntersAndLeavesOnceWhateverTheStepsDo)
{
    std::vector<std::string> diary;
    auto* parent = create<Telling<Node>>("parent", diary);
    auto* first = create<Telling<Node>>("first", diary);
    parent->addChild(first);
    // Adds a sibling while the parent is still bringing its children in. The newcomer must enter
    // once, neither skipped nor entered twice.
    first->whileEntering = [&] { parent->addChild(create<Telling<Node>>("late", diary)); };
    // Both hooks remove a node that is already leaving. That must not make it leave a second time,
    // nor hide "late" from the parent's walk through its children.
    first->whileLeaving = [&] { first->removeFromParent(); };
    parent->whileLeaving = [&] { parent->removeFromParent(); };

    scene().addChild(parent);
    parent->removeFromParent();
    EXPECT_THAT(
        diary,
        ElementsAre("first enters", "late enters", "parent enters", "first leaves", "late leaves", "parent leaves"));
    EXPECT_EQ(parent->parent(), nullptr);
}

TEST_F(NodeTest, RemovalPausesOrStopsTheWholeSubtree)
{
    for (const Cleanup cleanup : {Cleanup::Keep, Cleanup::Stop}) {
        const Ref<Node> parent = add();
        Node* child = create<Node>();
        parent->addChild(child);
        int calls = 0;
        child->run(actions::after(1, [&] { ++calls; }));
        child->scheduleOnce("timer", 1, [&] { ++calls; });

        runFor(0.5f);
        parent->removeFromParent(cleanup);
        runFor(5);
        // Half a second ran before the removal and the 5 seconds off stage do not count. After 0.4
        // more it is 0.9, still too early; the last 0.1 makes the action and the timer due. With
        // Stop both are gone for good.
        scene().addChild(parent);
        runFor(0.4f);
        EXPECT_EQ(calls, 0);
        runFor(0.1f);
        EXPECT_EQ(calls, cleanup == Cleanup::Keep ? 2 : 0);
    }
}

TEST_F(NodeTest, NamesTagsAndListenersBelongToTheirNodeAlone)
{
    const Ref<Node> parent = add();
    const std::vector<Ref<Node>> children{create<Node>(), create<Node>(), create<Node>()};
    for (const Ref<Node>& child : children) {
        parent->addChild(child);
    }
    // Each child is given one thing; its siblings, and a node never given any, keep the defaults.
    const std::vector<std::function<void(Node&)>> gifts{
        [](Node& node) { node.setName("ahoy"); },
        [](Node& node) {
            node.setTag(7);
            node.setActionTag(3);
            node.setCustomProperty("buyBtn");
        },
        [](Node& node) { node.addTouchListener({}); },
    };
    for (std::size_t child = 0; child < children.size(); ++child) {
        gifts[child](*children[child]);
    }
    const Ref<Node> plain = create<Node>();
    for (const Node* node : {children[0].get(), children[2].get(), plain.get()}) {
        EXPECT_EQ(node->tag(), Node::kNoTag);
        EXPECT_EQ(node->actionTag(), 0);
        EXPECT_EQ(node->customProperty(), "");
    }
    for (const Node* node : {children[1].get(), children[2].get(), plain.get()}) {
        EXPECT_EQ(node->name(), "");
    }
    EXPECT_EQ(parent->child("ahoy"), children[0]);
    EXPECT_EQ(parent->childWithTag(7), children[1]);
    // find also goes by the custom property, while child looks at the name.
    EXPECT_EQ(parent->find("buyBtn"), children[1]);
    EXPECT_EQ(children[1]->actionTag(), 3);
    EXPECT_EQ(children[2]->touchListeners().size(), 1U);
    EXPECT_TRUE(children[1]->touchListeners().empty());
    children[2]->removeTouchListeners();
    // Removing listeners from a node that never had any must do no harm.
    plain->removeTouchListeners();
    EXPECT_TRUE(children[2]->touchListeners().empty());
    EXPECT_EQ(children[0]->name(), "ahoy");

    // A lifeline asked for twice is the same one, and each node has its own.
    const std::weak_ptr<Node*> first = plain->lifeline();
    EXPECT_EQ(first.lock(), plain->lifeline());
    EXPECT_EQ(*first.lock(), plain.get());
    EXPECT_EQ(*children[0]->lifeline(), children[0].get());
}

TEST_F(NodeTest, ActionsAndTimersDoNotKeepItAlive)
{
    Node* node = add();
    const std::weak_ptr<Node*> alive = node->lifeline();
    node->run(actions::forever(actions::rotateBy(1, 360)));
    node->schedule("tick", 0.1f, [](float) { FAIL(); });
    // Keep is the harder case: the action and the timer are only paused, not dropped, and still
    // may not hold the node.
    node->removeFromParent(Cleanup::Keep);
    runFor(1);
    EXPECT_TRUE(alive.expired());
}

TEST_F(NodeTest, AChangeOfSceneComesAfterTheCallbackAndBeforeAnyOther)
{
    std::vector<std::string> diary;
    stage().replaceScene(create<Telling<Scene>>("old", diary));
    // Puts the scene in place now, so that the test starts with "old" on stage and not in the
    // middle of a change.
    stage().settleScene();
    const auto replace = [&] {
        stage().replaceScene(create<Telling<Scene>>("new", diary));
        diary.emplace_back("asked");
    };
    const auto tooLate = [] { FAIL() << "ran on a scene that had been replaced"; };
    // Everything here is due in the same frame: the next step of the sequence, a second action and
    // a timer. Once the first callback has asked for a new scene, none of them may run on the old
    // one.
    scene().run(actions::sequence({actions::call(replace), actions::call(tooLate)}));
    scene().run(actions::call(tooLate));
    scene().scheduleOnce("timer", 0, tooLate);

    runFrames(2);
    EXPECT_THAT(diary, ElementsAre("old enters", "asked", "old leaves", "new enters"));
    // The new scene refers to the diary, a local of this test, so it has to go before the diary
    // does.
    stage().clear();
}

} // namespace
