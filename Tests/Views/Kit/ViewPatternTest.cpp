/*
 * Exercises the binding of layout nodes to view members, the lookup of named children, button
 * feedback and the lifetime of listeners. A failed binding or lookup surfaces as text in
 * `log.problems`, so the tests compare whole messages, down to the line that each one points at.
 * Those lines are worked out at run time, so edits elsewhere do not upset them. The listener tests
 * let each handler append its own letter to a string, which then shows who was called and in what
 * order.
 */
#include "Core/Events/ZTEventPublisher.h"
#include "Engine/Events/TouchDispatcher.h"
#include "Engine/Storage/Files.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Views/ViewTest.h"
#include "Views/Kit/Listening.h"
#include "Views/Kit/NamedChild.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Popups/GenericPopup.h"

#include <sstream>
#include <tuple>

namespace tavrun {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using ViewPattern = ViewTest;

/// The assertion that points at the message box's rule for that member.
std::string assertionFor(const std::string& member)
{
    const std::string view = "Classes/Views/Popups/GenericPopup";
    std::istringstream source(engine::files().read((support::sourceFolder() / view).string() + ".cpp"));
    // Lines count from one and each line without the rule adds one, so a rule on the twelfth line
    // leaves 12. The search text has no closing quote: `member` matches as a prefix, and the first
    // rule that starts with it wins.
    int number = 1;
    for (std::string line; std::getline(source, line) && line.find("bind(\"" + member) == std::string::npos;) {
        ++number;
    }
    return view + " function:onLocateMemberCallback line:" + std::to_string(number);
}

TEST_F(ViewPattern, ABadBindingPointsAtItsRuleAndTheLoadGoesOn)
{
    // The second `normalContent` is reported while the first stays bound. `headerText`, given as
    // an image, is reported and stays unbound, and `stranger` passes silently. `rightBtn` is left
    // out, which makes it unbound without a logged problem.
    overrideResource("genericPopup.csb", R"({"class": "GenericPopup", "children": [
        {"bind": "normalContent", "type": "text"}, {"bind": "normalContent", "type": "text"},
        {"bind": "headerText", "type": "image"}, {"bind": "stranger"}, {"bind": "leftBtn", "type": "button"}]})");

    GenericPopup* popup = GenericPopup::createFromCSB();

    ASSERT_NE(popup, nullptr);
    EXPECT_THAT(log.problems, ElementsAre(assertionFor("normalContent"), assertionFor("headerText")));
    EXPECT_THAT(MemberBinding::unboundMembers(*popup), ElementsAre("rightBtn", "headerText"));
}

constexpr ViewDeclaration kSketch{"Sketch", "sketch.csb", "Classes/Views/Kit/Sketch"};

TEST_F(ViewPattern, AMissingChildAnswersNullAndNamesTheViewTheChildAndTheCaller)
{
    const NamedChild title{kSketch, "header", "title"};
    const NamedChild star{kSketch, "", "star", 3};
    auto* root = add<engine::Node>();
    auto* header = engine::create<engine::Text>();
    header->setName("header");
    root->addChild(header);
    auto* text = engine::create<engine::Text>();
    text->setName("title");
    header->addChild(text);
    for (const char* name : {"star1", "star3"}) {
        auto* each = engine::create<engine::Node>();
        each->setName(name);
        root->addChild(each);
    }

    EXPECT_EQ(title.in<engine::Text>(header), text);
    const NamedChild deep{kSketch, "", "header/title"};
    EXPECT_EQ(deep.in<engine::Text>(root), text);
    EXPECT_NE(star.in(root, 3), nullptr);
    EXPECT_THAT(log.problems, IsEmpty());

    // The next line must follow directly and hold all four lookups, as each reports the line it
    // was called from. The braces evaluate them from left to right, which fixes the order of the
    // problems: a child of another type, a `title` not directly below the node given, a null
    // parent, and a number that the loop above left out.
    const int line = std::source_location::current().line() + 1;
    const std::tuple asked{title.in<engine::Button>(header), title.in(root), title.in(nullptr), star.in(root, 2)};
    EXPECT_EQ(asked, (std::tuple<engine::Button*, engine::Node*, engine::Node*, engine::Node*>{}));
    const std::string caller = " function:" + std::string(std::source_location::current().function_name())
        + " file:ViewPatternTest.cpp line:" + std::to_string(line);
    EXPECT_THAT(log.problems,
                ElementsAre("Classes/Views/Kit/Sketch has no child \"title\" below header" + caller,
                            "Classes/Views/Kit/Sketch has no child \"title\" below header" + caller,
                            "Classes/Views/Kit/Sketch has no child \"title\" below header, which is "
                            "missing itself"
                                + caller,
                            "Classes/Views/Kit/Sketch has no child \"star2\" below the root" + caller));
}

