/*
 * Plays the mystery box popup as a player would, with taps on its buttons and server results fed
 * in by hand, and compares both the user record and the visible nodes. Each test signs a player in
 * with a given wait for the free box and a number of paid ones, opens the popup and then lets game
 * time run. An answer credits the user at once, while the reveal needs further frames, so record
 * checks can follow an answer directly but node checks come after a run.
 */
#include "Views/Social/MysteryBoxPopup.h"

#include "Controllers/UserController.h"
#include "Core/Globals.h"
#include "Core/Names/Protocol.h"
#include "Engine/Widgets/Button.h"
#include "Models/Player/User.h"
#include "Network/NetworkController.h"
#include "Tests/Views/ViewTest.h"

#include <cmath>

namespace tavrun {
namespace {

using testing::ElementsAre;

class MagicBox : public ViewTest {
protected:
    /// With the free box due when `nextChest` is 0 or less.
    User& player(float nextChest, int paidBoxes)
    {
        User& user = signIn();
        // Coins are not among these keys, so the 200 from signIn stay and serve as the base of the
        // coin totals expected in the tests.
        user.deserialize({{"MB", paidBoxes}, {"chest", DynamicValueMap{{"interval", 3600}, {"next", nextChest}}}});
        return user;
    }
    static void open()
    {
        popups().openMysteryBoxPopup();
        runFor(1.5f);
    }
    static void answer(const DynamicValueMap& result) { popups().mysteryBoxResult(result); }
    [[nodiscard]] static bool shown(std::string_view name) { return node(name).isShown(); }
};

TEST_F(MagicBox, AFreeBoxOfCoinsAndGemsShowsBothAndOnlyThenOffersTheNext)
{
    User& user = player(0, 1);
    open();
    // One free box that is due plus one paid box.
    EXPECT_EQ(textOf("countContainer/value"), "2");
    press("chestOpenBtn");
    answer({{"co", 120}, {"po", 3}});
    // Opening the free box restarts its wait at the full interval of 3600, and the paid box stays
    // in stock.
    EXPECT_EQ(user.getNextChestTime(), 3600) << "the free box went first";
    EXPECT_EQ(user.getTotalMysteryBox(), 1);
    // The 200 coins from signing in plus the 120 of this box.
    EXPECT_EQ(user.getCoins(), 320);
    EXPECT_EQ(user.getPotions(), 3);

    runFor(1.5f);
    EXPECT_EQ(textOf("reward1Icon/count"), "x 120");
    EXPECT_EQ(textOf("reward2Icon/count"), "x 3");
    EXPECT_FALSE(shown("openNextBtn")) << "while the second reward rises";
    EXPECT_THAT(sounds, testing::Contains("second_box_reward.mp3"));
    // Rewards rise one after the other: 1.5 seconds after the answer the second is still moving,
    // and one more second finishes it and brings the button for the next box.
    runFor(1);
    EXPECT_TRUE(shown("reward2Icon"));
    EXPECT_TRUE(shown("openNextBtn"));
    EXPECT_EQ(textOf("countContainer/value"), "1");

    press("openNextBtn");
    // Pressing openNextBtn already opens the next box, so the answer can follow without another
    // tap on chestOpenBtn.
    answer({{"po", 5}});
    EXPECT_EQ(user.getTotalMysteryBox(), 0) << "then a bought one";
    runFor(2);
    EXPECT_EQ(textOf("reward1Icon/count"), "x 5");
    EXPECT_FALSE(shown("reward2Icon"));
    EXPECT_FALSE(shown("openNextBtn"));
    EXPECT_FALSE(shown("countContainer"));

    // With no box left, the player takes what it paid and is back in the lobby.
    EXPECT_TRUE(shown("collectBtn"));
    press("collectBtn");
    settle();
    EXPECT_FALSE(popups().isPopupOpen());
}

TEST_F(MagicBox, ABoxBoughtAndOpenedWhileThePopupComesInRevealsWhatItHolds)
{
    User& user = player(600, 0);
    popups().openMysteryBoxPopup();
    runFor(0.2f);
    user.updatePaidMysteryBoxes(1);
    // The handler is called directly because press would first let half a second pass, and the
    // click has to fall 0.2 seconds into the entrance.
    popups().cached<MysteryBoxPopup>()->onButtonClicked(&node<engine::Button>("chestOpenBtn"),
                                                        CustomButtonEvent::Click);
    answer({{"co", 90}});
    EXPECT_EQ(user.getCoins(), 290);
    runFor(2.5f);
    EXPECT_TRUE(shown("reward1Icon"));
    EXPECT_EQ(textOf("reward1Icon/count"), "x 90");
    EXPECT_TRUE(shown("collectBtn"));
}

TEST_F(MagicBox, ALateResultLetsThePlayerLeaveAndTheRevealGoesOnWhenItComes)
{
    player(0, 0);
    open();
    press("chestOpenBtn");
    runFor(1);
    EXPECT_TRUE(shown("spinner"));
    EXPECT_FALSE(shown("bottomMenu"));
    // Four seconds after the tap there is still no answer, and the menu with its back button
    // returns so that the player is not held in the popup.
    runFor(3);
    EXPECT_TRUE(shown("bottomMenu"));
    EXPECT_TRUE(shown("bottomMenu/backBtn"));

    // As the connection hands it on.
    UserController::sharedController()->onMessage("MR", {{"co", 60}});
    runFor(1);
    EXPECT_FALSE(shown("spinner"));
    EXPECT_FALSE(shown("bottomMenu"));
    EXPECT_EQ(textOf("reward1Icon/count"), "x 60");
}

TEST_F(MagicBox, ABoxClosedWhileItOpenedCannotLendItsRewardToTheNext)
{
    // The result may reach the popup before it closes or come in after it has gone; both must
    // credit the coins and leave nothing behind for the next opening.
    for (const bool answeredBeforeClosing : {true, false}) {
        // Signing in again puts the coins back to 200, so both rounds expect 300 in spite of the
        // 70 paid at the end of the first.
        User& user = player(0, 2);
        open();
        press("chestOpenBtn");
        if (answeredBeforeClosing) {
            answer({{"co", 100}});
        } else {
            runFor(1);
        }
        popups().closePopup(true);
        settle();
        if (!answeredBeforeClosing) {
            answer({{"co", 100}});
        }
        EXPECT_EQ(user.getCoins(), 300) << "credited all the same";

        open();
        press("chestOpenBtn");
        runFor(1.5f);
        // The second box has no answer yet. A result kept from the first box would show here as a
        // reward of 100 in place of the spinner.
        EXPECT_TRUE(shown("spinner")) << answeredBeforeClosing;
        EXPECT_FALSE(shown("reward1Icon")) << answeredBeforeClosing;
        answer({{"co", 70}});
        runFor(1);
        EXPECT_EQ(textOf("reward1Icon/count"), "x 70");
        popups().closePopup(true);
        settle();
    }
}

TEST_F(MagicBox, OnlyAFailedPurchaseOfABoxFreesTheBuyButton)
{
    const User& user = player(600, 0);
    open();
    EXPECT_EQ(textOf("nextBoxTime"), "Next free box in 10: 00");
    press("buyBtn");
    EXPECT_THAT(host.callsOf("PaymentInterface.purchase"),
                ElementsAre(std::vector<engine::HostValue>{std::string(MysteryBoxPopup::paidBoxProduct())}));
    auto& buy = node<engine::Button>("buyBtn");
    EXPECT_FALSE(buy.isEnabled());
    // A failure that names another product leaves the button disabled; the one that names the box
    // frees it.
    popups().onBuyResponsePackageId("tavrun_coins_1");
    EXPECT_FALSE(buy.isEnabled());
    popups().onBuyResponsePackageId("mystery_3_1usd");
    EXPECT_TRUE(buy.isEnabled());
    EXPECT_FALSE(shown("buyBtnSpinner"));

    // 600 seconds less 61 leaves about 539, hence the limit of 540. The label shows whole seconds
    // rounded up, so the expected text is built from the same rounding.
    runFor(61);
    const auto left = static_cast<std::int64_t>(std::ceil(user.getNextChestTime()));
    EXPECT_LT(left, 540);
    EXPECT_EQ(textOf("nextBoxTime"), "Next free box in " + Globals::formatTimeEasy(left)) << "the countdown goes on";
}

TEST_F(MagicBox, WithNoBoxTheOpenButtonOnlyAsksTheServer)
{
    player(600, 0);
    open();
    EXPECT_FALSE(shown("chestOpenBtn"));
    // The button is hidden and cannot be tapped, so the click goes straight to the handler. It
    // must neither start a purchase nor replace the countdown.
    popups().cached<MysteryBoxPopup>()->onButtonClicked(&node<engine::Button>("chestOpenBtn"),
                                                        CustomButtonEvent::Click);
    EXPECT_EQ(host.callsOf("PaymentInterface.purchase").size(), 0U);
    EXPECT_TRUE(shown("nextBoxTime"));
}

} // namespace
} // namespace tavrun
