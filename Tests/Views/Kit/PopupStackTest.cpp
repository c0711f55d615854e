/*
 * Checks the order in which popups open, cover one another, wait and leave. The tests drive the
 * shared popup controller and look at its open count, its top popup and the children of its base
 * layer. Closing takes time, so many checks come in pairs: one right after the call, while a popup
 * is still leaving, and one after settle or runFor. A layer without children at the end shows that
 * nothing was left behind.
 */
#include "Engine/Scene/ColorLayer.h"
#include "Engine/Widgets/Button.h"
#include "Tests/Views/ViewTest.h"
#include "Views/Popups/GenericPopup.h"
#include "Views/Popups/RateUsPopup.h"
#include "Views/Popups/SettingsPopup.h"
#include "Views/Popups/ShopPopup.h"

namespace tavrun {
namespace {

class PopupStack : public ViewTest {
protected:
    static std::size_t nodesOnLayer() { return popups().getBaseLayer()->children().size(); }
};

TEST_F(PopupStack, ClosesFromTheTopAndReusesItsPopups)
{
    popups().openSettingsPopup(false);
    popups().openShopPopup(ShopType::Coins, "");
    // The second shop call finds the shop already open, so the count stays at two: the settings
    // and one shop.
    popups().openShopPopup(ShopType::Gems, "");
    const ShopPopup* shop = popups().cached<ShopPopup>();
    EXPECT_EQ(popups().countOpenPopups(), 2);
    EXPECT_TRUE(popups().isTopPopup(shop));

    popups().hideTopPopup();
    // Asked for while the same shop is still leaving, so it has to wait, and the settings are on
    // top until then.
    popups().openShopPopup(ShopType::Coins, "");
    EXPECT_TRUE(popups().isTopPopup(popups().cached<SettingsPopup>())) << "it is still on its way out";

    settle();
    EXPECT_TRUE(popups().isTopPopup(shop)) << "it comes back once it has gone";
    // Counted again after the shop's return, so a popup that was added twice would show here.
    EXPECT_EQ(nodesOnLayer(), 4U);
    // Opening what is already on top must not leave it faded or shrunk by another entrance.
    popups().openShopPopup(ShopType::Coins, "");
    settle();
    EXPECT_TRUE(popups().isTopPopup(shop));
    EXPECT_EQ(shop->opacity(), 255);
    EXPECT_FLOAT_EQ(shop->scaleX(), 1);
}

TEST_F(PopupStack, AnExclusivePopupClosesTheOthersAndTakesTheFirstKey)
{
    popups().openSettingsPopup(false);
    popups().openRateUsPopup();
    popups().openInWebView("https://example.com/");
    EXPECT_EQ(popups().countOpenPopups(), 1);

    // The web view was opened third but answers to key 1, because the other two were closed for
    // it.
    popups().closePopup(1);
    settle();
    EXPECT_FALSE(popups().isPopupOpen());
    EXPECT_EQ(nodesOnLayer(), 0U);
}

/// A question waits for its answer, which may be the only way on.
TEST_F(PopupStack, AnExclusivePopupLeavesAStubbornMessageBoxUnderIt)
{
    popups().openGenericPopup(
        "", "", "", "OK", {}, [] { popups().closeGenericPopup(); }, true);
    popups().openSettingsPopup(false);
    popups().openInWebView("https://example.com/");
    // The message box and the web view; the settings between them were closed.
    EXPECT_EQ(popups().countOpenPopups(), 2);

    popups().hideTopPopup();
    settle();
    EXPECT_TRUE(popups().isGenericPopupOnTop());
    press("rightBtn");
    settle();
    EXPECT_FALSE(popups().isPopupOpen());
    EXPECT_EQ(nodesOnLayer(), 0U);
}

/// There is one message box: the questions asked while it still leaves wait in line, each until the one before has
/// gone. An answer that asks the next question and only then closes the box does not take that question back.
TEST_F(PopupStack, QuestionsAskedWhileTheMessageBoxLeavesComeOneAfterAnother)
{
    // The handler closes the box itself, so a press on the right button is all that an answer
    // takes.
    const auto answered = [] { popups().closeGenericPopup(); };
    popups().openGenericPopup("", "first", "", "OK", {}, answered, true);
    settle();
    press("rightBtn");
    popups().openGenericPopup("", "second", "", "OK", {}, answered, true);
    popups().openGenericPopup("", "third", "", "OK", {}, answered, true);
    // Both new questions are waiting while the first one leaves, and a waiting question does not
    // count as open.
    EXPECT_FALSE(popups().isPopupOpen());
    runFor(1);
    EXPECT_TRUE(popups().isGenericPopupOnTop());
    EXPECT_EQ(textOf("normalContent"), "second");
    // The box is the same object that has just gone through its exit, so its scale must be back at
    // the full value.
    EXPECT_FLOAT_EQ(popups().cached<GenericPopup>()->scaleX(), popups().cached<GenericPopup>()->getPopupScale());

    press("rightBtn");
    runFor(1);
    EXPECT_EQ(textOf("normalContent"), "third");
    press("rightBtn");
    popups().openGenericPopup("", "fourth", "", "OK", {}, answered, true);
    // The press has already closed the third question. This second close comes while the fourth
    // waits, and must not drop it.
    popups().closeGenericPopup();
    runFor(1);
    EXPECT_EQ(textOf("normalContent"), "fourth");
    press("rightBtn");
    runFor(1);
    EXPECT_FALSE(popups().isPopupOpen());
    EXPECT_EQ(nodesOnLayer(), 0U);
}

TEST_F(PopupStack, OnlyATapBesideAPopupThatIsNotStubbornClosesIt)
{
    popups().openGenericPopup("", "", "", "", {}, {}, true);
    tapBesidePopup();
    // Being stubborn also proves that the box is still there after the tap.
    EXPECT_TRUE(popups().isTopPopupStubborn());

    popups().closeGenericPopup();
    settle();
    popups().openGenericPopup("", "", "", "", {}, {}, false);
    // A tap on the popup itself is not one beside it, even when the popup is not stubborn.
    press("focusWidget");
    EXPECT_TRUE(popups().isPopupOpen());
    tapBesidePopup();
    EXPECT_FALSE(popups().isPopupOpen());
}

TEST_F(PopupStack, ThePageHearsNoTouchThroughAnOverlayUnlessThatIsSeeThrough)
{
    int clicks = 0;
    auto* page = add<engine::Button>();
    // Large enough to lie under the tap beside the popup, so only what is above it can keep the
    // click away.
    page->setSize({1000, 1000});
    page->setClickHandler([&](auto) { ++clicks; });

    popups().openSettingsPopup(false);
    tapBesidePopup();
    EXPECT_EQ(clicks, 0);

    settle();
    // The same popup comes back under another policy, with the spinner above it. The tap now
    // passes through both to the page, and does not close the popup on its way.
    popups().showPopup(popups().cached<SettingsPopup>(), PopupPolicy::kInvitation);
    popups().showSpinnerLayer("Connecting...");
    tapBesidePopup();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(popups().isPopupOpen());
}

TEST_F(PopupStack, TheBusyLayerIsStubbornAndKeepsItsPaceHoweverOftenItIsShown)
{
    for (int showing = 0; showing < 3; ++showing) {
        popups().hideSpinnerLayer();
        popups().showSpinnerLayer("Connecting...");
    }
    // The layer is already up, so this call keeps the earlier message.
    popups().showSpinnerLayer("ignored");
    runFrames(1);
    const float before = node("root/spinner").rotation();
    runFrames(15);

    // 120 degrees in 15 frames is 8 a frame. If every showing added its own turning, four showings
    // would make it spin faster.
    EXPECT_NEAR(node("root/spinner").rotation() - before, 120, 0.1);
    EXPECT_EQ(textOf("root/message"), "Connecting...");
    EXPECT_TRUE(popups().isTopPopupStubborn());
    popups().hideSpinnerLayer();
    EXPECT_FALSE(popups().isTopPopupStubborn());
}

TEST_F(PopupStack, HoldsAPopupThatItIsHanded)
{
    const engine::Ref<RateUsPopup> popup = engine::makeRef<RateUsPopup>();
    EXPECT_TRUE(popups().initRateUsPopup(popup));
    // One reference is the test's and one the controller's; the reset gives up the latter.
    EXPECT_EQ(popup->referenceCount(), 2);
    PopupController::reset();
    EXPECT_EQ(popup->referenceCount(), 1);
}

TEST_F(PopupStack, APopupWithoutAReaderIsNotShownUntilItHasOne)
{
    // Forgets the registered layout readers. The failed opening must leave no trace, since the
    // same call has to work once the reader is back.
    engine::layouts::reset();
    popups().openRateUsPopup();
    EXPECT_EQ(nodesOnLayer(), 0U);

    RateUsPopupReader::registerReader();
    popups().openRateUsPopup();
    EXPECT_TRUE(popups().isPopupOpen());
}

} // namespace
} // namespace tavrun