TEST_F(ViewPattern, AViewListsTheChildrenThatItLooksUpWhileTheirDeclarationsLast)
{
    std::vector<std::string> listed;
    {
        const NamedChild title{kSketch, "header", "title"};
        const NamedChild star{kSketch, "", "star", 2};
        // Yields the declarations alive at this moment; both end with this block, so the same
        // question afterwards must find none. The count of 2 expands `star` to `star1` and
        // `star2`, and its empty parent leaves nothing before the slash.
        for (const NamedChild* declared : NamedChild::declaredIn(kSketch.layout)) {
            for (const std::string& name : declared->names()) {
                listed.push_back(std::string(declared->parent()) + "/" + name);
            }
        }
    }
    EXPECT_THAT(listed, testing::UnorderedElementsAre("header/title", "/star1", "/star2"));
    EXPECT_THAT(NamedChild::declaredIn(kSketch.layout), IsEmpty());
}

TEST_F(ViewPattern, AButtonSinksUnderTheFingerAndClicksOnlyWhenReleasedOnIt)
{
    int clicks = 0;
    popups().openGenericPopup(
        "", "", "", "OK", {}, [&] { ++clicks; }, true);
    settle();
    const engine::Node& button = node("rightBtn");

    engine::touches().press(button.worldPosition());
    EXPECT_FLOAT_EQ(button.scaleX(), 0.9f);
    EXPECT_EQ(button.color(), (engine::Color{210, 210, 210}));
    // Sliding off before the release cancels the click, and silently: the one sound expected at
    // the end belongs to the tap.
    engine::touches().moveTo({5, 5});
    engine::touches().release();
    EXPECT_EQ(clicks, 0);

    tap(&button);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(button.scaleX(), 1);
    EXPECT_EQ(button.color(), engine::kWhite);
    EXPECT_THAT(sounds, ElementsAre("click.mp3"));
}

TEST_F(ViewPattern, AButtonWiredInCodeKeepsItsLastHandlerUntilItsTargetOrTheRegistryGoes)
{
    auto* owner = add<Listening<engine::Node>>();
    auto* button = add<engine::Button>();
    button->setSize({40, 40});
    std::string heard;
    const auto wire = [&](char mark) {
        ViewUtils::getInstance()->addButtonListener(
            button, [&heard, mark](auto, auto) { heard += mark; }, owner);
    };

    // `b` replaces `a`, so the first tap adds `b`. Removal by target mutes the second tap, `c` is
    // heard on the third, and the reset drops it before the fourth. Two heard taps make two
    // sounds.
    wire('a');
    wire('b');
    tap(button);
    ViewUtils::getInstance()->removeAllListenerByTarget(owner);
    tap(button);
    wire('c');
    tap(button);
    ViewUtils::reset();
    tap(button);

    EXPECT_EQ(heard, "bc");
    EXPECT_THAT(sounds, ElementsAre("press.mp3", "press.mp3"));
    EXPECT_FLOAT_EQ(button->scaleX(), 1);
}

/// A view whose listening base is not its first, so that it and that base are at different addresses.
struct Bystander {
    // Needed for the memory layout: common ABIs put the first polymorphic base at the start of the
    // object, so without a virtual member here the listening base could take that place.
    virtual ~Bystander() = default;
    int mark = 0;
};

class LateListener final : public Bystander, public Listening<engine::Node> {
public:
    LateListener(std::string& heard, engine::Widget* button) : heard(heard)
    {
        subscribe(this, "eventProbe", [this] { this->heard += 'e'; });
        ViewUtils::getInstance()->addButtonListener(
            button, [this](auto, auto) { this->heard += 'b'; }, this);
    }

private:
    std::string& heard;
};

TEST_F(ViewPattern, AViewsSubscriptionsEndWithItWhicheverBaseItListensFrom)
{
    auto* button = add<engine::Button>();
    button->setSize({40, 40});
    std::string heard;
    auto* view = add<LateListener>(heard, button);
    ASSERT_NE(static_cast<const void*>(view), static_cast<const void*>(static_cast<engine::Node*>(view)));

    publish("eventProbe");
    tap(button);
    view->removeFromParent();
    publish("eventProbe");
    EXPECT_EQ(heard, "eb") << "leaving the screen ends the events";
    tap(button);
    EXPECT_EQ(heard, "ebb") << "the buttons last as long as the view";

    // Running frames lets the removed view be destroyed, and its button handler has to go with it,
    // while the button itself stays and can still be tapped.
    runFor(0.1f);
    tap(button);
    publish("eventProbe");
    EXPECT_EQ(heard, "ebb");
}

TEST_F(ViewPattern, APopupShrinksOnlyOnAShortScreen)
{
    for (const auto& [frame, scale] : {std::pair{engine::Size{1080, 1920}, 1.0f}, {{1536, 2048}, 2008.0f / 2304}}) {
        engine::stage().setFrameSize(frame);
        GenericPopup* popup = GenericPopup::createFromCSB();
        popup->child("focusWidget")->setY(100);
        // Called again after the move, because the popup's position follows from `focusWidget`,
        // which has to land at half the visible height. The 100 counts unscaled, even where the
        // popup shrinks to about 0.87.
        popup->initChildren();
        EXPECT_FLOAT_EQ(popup->getPopupScale(), scale);
        EXPECT_NEAR(popup->position().y + 100, engine::stage().visibleSize().height / 2, 0.01);
    }
    EXPECT_THAT(log.problems, IsEmpty());
}

} // namespace
} // namespace tavrun
