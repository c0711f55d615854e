/*
 * Checks helpers of `ViewUtils` against fixed results, from plain value functions to those that
 * change a node tree. The latter get a small layout from `build`, or a button, and are judged by
 * the state of the nodes after some simulated time. Screen size and language are set from outside
 * between calls, so a helper must read them afresh each time.
 */
#include "Views/Kit/ViewUtils.h"

#include "Core/Language/Application.h"
#include "Core/Language/LocalizedString.h"
#include "Engine/Layout/LayoutLoader.h"
#include "Engine/Scene/ColorLayer.h"
#include "Engine/Widgets/Button.h"
#include "Tests/Views/ViewTest.h"

namespace tavrun {
namespace {

using engine::Color;
using testing::ElementsAre;

class Toolbox : public ViewTest {
protected:
    // The JSON has to be registered before the load, which reads it back under the fixed file
    // name. The scene then holds the tree, so `node` can find its children by name.
    engine::Node* build(std::string_view layout)
    {
        overrideResource("sample.csb", layout);
        engine::Node* root = engine::layouts::load("sample.csb");
        scene().addChild(root);
        return root;
    }
};

TEST_F(Toolbox, ColoursTheTracksStartAndSafeSquares)
{
    const Color safe{193, 181, 181};
    // 0, 69 and -16 have to give white, just like the ordinary square 2.
    const std::vector<std::pair<int, Color>> squares{{1, {234, 73, 55}},  {18, {34, 202, 87}},  {52, {30, 144, 255}},
                                                     {8, safe},           {30, safe},           {2, engine::kWhite},
                                                     {0, engine::kWhite}, {69, engine::kWhite}, {-16, engine::kWhite}};
    for (const auto& [square, color] : squares) {
        EXPECT_EQ(ViewUtils::getBoxColor(square), color) << square;
    }
    EXPECT_EQ(ViewUtils::getDullColorByIndex(4), engine::kWhite);
}

TEST_F(Toolbox, SplitsARewardIntoAtMostTenPortions)
{
    // Ten portions of 25 / 10 = 2 leave 5 over, which go one each to the last five. Below ten, the
    // number of portions shrinks to the amount, so that none is empty; a negative amount gives no
    // portions.
    EXPECT_THAT(ViewUtils::getRewardSplitCount(25), ElementsAre(2, 2, 2, 2, 2, 3, 3, 3, 3, 3));
    EXPECT_THAT(ViewUtils::getRewardSplitCount(3), ElementsAre(1, 1, 1));
    EXPECT_THAT(ViewUtils::getRewardSplitCount(-5), ElementsAre());
}

TEST_F(Toolbox, ComposesMessages)
{
    // The sentence counts the named friend apart, so a `count` of 4 reads as 3 others. Type 2, and
    // a bonus that is a number instead of text, both yield an empty message.
    const auto gift = [](DynamicValue bonus, int type, int count) {
        return ViewUtils::getSpecialRewardMessage(
            {{"bonus", bonus}, {"type", type}, {"count", count}, {"name", "Ann"}});
    };
    EXPECT_EQ(gift("5 gems", 3, 1), "Ann accepted your gift. You get 5 gems!");
    EXPECT_THAT(gift("5 gems", 3, 2), testing::StartsWith("Ann and 1 other accepted"));
    EXPECT_THAT(gift("5 gems", 3, 4), testing::StartsWith("Ann and 3 others accepted"));
    EXPECT_EQ(gift("5 gems", 2, 1), "");
    EXPECT_EQ(gift(5, 3, 1), "");

    // Say it in another language, and the whole of it is said so.
    const std::pair<LanguageType, std::string_view> languages[] = {
        {LanguageType::French, "Cadeau accepté par Ann et 3 autres. Vous gagnez 5 gemmes\u00a0!"},
        {LanguageType::Spanish, "Regalo aceptado por Ann y 1 más. ¡Ganas 5 gemas!"},
        {LanguageType::Hindi, "Ann और 3 अन्य ने आपका उपहार स्वीकार किया। आपको 5 रत्न मिले!"},
    };
    for (const auto& [language, message] : languages) {
        Application::setCurrentLanguage(language);
        // The space added here must not reach the message: Spanish expects `5 gemas!` with nothing
        // in between.
        const std::string bonus = LocalizedString::withTokens("REWARD_GEMS", {{"%AMOUNT%", "5"}}) + " ";
        EXPECT_EQ(gift(bonus, 3, language == LanguageType::Spanish ? 2 : 4), message);
    }
    // The language outlasts the loop, and the sentences below are expected in English.
    Application::setCurrentLanguage(LanguageType::English);

    EXPECT_EQ(ViewUtils::getTurnMissMessage(1, false), "You missed 1 turn. 3 misses will end your game.");
    EXPECT_EQ(ViewUtils::getTurnMissMessage(3, false), "You missed 3 turns. ");
    EXPECT_EQ(ViewUtils::getTurnMissMessage(2, true), "Opponent missed 2 turns. ");

    EXPECT_EQ(ViewUtils::getIslandName(ViewUtils::getIslandType("island2")), "5 Letter Island");
    EXPECT_EQ(ViewUtils::getIslandName(ViewUtils::getIslandType("island4")), "");
}

TEST_F(Toolbox, FitsTheLogoToTheScreen)
{
    engine::stage().setFrameSize({1080, 1920});
    EXPECT_EQ(ViewUtils::getInfoForLogo().scale, 1);
    EXPECT_NEAR(ViewUtils::getInfoForLogo().y, 371.67, 0.01);
    engine::stage().setFrameSize({1536, 2048});
    EXPECT_EQ(ViewUtils::getInfoForLogo().scale, 0.6f);
    EXPECT_NEAR(ViewUtils::getInfoForLogo().y, 305, 0.01);
}

TEST_F(Toolbox, ASpinnerPairTurnsAgainstItselfUntilItIsStopped)
{
    engine::Node* holder = build(
        R"({"children": [{"name": "spinnerNode", "children": [{"name": "spinnerLarge"}, {"name": "spinnerSmall"}]}]})");
    // The second start must not add to the first: 15 frames at 8 degrees each make 120, and
    // doubled turning would overshoot it. The 15 frames after the stop must add nothing either.
    ViewUtils::startSpinner(holder);
    ViewUtils::startSpinner(holder);
    runFrames(15);
    ViewUtils::stopSpinner(holder);
    ViewUtils::stopSpinner(nullptr);
    runFrames(15);

    EXPECT_NEAR(node("spinnerLarge").rotation(), 120, 0.1);
    EXPECT_NEAR(node("spinnerSmall").rotation(), -120, 0.1);
    EXPECT_FALSE(node("spinnerNode").isVisible());
}

TEST_F(Toolbox, ABackdropFillsItsStencilBelowTheDesign)
{
    ViewUtils::formRoomSelectionUI(
        build(R"({"children": [{"name": "design"}, {"name": "stencil", "at": [3, 4], "size": [50, 60]}]})"), 2);

    // Whatever node holds the design now must have the gradient as its first child, with the place
    // and size of the stencil. A first child of another type makes the reference cast throw.
    const auto& clipped = node("design").parent()->children();
    ASSERT_EQ(clipped.size(), 2U);
    const auto& fill = dynamic_cast<engine::GradientLayer&>(*clipped[0]);
    EXPECT_EQ(fill.topColor(), (Color{155, 197, 61}));
    EXPECT_EQ((engine::Rect{fill.position(), fill.size()}), (engine::Rect{{3, 4}, {50, 60}}));
}

TEST_F(Toolbox, AScreenshotRestsItsButtonForTwoSeconds)
{
    auto* button = add<engine::Button>();
    ViewUtils::triggerScreenshotSharing(button, nullptr, [](bool, const std::string&) {});
    EXPECT_THAT(engine::stage().takeCaptures().at(0).path, testing::ContainsRegex("/parchisi_zarn_[0-9]+\\.png$"));

    // 1.9 s is just short of the two seconds and 1.9 + 0.2 = 2.1 s just past them, which leaves
    // room for the length of a frame.
    runFor(1.9f);
    EXPECT_FALSE(button->isEnabled());
    runFor(0.2f);
    EXPECT_TRUE(button->isEnabled());
}

} // namespace
} // namespace tavrun
