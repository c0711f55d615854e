/*
 * Opens the loading screen in the login state and checks who is logged in, when the player is
 * asked first, and what the back key and the tips do. The fixture tells the app that it is
 * connected and records each finished login, while UserLocalStorage holds the visit number, ids
 * and room that decide the outcome. Tests set storage before opening the page, then press a button
 * or publish the answer a platform login would give.
 */
#include "Views/Lobby/LoadingScene.h"

#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Widgets/Text.h"
#include "Startup/StateMachineController.h"
#include "Tests/Views/ViewTest.h"
#include "Views/Kit/ViewUtils.h"

#include <set>

namespace tavrun {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// The key under which the host records requests for a native dialog; the tests count these calls
// and read their arguments.
constexpr auto kDialog = "AlertViewInterface.showDialog";

class LoadingScreen : public ViewTest {
protected:
    LoadingScreen() { host.answer("DeviceInfoInterface.isConnected", true); }

    /// The screen as the main scene shows it, in the login state of start-up.
    LoadingScene& openAtLogin()
    {
        if (current) {
            current->removeFromParent();
        }
        LoadingScene* page = LoadingScene::createFromCSB();
        page->initChildren();
        scene().addChild(page);
        current = page;
        StateMachineController::sharedController()->setCurrentState(State::Login);
        runFrames(2);
        return *page;
    }

