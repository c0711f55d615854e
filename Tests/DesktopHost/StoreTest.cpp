/*
 * Buys from the desktop host's store while signed in to a server that the test runs itself, and
 * counts the receipts that reach it. A purchase opens a dialog, and confirming it makes a receipt
 * that is sent only once the pending queue has been checked in that run. A purchase whose receipt
 * did not get through stays pending, and is delivered later instead of being sold anew.
 */
#include "Controllers/UserController.h"
#include "Core/Config/Deployment.h"
#include "Network/NetworkController.h"
#include "Platform/PaymentInterface.h"
#include "Server/Startup/LocalServer.h"
#include "Tests/DesktopHost/DesktopHostTest.h"

namespace tavrun::desktop {
namespace {

using Network = server::LocalServer::Network;

/// A player who is signed in to a real server, which does not know the product and so answers without a popup.
class DesktopStore : public DesktopHostTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(localServer.start(), std::nullopt);
        localServer.setObserver([this](const server::Message& message) {
            if (message.type == "ps") {
                receipts.push_back(message.payload["txnId"].asString());
            }
        });
        // The server has to be running before its address is read, and the address set before the
        // controller is first asked for, since that call starts the connection.
        deployment().serverUrl = localServer.socketUrl();
        NetworkController::sharedController();
        ASSERT_TRUE(runUntil([] { return UserController::sharedController()->getCurrentUser() != nullptr; }));
    }

    static void checkQueue()
    {
        PaymentInterface::getInstance()->iterateThroughPendingPurchaseQueue();
        runFrames(5);
    }

    static void buy()
    {
        PaymentInterface::getInstance()->purchase("parrot");
        press("purchaseDialog/confirmBtn");
    }

    // Leaves one purchase unfinished. The queue is checked first, so that the cut line alone holds
    // the receipt back, and the last check shows that reconnecting does not send it by itself.
    void buyWhileTheLineIsCut()
    {
        checkQueue();
        localServer.setNetwork(Network::Cut);
        buy();
        localServer.setNetwork(Network::Whole);
        ASSERT_TRUE(runUntil([] { return NetworkController::sharedController()->isConnected(); }));
        ASSERT_TRUE(receipts.empty());
    }

    std::vector<std::string> receipts;
    // Declared after the receipts, so it is destroyed before the list that its observer writes to.
    server::LocalServer localServer{{}};
};

TEST_F(DesktopStore, SellsOnlyWhatIsConfirmedAndForgetsWhatIsFinished)
{
    checkQueue();
    PaymentInterface::getInstance()->purchase("parrot");
    EXPECT_THAT(shown("purchaseDialog/dialogMessage"), testing::HasSubstr("No money is charged"));
    press("purchaseDialog/cancelBtn");
    EXPECT_TRUE(receipts.empty());

    buy();
    buy();
    // A finished purchase that was not forgotten would be sent again here and push the count above
    // 2.
    checkQueue();
    ASSERT_EQ(receipts.size(), 2U);
    EXPECT_NE(receipts[0], receipts[1]);
}

TEST_F(DesktopStore, NamesAProductByWhatItGives)
{
    const std::pair<const char*, const char*> cases[] = {{"coins_500", "500 coins"},
                                                         {"gems_70", "70 gems"},
                                                         {"xpboost_3x_6h", "XP x 3 for 6 Hrs"},
                                                         {"parrot", "parrot"}};
    for (const auto& [product, title] : cases) {
        PaymentInterface::getInstance()->purchase(product);
        EXPECT_EQ(shown("purchaseDialog/dialogDetail"), title);
        press("purchaseDialog/cancelBtn");
    }
}

TEST_F(DesktopStore, DeliversAnUnfinishedPurchaseInALaterRunButNotBeforeItIsAsked)
{
    buyWhileTheLineIsCut();
    startHost();
    runFor(2);
    EXPECT_TRUE(receipts.empty());

    checkQueue();
    checkQueue();
    EXPECT_EQ(receipts.size(), 1U);
}

TEST_F(DesktopStore, HoldsBackAPurchaseMadeBeforeTheFirstCheck)
{
    buy();
    EXPECT_TRUE(receipts.empty());
    checkQueue();
    EXPECT_EQ(receipts.size(), 1U);
}

TEST_F(DesktopStore, DeliversAnUnfinishedPurchaseRatherThanSellItTwice)
{
    buyWhileTheLineIsCut();
    PaymentInterface::getInstance()->purchase("parrot");
    // No dialog opens, because the call hands over the purchase still pending; the count of 1
    // rules out a second sale.
    EXPECT_FALSE(isOpen("purchaseDialog"));
    runFrames(5);
    EXPECT_EQ(receipts.size(), 1U);
}

} // namespace
} // namespace tavrun::desktop
