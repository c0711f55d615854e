/*
 * Tests the shop from catalogue to credit: which rows and tabs it shows, how a buy button waits
 * for its purchase, and how a finished payment reaches the player. Purchases go out through the
 * host and come back by product id through onBuyResponsePackageId. Replaced resources must be in
 * place before the popup opens.
 */
#include "Core/Names/Events.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Widgets/Widget.h"
#include "Models/Player/Reward.h"
#include "Models/Player/User.h"
#include "Tests/Views/ViewTest.h"
#include "Views/Popups/ShopPopup.h"

namespace tavrun {
namespace {

using testing::ElementsAre;

class Shop : public ViewTest {
protected:
    // Tells whether a row shows its spinner, and checks on the way that its buy button is enabled
    // exactly when the spinner is hidden. The row is a node path such as "option2".
    static bool isBusy(const std::string& row)
    {
        const bool spins = node(row + "/spinner").isVisible();
        EXPECT_NE(spins, node<engine::Widget>(row + "/buyBtn").isEnabled());
        return spins;
    }
};

TEST_F(Shop, ABuyButtonOfAnyCatalogueIsBusyUntilItsOwnPurchaseIsOver)
{
    popups().openShopPopup(ShopType::Coins, "Coin Store");
    EXPECT_EQ(textOf("option4/curr"), "12 K");
    EXPECT_EQ(textOf("option4/buyBtn/text"), "14.99 USD");

    // The first element spells out std::pair so that the bare braces after it can take the same
    // type.
    for (const auto& [tab, product] :
         {std::pair{"tab1", "coins_1800"}, {"tab2", "gems_70"}, {"tab3", "xpboost_3x_6h"}}) {
        press(tab);
        press("option2/buyBtn");
        // The second press falls on a busy button and sends nothing, hence one purchase per tab in
        // the final list.
        press("option2/buyBtn");
        // An answer for another product must leave this row waiting.
        popups().onBuyResponsePackageId("coins_500");
        EXPECT_TRUE(isBusy("option2")) << product;
        popups().onBuyResponsePackageId(product);
        EXPECT_FALSE(isBusy("option2")) << product;
    }
    EXPECT_THAT(textsSentTo("PaymentInterface.purchase"), ElementsAre("coins_1800", "gems_70", "xpboost_3x_6h"));
}

TEST_F(Shop, ShowsThePlayersVariantAndHidesTheRowsThatItLacks)
{
    // Variant 2 reads the store whose name ends in _2. It holds option2 alone, so option1 is
    // hidden and the grant of 7 becomes the row's text.
    overrideResource("storeConfig.json", R"({"tavrun_coin_store_2": {
        "option2": {"seq": 1, "id": "few", "grant": 7, "cost": "1", "curr": "EUR"}}})");
    signIn().setShopVariant(2);

    popups().openShopPopup(ShopType::Coins, "");

    EXPECT_FALSE(node("option1").isVisible());
    EXPECT_TRUE(node("option2").isVisible());
    EXPECT_EQ(textOf("option2/curr"), "7");
}

TEST_F(Shop, FindsOnlyBoostersByTheirProductId)
{
    // Six hours are 6 * 3600 = 21600 seconds. A coin product yields an empty configuration.
    EXPECT_EQ(ShopPopup::getConfigForPkgId("xpboost_3x_6h").get("time").asInt(), 21600);
    EXPECT_TRUE(ShopPopup::getConfigForPkgId("coins_500").empty());
}

TEST_F(Shop, FillsABoosterViewAndATabBarWhereTheLayoutHasThem)
{
    // The layout has no tab2 and a single booster row, so filling the view and switching tabs must
    // cope with absent nodes.
    overrideResource("shopPopup.csb", R"({"class": "ShopPopup", "children": [
        {"name": "tabBar", "children": [{"name": "tab1", "type": "button"}, {"name": "tab3", "type": "button"}]},
        {"name": "xpStore", "children": [{"name": "boost2", "children": [
            {"name": "curr", "type": "text"}, {"name": "time", "type": "text"}, {"name": "buyBtn", "type": "button"}]}]}]})");
    popups().openShopPopup(ShopType::Coins, "");

    popups().cached<ShopPopup>()->prepareXpStore();
    popups().cached<ShopPopup>()->setTab(ShopType::XpBoosters);

    EXPECT_EQ(textOf("boost2/curr"), "x 3");
    EXPECT_EQ(textOf("boost2/time"), "6 Hrs");
    EXPECT_TRUE(node<engine::Widget>("tab1").isEnabled());
    // The button of the current tab is disabled, the other one stays usable.
    EXPECT_FALSE(node<engine::Widget>("tab3").isEnabled());
}

TEST_F(Shop, APurchaseIsCreditedAndSavedAsItsPopupOpensWhoseOkClosesTheStoreToo)
{
    const User& user = signIn();
    popups().openShopPopup(ShopType::Coins, "");
    Reward reward;
    reward.initialize(0, 500, 0, 0);

    popups().openPaymentDonePopup("PAYMENT_SUCCESS", "", &reward);
    // Checked before any button is pressed: the 500 coins join the 200 already held, and 700 is
    // saved as soon as the popup opens.
    EXPECT_EQ(UserLocalStorage::getInstance()->getUserWordGameState().get("coins").asInt(), 700);

    tapBesidePopup();
    // A tap outside does not dismiss the payment popup, so it and the store are both still open
    // until OK closes them.
    EXPECT_EQ(popups().countOpenPopups(), 2);
    press("okBtn");
    EXPECT_FALSE(popups().isPopupOpen());
    EXPECT_EQ(user.getCoins(), 700);
}

TEST_F(Shop, ABoosterIsAnnouncedOnceWhenItsPopupHasGone)
{
    signIn();
    const DynamicValueList& announced = record(Events::EVENT_BOOSTER_BUY_ANIM);
    Reward booster;
    booster.initialize(2, 3600);

    popups().openPaymentDonePopup("", "", &booster);
    EXPECT_FALSE(node("boughtCoin").isVisible());
    press("okBtn");
    // OK alone announces nothing yet; the event comes once the popup has finished closing.
    EXPECT_TRUE(announced.empty());
    settle();
    // A later popup without a reward must not announce the earlier booster again, so the total
    // stays at 1.
    popups().openPaymentDonePopup("", "", nullptr);
    press("okBtn");
    settle();
    EXPECT_EQ(announced.size(), 1U);
}

} // namespace
} // namespace tavrun