    static UserLocalStorage& storage() { return *UserLocalStorage::getInstance(); }
    // Grows with each login event of the test and is not reset by opening another page, so the
    // expected sizes are running totals.
    const DynamicValueList& logins = record(Events::EVENT_LOGIN_DONE);
    // A Ref, so the page stays valid until the next one replaces it; empty before the first
    // opening.
    engine::Ref<LoadingScene> current;
};

// Here the page makes its own scene, so the popups' base layer must have moved into it; otherwise
// a prompt would open in a scene that is no longer shown.
TEST_F(LoadingScreen, StandingAloneItCarriesThePopupsOverItself)
{
    const engine::Ref<engine::Scene> alone = LoadingScene::createScene();
    engine::stage().replaceScene(alone);
    runFrames(1);
    EXPECT_EQ(popups().getBaseLayer()->parent(), alone.get());

    popups().openGenericPopup(
        "SAVED_GAME", "SAVED_WARN", "NO", "YES", [] {}, [] {}, true);
    settle();
    EXPECT_TRUE(node("leftBtn").isShown()) << "the saved-match prompt is seen over the loading screen";
}

TEST_F(LoadingScreen, TheGuestGoesInAtOnceOnTheFirstVisitAndIsAskedAboutTheSocialLoginLater)
{
    // Raised to the first visit before the page opens. The second raise below is what makes the
    // same button ask.
    storage().incrementVisitNumber();
    openAtLogin();
    press("playGuestBtn");
    EXPECT_THAT(logins, SizeIs(1));
    EXPECT_THAT(host.callsOf(kDialog), IsEmpty());

    storage().incrementVisitNumber();
    openAtLogin();
    press("playGuestBtn");
    ASSERT_THAT(host.callsOf(kDialog), SizeIs(1));
    // The first argument of the first call names the dialog, and the answer event below belongs to
    // it.
    EXPECT_EQ(std::get<std::string>(host.callsOf(kDialog)[0][0]), "fbAlert");
    // Still the one login from the first visit: asking must not log in by itself.
    EXPECT_THAT(logins, SizeIs(1));
    publish(Events::EVENT_FB_ALERT_RESPONSE, false);
    EXPECT_THAT(logins, SizeIs(2)) << "no to the social login is a guest login";
}

TEST_F(LoadingScreen, AReturningGuestGoesInByItselfOnlyWhileARoomIsWaiting)
{
    // A stored player id alone leaves the guest button waiting. Only together with a last room
    // does opening the page log in without a press.
    storage().setPid("p1");
    openAtLogin();
    EXPECT_THAT(logins, IsEmpty());
    EXPECT_TRUE(node("playGuestBtn").isShown());

    storage().setLastRoomId("room9");
    openAtLogin();
    EXPECT_THAT(logins, SizeIs(1));
    EXPECT_FALSE(node("playGuestBtn").isShown()) << "the spinner turns while the room is rejoined";
}

// Sends three answers in turn. A map without an id is a failed login; a null still finishes one
// but leaves storage alone; a full map finishes the second and stores the id and name.
TEST_F(LoadingScreen, ASocialLoginAnswerThatNamesNobodyFailsAndOneThatIsNoMapStoresNothing)
{
    openAtLogin();
    publish(Events::EVENT_FACEBOOK_LOGIN_SUCCESS, DynamicValueMap{{"first_name", "Ann"}});
    EXPECT_THAT(logins, IsEmpty());
    EXPECT_FALSE(storage().isGameCentreEnabled());
    EXPECT_TRUE(node("playGuestBtn").isShown()) << "the player may try again";

    publish(Events::EVENT_FACEBOOK_LOGIN_SUCCESS, DynamicValue::Null);
    EXPECT_THAT(logins, SizeIs(1));
    EXPECT_FALSE(storage().isGameCentreEnabled());

    publish(Events::EVENT_FACEBOOK_LOGIN_SUCCESS,
            DynamicValueMap{{"id", "42"}, {"first_name", "Ann"}, {"access_token", "t"}});
    EXPECT_THAT(logins, SizeIs(2));
    EXPECT_TRUE(storage().isGameCentreEnabled());
    EXPECT_EQ(storage().getSnuid(), "42");
    // The name is the first name, a space and the last name, so the space stays when the last name
    // is missing.
    EXPECT_EQ(storage().getName(), "Ann ") << "a missing last name reads as empty";
}

// The last argument of openGenericPopup decides the outcome: with true the back key leaves the
// popup open, with false it closes it.
TEST_F(LoadingScreen, TheBackKeySparesAStubbornPopupClosesAnotherAndElseAsksBeforeLeaving)
{
    openAtLogin();
    popups().openGenericPopup(
        "SAVED_GAME", "SAVED_WARN", "NO", "YES", [] {}, [] {}, true);
    settle();
    engine::stage().releaseKey(engine::Key::Back);
    settle();
    EXPECT_EQ(textOf("headerText"), "Saved match");

    // Closing from code works on the stubborn popup too, and clears the way for the second one.
    popups().closePopup(true);
    settle();
    popups().openGenericPopup(
        "SAVED_GAME", "SAVED_WARN", "NO", "YES", [] {}, [] {}, false);
    settle();
    engine::stage().releaseKey(engine::Key::Back);
    settle();
    EXPECT_FALSE(popups().isPopupOpen());

    engine::stage().releaseKey(engine::Key::Back);
    settle();
    EXPECT_EQ(textOf("headerText"), "Leaving?");
    // The prompt alone must not quit; only its left button does.
    EXPECT_FALSE(engine::stage().isQuitting());
    press("leftBtn");
    EXPECT_TRUE(engine::stage().isQuitting());
}

TEST_F(LoadingScreen, TipsTurnEveryFourSecondsThroughBothListsAndStartOver)
{
    // Replaced before the page is created, since the page picks its tips from this resource. Of
    // the three lists only "common" and "tavrun_" count, which gives three tips; the one under
    // "other_" must not appear.
    overrideResource("baseConfig.json", R"({"LOADING_TIPS": {"common": ["TIP_CAPTURE", "TIP_BLOCKADE"],
                                            "tavrun_": ["TIP_TEAM_UP"], "other_": ["TIP_MAGIC_BOX"]}})");
    LoadingScene* page = LoadingScene::createFromCSB();
    page->initChildren();
    scene().addChild(page);
    std::vector<std::string> shown;
    for (int tip = 0; tip < 6; ++tip) {
        shown.push_back(textOf("tips"));
        // Slightly more than four seconds, so each reading falls after a change. Over six rounds
        // the surplus adds up to 0.3 seconds, too little to skip a tip.
        runFor(4.05f);
    }
    // Compared as a set because the order of the tips is not fixed. The last check then requires
    // the second round to repeat the first in the same order.
    EXPECT_EQ(std::set(shown.begin(), shown.begin() + 3),
              (std::set<std::string>{ViewUtils::getLocalizedString("TIP_CAPTURE"),
                                     ViewUtils::getLocalizedString("TIP_BLOCKADE"),
                                     ViewUtils::getLocalizedString("TIP_TEAM_UP")}));
    EXPECT_EQ(std::vector(shown.begin(), shown.begin() + 3), std::vector(shown.begin() + 3, shown.end()));
}

TEST_F(LoadingScreen, WithoutTipsTheLayoutsTextStays)
{
    // A plain list where a map is expected counts as no tips. Nine seconds cover two changes, so a
    // timer that ran anyway would have shown itself.
    overrideResource("baseConfig.json", R"({"LOADING_TIPS": ["TIP_CAPTURE"]})");
    LoadingScene* page = LoadingScene::createFromCSB();
    page->initChildren();
    scene().addChild(page);
    runFor(9);
    EXPECT_EQ(textOf("tips"), ViewUtils::getLocalizedString("LOADING_TIP"));
}

} // namespace
} // namespace tavrun
