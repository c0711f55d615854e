/*
 * Drives popups through their openers and button presses, then checks what the player sees, what
 * UserLocalStorage holds and what the host was asked to do. press, node and textOf reach widgets
 * by name, while host keeps the outgoing calls that callsOf and textsSentTo read back. The stored
 * settings, the signed-in user and the popups themselves outlast a single step, so the order of
 * steps within a test matters.
 */
#include "Core/Config/Deployment.h"
#include "Core/Config/GameConstant.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Widgets/TextField.h"
#include "Engine/Widgets/WebView.h"
#include "Models/Player/User.h"
#include "Tests/Views/ViewTest.h"
#include "Views/Popups/FeedbackPopup.h"
#include "Views/Popups/WebViewPopup.h"

namespace tavrun {
namespace {

using testing::ElementsAre;

using Popups = ViewTest;

constexpr auto kOpenAddress = "EngineSupport.openAddress";

TEST_F(Popups, TheMessageBoxCentresOneButtonOrTwoHangsARibbonOnlyForATitleAndItsActionMayAskAgain)
{
    std::string heard;
    // The action opens a second box while it is still running, then reads its own captured string.
    // That works only if the popup keeps the running callback alive while the new one takes its
    // place. The letter is added before the second box is pressed, which is why the final text is
    // "y" followed by "ok".
    const auto askAgain = [&heard, mark = std::string(40, 'y')] {
        popups().openGenericPopup(
            "", "unknown key", "OK", "", [&heard] { heard += "ok"; }, {}, false);
        heard += mark.back();
    };
    popups().openGenericPopup(
        "EXIT_QUES", "", "YES", "NO", askAgain, [] {}, false);
    EXPECT_EQ(textOf("leftBtn/text"), "Yes");
    EXPECT_TRUE(node("headerText").parent()->isVisible());
    // Two buttons sit 60 to either side of 150, at 90 and 210; a lone button takes 150 itself.
    EXPECT_EQ(node("leftBtn").position().x, 90);
    EXPECT_EQ(node("rightBtn").position().x, 210);

    press("leftBtn");
    // A key without a translation is shown as it stands, whereas "YES" above came out as "Yes".
    EXPECT_EQ(textOf("normalContent"), "unknown key");
    EXPECT_FALSE(node("headerText").parent()->isVisible()) << "no title, no empty ribbon";
    EXPECT_EQ(node("leftBtn").position().x, 150);
    EXPECT_FALSE(node("rightBtn").isVisible());
    press("leftBtn");
    EXPECT_EQ(heard, "yok");
    EXPECT_TRUE(popups().isPopupOpen());
}

TEST_F(Popups, EachSwitchStoresItsOwnSetting)
{
    const UserLocalStorage& stored = *UserLocalStorage::getInstance();
    // Reads the settings afresh at each call, in the order sound, SFX, notifications. All three
    // start out true, and musicCheckbox is the one that changes the SFX value.
    const auto switches = [&] {
        return std::array{stored.getSound(), stored.getSFX(), stored.isNotificationAllowed()};
    };
    popups().openSettingsPopup(false);

    press("soundCheckbox");
    EXPECT_THAT(switches(), ElementsAre(false, true, true));
    press("musicCheckbox");
    EXPECT_THAT(switches(), ElementsAre(false, false, true));
    press("notificationCheckbox");
    press("soundCheckbox");
    EXPECT_THAT(switches(), ElementsAre(true, false, false));
    // Four presses were made: three turned a setting off in silence, and the last turned the sound
    // back on.
    EXPECT_THAT(sounds, ElementsAre("checkbox.mp3")) << "only turning the sound on is heard";
}

TEST_F(Popups, SupportAndTheFollowLinksKnowWhetherThereIsAPlayer)
{
    host.answer("DeviceInfoInterface.getUniqueDeviceId", std::string("d1"));
    popups().openSettingsPopup(false);
    // These two presses happen as a guest. The mail then carries the device id answered above, and
    // the like button opens no address, so the Twitter page is the sole entry checked at the end.
    press("supportBtn");
    press("fbLikeBtn");
    signIn();
    press("followTwitterBtn");
    popups().closePopup(true);
    popups().openShopPopup(ShopType::Coins, "");
    // Pressed after signing in and from the shop, so the second mail has the payment subject and
    // names the user id instead of the device id.
    press("contactUsBtn");

    using Mail = std::vector<engine::HostValue>;
    using namespace std::string_literals;
    const std::string to = deployment().supportEmail;
    EXPECT_THAT(
        host.callsOf("InviteInterface.initiateEmail"),
        ElementsAre(
            Mail{"Word Tavrun Help"s,
                 "** Word Tavrun! *** <br> DeviceId: [d1]<br> If you have a query... please write below. "s, to},
            Mail{"Word Tavrun! Payment Help"s,
                 "** Word Tavrun! *** <br> UserId: [p7]How can we help you ? <br> Write here ... <br>  "s, to}));
    EXPECT_THAT(textsSentTo(kOpenAddress), ElementsAre(deployment().twitterPageUrl));
}

TEST_F(Popups, TheSocialButtonLogsAGuestInBehindTheBusyLayer)
{
    popups().openSettingsPopup(false);
    EXPECT_EQ(textOf("fbButton/label"), "Log in");
    press("fbButton");
    EXPECT_EQ(host.callsOf("FacebookInterface.login").size(), 1U);
    EXPECT_EQ(textOf("root/message"), "Connecting...");
}

TEST_F(Popups, OnlyAgreeingToRateCountsAsRated)
{
    popups().openRateUsPopup();
    // Declining must leave the stored flag false, because the same flag is checked again after the
    // rating button.
    press("laterBtn");
    EXPECT_FALSE(UserLocalStorage::getInstance()->hasRated());

    settle();
    popups().openRateUsPopup();
    press("rate5starBtn");
    EXPECT_TRUE(UserLocalStorage::getInstance()->hasRated());
    EXPECT_THAT(textsSentTo(kOpenAddress), ElementsAre("market://details?id=" + GameConstant::getPackageName()));
    EXPECT_FALSE(popups().isPopupOpen());
}

TEST_F(Popups, FourStarsLeadToTheStoreAndFewerToTheFeedbackForm)
{
    // Lower rating first: three stars must give the feedback form and four the store page, in that
    // order. Five stars are pressed before each rating to show that a later choice replaces an
    // earlier one: the fifth row's star drops to opacity 80 while the chosen row's star is at 255.
    for (const std::string rating : {"3starRating", "4starRating"}) {
        popups().openRateUsFilterPopup();
        press("5starRating");
        press(rating);
        EXPECT_EQ(node("5starRating/star5").opacity(), 80);
        EXPECT_EQ(node(rating + "/star3").opacity(), 255);
        press("submitBtn");
        settle();
    }
    EXPECT_THAT(textsSentTo(kOpenAddress),
                ElementsAre(GameConstant::getGoogleFeedbackFormLink(), GameConstant::getStorePageLink()));
    EXPECT_TRUE(UserLocalStorage::getInstance()->hasRated());
}

TEST_F(Popups, AGuestMayTryAgainOnlyAfterAFailureThatThePopupSaw)
{
    const auto logins = [&] { return host.callsOf("FacebookInterface.login").size(); };
    popups().openGuestConnectPopup();
    press("loginBtn");
    // A second press while the first login is unanswered must not reach the host, so the count
    // stays at 1.
    press("loginBtn");
    EXPECT_EQ(logins(), 1U);

    // A failure heard by the open popup lets the button work again, which brings the count to 2.
    publish(Events::EVENT_FACEBOOK_LOGIN_FAILED);
    press("loginBtn");
    EXPECT_EQ(logins(), 2U);

    press("closePopupBtn");
    settle();
    // This failure arrives while the popup is closed and goes unheard. The reopened popup still
    // waits for the second login, so its button adds nothing to the count.
    publish(Events::EVENT_FACEBOOK_LOGIN_FAILED);
    popups().openGuestConnectPopup();
    press("loginBtn");
    EXPECT_EQ(logins(), 2U);
}

TEST_F(Popups, ANameOfFiveBytesCanBeSavedAndAShorterOneCannot)
{
    User& user = signIn();
    // The field starts from the current name. "abc" plus "d" makes four bytes and is refused;
    // adding "e" makes five, and "abcde" is saved.
    user.updateUsername("abc");
    // Recording has to start before the save, or the broadcast would be missed.
    const DynamicValueList& broadcasts = record(Events::EVENT_SHOW_BROADCAST_MSG);
    popups().openEditUsernamePopup();
    auto& field = node<engine::TextField>("usernameTextField");

    press("usernameTextField");
    field.insert("d");
    settle();
    EXPECT_EQ(field.parent()->worldPosition().y, 250) << "clear of the keyboard";
    EXPECT_EQ(textOf("errorMessage"), "Choose a name longer that 4 character");
    EXPECT_FALSE(node<engine::Widget>("saveChangesBtn").isEnabled());

    field.insert("e");
    EXPECT_FALSE(node("errorMessage").isVisible());
    press("saveChangesBtn");
    EXPECT_EQ(user.getAlias(), "abcde");
    EXPECT_THAT(broadcasts, ElementsAre("Your name was successfully changed."));
    EXPECT_FALSE(popups().isPopupOpen());
}

TEST_F(Popups, FeedbackIsASingleChoiceThatOutlastsItsTick)
{
    popups().openRateUsPopup();
    popups().openFeedbackPopup();
    press("option2");
    press("option4");
    EXPECT_FALSE(node<engine::CheckBox>("option2").isSelected());
    EXPECT_TRUE(node<engine::CheckBox>("option4").isSelected());

    // Pressing the chosen option once more does not withdraw the choice: submitting still yields
    // 4.
    press("option4");
    press("submitBtn");
    EXPECT_EQ(popups().cached<FeedbackPopup>()->getSelectedOption(), 4);
    // Submitting also leaves nothing open of the rating popup that was opened first.
    EXPECT_FALSE(popups().isPopupOpen());
}

TEST_F(Popups, EachWebPageGetsTheOnlyWebView)
{
    popups().openInWebView("https://example.com/first");
    popups().openInWebView("https://example.com/second");

    // The reference follows the popup's live list of children, so the same name shows one web view
    // now and none after the popup is dismissed. The size is asserted before the first element is
    // used.
    const auto& children = popups().cached<WebViewPopup>()->children();
    ASSERT_EQ(children.size(), 1U);
    EXPECT_EQ(dynamic_cast<engine::WebView&>(*children[0]).url(), "https://example.com/second");
    EXPECT_EQ(children[0]->size(), (engine::Size{260, 370}));
    tapBesidePopup();
    EXPECT_TRUE(children.empty());
}

} // namespace
} // namespace tavrun
