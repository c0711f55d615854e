/*
 * Checks two widgets that work on nodes handed to them: a loading bar that resizes its pieces, and
 * a switch whose button and highlight trade places. Each test builds such nodes by hand, passes
 * them to initialise and then reads sizes, positions and texts from the same nodes. The bar
 * changes at once, while the switch's highlight needs time to run.
 */
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Views/ViewTest.h"
#include "Views/Kit/ZTLoadingBar.h"
#include "Views/Kit/ZTSwitchButton.h"

namespace tavrun {
namespace {

using BarAndSwitch = ViewTest;

/// A bar's node as a layout gives it: two pieces of 80 by 10, a frame that is no piece, and a label.
engine::Node* barNode()
{
    auto* node = engine::create<engine::Node>();
    for (const std::string_view name : {"scale9Track", "frame", "scale9Fill"}) {
        auto* piece = engine::create<engine::Node>();
        piece->setName(name);
        piece->setSize({80, 10});
        node->addChild(piece);
    }
    auto* label = engine::create<engine::Text>();
    label->setName("percent");
    node->addChild(label);
    return node;
}

TEST_F(BarAndSwitch, TheBarStretchesItsPiecesToAShareOfTheirLengthHeldToTheRange)
{
    struct Case {
        float percent;
        float length;
        std::string_view label;
    };
    auto* bar = add<ZTLoadingBar>();
    engine::Node* node = barNode();
    bar->initialise(node, ZTLoadingBar::Type::Horizontal);
    // 150 is held to 100 and -5 to 0. A share of 37.8 % of 80 is 30.24, but the label drops the
    // fraction and says 37%, where rounding would give 38%.
    for (const Case& example :
         {Case{150, 80, "100%"}, Case{-5, 0, "0%"}, Case{0.5f, 0.4f, "0%"}, Case{37.8f, 30.24f, "37%"}}) {
        bar->setPercent(example.percent);
        EXPECT_FLOAT_EQ(node->child("scale9Fill")->size().width, example.length) << example.percent;
        EXPECT_FLOAT_EQ(node->child("scale9Track")->size().height, 10) << example.percent;
        EXPECT_EQ(node->child<engine::Text>("percent")->text(), example.label) << example.percent;
    }
    EXPECT_FLOAT_EQ(node->child("frame")->size().width, 80) << "only the pieces stretch";
    // The bar itself keeps the fraction that its label drops.
    EXPECT_EQ(bar->getPercent(), 37.8f);
}

TEST_F(BarAndSwitch, AVerticalBarKeepsTheWidthOfItsPieces)
{
    auto* bar = add<ZTLoadingBar>();
    engine::Node* node = barNode();
    // The track is the first piece, so its height of 60 is the full length for both. Half of that
    // is 30, even for the fill, which began only 10 high. The widths of 10 and 80 stay as they
    // were.
    node->child("scale9Track")->setSize({10, 60});
    bar->initialise(node, ZTLoadingBar::Type::Vertical);
    bar->setPercent(50);
    EXPECT_EQ(node->child("scale9Track")->size(), (engine::Size{10, 30}));
    EXPECT_EQ(node->child("scale9Fill")->size(), (engine::Size{80, 30})) << "the first piece sets the full length";
    // The bar has taken the layout's node as its child.
    EXPECT_EQ(node->parent(), bar);
}

TEST_F(BarAndSwitch, ThePressReportsTheSideItLeavesAndTheHighlightSlides)
{
    auto* holder = add<engine::Node>();
    auto* button = engine::create<engine::Button>();
    button->setName("button");
    button->setSize({40, 20});
    auto* highlight = engine::create<engine::Node>();
    highlight->setName("highlight");
    highlight->setSize({40, 20});
    highlight->setPosition({0, 5});
    holder->addChild(button);
    holder->addChild(highlight);

    std::vector<CustomButtonEvent> left;
    auto* toggle = add<ZTSwitchButton>();
    // The callback holds a reference to the list above, so the list must outlive every press. The
    // button takes the name given here.
    toggle->initialise(holder, "soundSwitch",
                       [&left](engine::Widget*, CustomButtonEvent side) { left.push_back(side); });
    EXPECT_EQ(button->name(), "soundSwitch");
    toggle->toggleButtonPressed();
    EXPECT_TRUE(left.empty()) << "no side is set yet";

    toggle->setSide(true, false);
    // No frame runs before these checks, so setSide has to place both nodes at once. The button
    // lands one width beside the highlight, at 0 + 40, and takes over its height of 5, which it
    // was never given.
    EXPECT_EQ(highlight->position(), (engine::Vec2{0, 5}));
    EXPECT_EQ(button->position(), (engine::Vec2{40, 5}));

    toggle->toggleButtonPressed();
    EXPECT_EQ(left, std::vector{CustomButtonEvent::SecondSide});
    EXPECT_EQ(button->position(), (engine::Vec2{0, 5})) << "the button jumps";
    EXPECT_EQ(highlight->position(), (engine::Vec2{0, 5})) << "the highlight has yet to slide";
    // Long enough for the slide to end; the checks before it ran on the same frame as the press.
    runFor(0.2f);
    EXPECT_EQ(highlight->position(), (engine::Vec2{40, 5}));

    toggle->toggleButtonPressed();
    runFor(0.2f);
    // The list keeps both presses, so it also shows that each one reported exactly once.
    EXPECT_EQ(left, (std::vector{CustomButtonEvent::SecondSide, CustomButtonEvent::FirstSide}));
    EXPECT_EQ(highlight->position(), (engine::Vec2{0, 5}));
}

} // namespace
} // namespace tavrun
