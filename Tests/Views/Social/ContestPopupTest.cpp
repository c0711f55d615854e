/*
 * Covers the contest popup: paid videos, the countdown, the banner and code redemption. A watched
 * video can be reported in two ways, by the host's answer through entries::videoWatchResult or by
 * a count in UserLocalStorage that the popup polls, and both must lead to a single payment of 100
 * coins. Host answers take effect in later frames, so tests run frames before they look at the
 * coins.
 */
#include "Controllers/HudController.h"
#include "Controllers/UserController.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Globals.h"
#include "Core/Language/Application.h"
#include "Core/Names/Events.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Models/Player/User.h"
#include "Platform/HostEntries.h"
#include "Tests/Views/ViewTest.h"
#include "Views/Lobby/HudLayer.h"
#include "Views/MatchPopups/EnterCodePopup.h"

#include <thread>

namespace tavrun {
namespace {

class Contest : public ViewTest {
protected:
    // The answer is set in the constructor so that it is ready before any test opens the popup.
    Contest() { host.answer("AdsInterface.isAdAvailable", true); }

    // Writes a contest that ends the given number of seconds from now, signs in and opens the
    // popup, in that order because the popup reads both. Returns the signed-in user so that tests
    // can compare coins.
    User& open(std::int64_t endsIn = 3600)
    {
        overrideResource("appConfig.json",
                         R"({"contest": {"image": "contest.png", "ends": )"
                             + std::to_string(Globals::secondNow() + endsIn)
                             + R"(, "actionURL": "https://example.com/c"}})");
        User& user = signIn();
        popups().openContestPopup();
        settle();
        return user;
    }
    // Looks the button up at each call, so it also works after the popup has been closed and
    // opened again.
    static engine::Button& watch() { return node<engine::Button>("watchAdButton"); }
    [[nodiscard]] static int watchedToday() { return UserLocalStorage::getInstance()->getAdsWatched("coin"); }
};

TEST_F(Contest, OneVideoPaysOnceWhicheverWordOfItComesFirst)
{
    User& user = open();
    const std::int64_t coins = user.getCoins();
    press("watchAdButton");
    EXPECT_FALSE(watch().isEnabled()) << "busy";
    EXPECT_EQ(textsSentTo("AdsInterface.playAd"), std::vector<std::string>{"coin"});

    // The host records the watch and answers as well.
    UserLocalStorage::getInstance()->setCountForKey("vq::adwatch::coin", 1);
    // Long enough for the poll to find the recorded count. The host's answer for the same video
    // then comes second and must add nothing.
    runFor(2.1f);
    entries::videoWatchResult("success");
    runFrames(2);
    EXPECT_EQ(user.getCoins(), coins + 100);
    EXPECT_EQ(watchedToday(), 1);
    // The recorded count is used up, so the next poll cannot pay for it again.
    EXPECT_EQ(UserLocalStorage::getInstance()->getCountForKey("vq::adwatch::coin"), 0);
    EXPECT_TRUE(watch().isEnabled());

    // An answer with no video under way is ignored.
    entries::videoWatchResult("success");
    runFrames(2);
    EXPECT_EQ(user.getCoins(), coins + 100) << "no second pay for one video";
    EXPECT_EQ(watchedToday(), 1);
}

TEST_F(Contest, ASkippedVideoPaysNothingAndTheFourthOfTheDayEndsTheOffer)
{
    User& user = open();
    const std::int64_t coins = user.getCoins();
    press("watchAdButton");
    entries::videoWatchResult("skipped");
    runFrames(2);
    EXPECT_EQ(textOf("adMessage"), "Watch the video to the end to earn gold.");
    EXPECT_EQ(user.getCoins(), coins);
    EXPECT_TRUE(watch().isEnabled());

    // The skipped video did not use up the daily allowance: four more are paid, 4 * 100 = 400,
    // before the offer ends.
    for (int video = 1; video <= 4; ++video) {
        popups().closePopup(true);
        settle();
        popups().openContestPopup();
        press("watchAdButton");
        entries::videoWatchResult("success");
        runFrames(2);
    }
    EXPECT_EQ(user.getCoins(), coins + 400);
    EXPECT_EQ(textOf("adMessage"), "No more videos for now. Come back tomorrow.");
    EXPECT_FALSE(watch().isEnabled());
}

TEST_F(Contest, TheWatchResultIsHandledOnTheMainThread)
{
    User& user = open();
    const std::int64_t coins = user.getCoins();
    press("watchAdButton");
    // Joining at once means the host's call has returned before the coins are read. They are still
    // unchanged, since payment waits for a frame on the main thread.
    std::thread([] { entries::videoWatchResult("success"); }).join();
    EXPECT_EQ(user.getCoins(), coins) << "not on the host's thread";
    runFrames(2);
    EXPECT_EQ(user.getCoins(), coins + 100);
}

TEST_F(Contest, AVideoRecordedWithoutAnAnswerIsFoundByThePoll)
{
    User& user = open();
    const std::int64_t coins = user.getCoins();
    press("watchAdButton");
    // Polling without a recorded count pays nothing, however long it runs. Once the count is 1,
    // the next 2.1 seconds are enough.
    runFor(5);
    EXPECT_EQ(user.getCoins(), coins);
    UserLocalStorage::getInstance()->setCountForKey("vq::adwatch::coin", 1);
    runFor(2.1f);
    EXPECT_EQ(user.getCoins(), coins + 100);
}

TEST_F(Contest, TheVideosWorthAndTheTimeLeftAreWordedInThePlayersLanguage)
{
    // The language is set before opening, as the popup words its texts then.
    Application::setCurrentLanguage(LanguageType::French);
    open(2);
    EXPECT_EQ(textOf("watchAdNode/value"), "1 vidéo = 100 or");
    EXPECT_EQ(textOf("endsTimeText"), "Le concours se termine dans \n: 02");
}

TEST_F(Contest, WhatAVideoPaidIsWordedInThePlayersLanguage)
{
    // Four cases use up the day's four paid videos; a fifth language here would find the button
    // disabled.
    const std::pair<LanguageType, std::string_view> cases[] = {
        {LanguageType::English, "You earned 100 gold."},
        {LanguageType::Spanish, "Ganaste 100 de oro."},
        {LanguageType::French, "Vous avez gagné 100 or."},
        {LanguageType::Hindi, "आपने 100 सोना कमाए।"},
    };
    open();
    for (const auto& [language, message] : cases) {
        // The contest popup stays open while the language changes, so the message must be worded
        // when the payment is made.
        Application::setCurrentLanguage(language);
        press("watchAdButton");
        entries::videoWatchResult("success");
        runFrames(2);
        EXPECT_EQ(textOf("paymentMessage"), message);
        // Closes the payment message so that the next round can press the watch button beneath it.
        press("okBtn");
        settle();
    }
}

TEST_F(Contest, TheBannerCountsDownToTheEndAndTheRedeemedCodeIsAnswered)
{
    open(2);
    EXPECT_EQ(textOf("endsTimeText"), "Contest ends in \n: 02");
    press("contestURLopener");
    EXPECT_EQ(textsSentTo("EngineSupport.openAddress"), std::vector<std::string>{"https://example.com/c"});
    // Runs past the two-second end, at which the "running" part gives way to the "ended" one.
    runFor(3);
    EXPECT_FALSE(node("running").isShown());
    EXPECT_TRUE(node("ended").isShown());

    // A result with ER is answered by a message, and one with PO adds to the player's potions. The
    // message box is closed in between so that the second result starts without it.
    publish(Events::EVENT_REDEEM_CODE_RESULT, DynamicValueMap{{"ER", 2}});
    EXPECT_EQ(textOf("normalContent"), "This code has been used already.");
    popups().closeGenericPopup();
    publish(Events::EVENT_REDEEM_CODE_RESULT, DynamicValueMap{{"PO", 50}});
    settle();
    EXPECT_EQ(UserController::sharedController()->getCurrentUser()->getPotions(), 50);
}

TEST_F(Contest, ABannerPictureThatDoesNotComeEndsTheSpinnerWithTheCupInItsPlace)
{
    open();
    EXPECT_TRUE(node("contestNode/loader").isShown());
    // No picture arrives in this time, so the spinner must give up by itself. The contest goes on
    // running regardless.
    runFor(30);
    EXPECT_FALSE(node("contestNode/loader").isShown());
    EXPECT_TRUE(node("contestNode/info").isShown());
    EXPECT_TRUE(node("running").isShown());
}

TEST_F(Contest, TheTopBarsFreeCoinsBadgeCountsTheVideosOnceThePopupCloses)
{
    User& user = open();
    HudLayer* bar = HudController::sharedController()->getHudLayer();
    ASSERT_NE(bar, nullptr);
    // Brings the badge up to date once by hand, so that it is known to be visible before the
    // videos start.
    bar->updateAdCounter();
    const engine::Node& badge = *bar->find("giftCounter");
    ASSERT_TRUE(badge.isVisible());
    for (int video = 1; video <= 4; ++video) {
        popups().closePopup(true);
        settle();
        popups().openContestPopup();
        press("watchAdButton");
        entries::videoWatchResult("success");
        runFrames(2);
    }
    // Without this the visible badge below would prove nothing: the offer must be used up while
    // the bar still shows its old state.
    ASSERT_FALSE(User::canShowRewardAds("coin"));
    EXPECT_TRUE(badge.isVisible()) << "the bar hears of no video by itself";
    // Closing the popup is what refreshes the bar.
    popups().closePopup(true);
    EXPECT_FALSE(badge.isVisible());
    EXPECT_GT(user.getCoins(), 0);
}

TEST_F(Contest, TheRedeemButtonOpensTheCodeEntryForARewardCode)
{
    open();
    press("redeemBtn");
    settle();
    const auto* entry = popups().cached<EnterCodePopup>();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(popups().isTopPopup(entry));
    EXPECT_TRUE(node("watchAdButton").isVisible()) << "over the contest";
    // Compares the text key, which does not depend on the language in force.
    EXPECT_EQ(entry->find<engine::Text>("headerText")->key(), "ENTER_REWARD_REDEEM_CODE");
}

} // namespace
} // namespace tavrun
