/*
 * Drives the user controller against a served game: requests go out, the server's answers come
 * back, and the tests compare the user, the device's storage, the recorded events and the host's
 * calls. Messages and deferred events need frames to travel, so a test runs some before it looks.
 * The controller and the storage are shared instances, and what is stored on the device outlives a
 * reset of the controller.
 */
#include "Controllers/UserController.h"

#include "Controllers/PopupController.h"
#include "Core/Names/Events.h"
#include "Core/UserLocalStorage.h"
#include "Network/Packets/UserPackets.h"
#include "Startup/PreLoader.h"
#include "Tests/Support/Engine/LogCapture.h"
#include "Tests/Support/Game/ServedGameTest.h"

#include <gmock/gmock.h>

namespace tavrun {
namespace {

using testing::Each;
using testing::HasSubstr;
using testing::Not;

class UserControllerTest : public support::ServedGameTest {
protected:
    UserControllerTest() { PreLoader::getInstance()->init(); }

    static UserController& users() { return *UserController::sharedController(); }
    static UserLocalStorage& storage() { return *UserLocalStorage::getInstance(); }
    static int openPopups() { return PopupController::sharedController()->countOpenPopups(); }
    std::size_t finishedPurchases() { return host.callsOf("PaymentInterface.finishPurchase").size(); }
};

TEST_F(UserControllerTest, SendsTheEmailAddressOnlyUntilItHasAnIdAndLogsNoSecret)
{
    // The capture has to exist before the secrets are stored, or a line logged on the way would
    // escape the check at the end.
    const support::LogCapture log;
    storage().setEmail("secret@example.com");
    storage().setAccessToken("secret-token");
    ASSERT_TRUE(signIn());
    EXPECT_EQ(storage().getPid(), user()->getPid());
    users().sendUserGet();
    runFrames(2);

    const auto requests = serverHeard("ug");
    // Signing in sent the first request and sendUserGet the second. By then the player has an id
    // and a token, so the token takes the address's place.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0]["email"], "secret@example.com");
    EXPECT_EQ(requests[1]["AT"], "secret-token");
    EXPECT_FALSE(requests[1].contains("email"));
    EXPECT_THAT(log.lines, Each(Not(HasSubstr("secret"))));
}

TEST_F(UserControllerTest, ASecondRecordReplacesTheFirstAndItsCountdown)
{
    const auto& loaded = record(Events::EVENT_PLAYER_LOADED);
    const auto& chestReady = record(Events::EVENT_CHEST_BTN_TOGGLE);
    users().onUserGet(UserGetResponsePkt::createPacket({{"coins", 1}}));
    users().onUserGet(UserGetResponsePkt::createPacket({{"level", 2}}));
    // Long enough for the chest countdown to end. Had the first user's countdown survived its
    // replacement, the event would come twice.
    runFor(11);

    // The second record names no coins, so the balance is a new user's 200 and not the 1 of the
    // first record.
    EXPECT_EQ(user()->getCoins(), 200);
    EXPECT_EQ(loaded.size(), 2);
    EXPECT_EQ(chestReady.size(), 1);
}

TEST_F(UserControllerTest, AClearedLevelReachesTheServerAndTheDevice)
{
    ASSERT_TRUE(signIn());
    user()->updateCoinCount(40, false);
    user()->updateExtraWord(3, false);
    users().clearedLevel(8, "9");
    // As when the game is closed right after the level.
    NetworkController::reset();
    UserController::reset();
    runFrames(2);

    // The message carries what the level earned, 40 coins and 3 words, not the balance. The server
    // adds it to its own 200, hence 240 after the next sign-in.
    EXPECT_EQ(serverHeard("CL").at(0), (DynamicValueMap{{"CO", 40}, {"LV", 8}, {"PZ", "9"}, {"EW", 3}}));
    ASSERT_TRUE(signIn());
    const DynamicValueMap fromServer = user()->getWordGameStateAsMap();
    EXPECT_EQ(fromServer["coins"].asInt(), 240);

    // Recording starts after the sign-in, whose own event would otherwise be counted.
    const auto& loaded = record(Events::EVENT_PLAYER_LOADED);
    users().loadPlayerOffline();
    EXPECT_EQ(user()->getWordGameStateAsMap(), fromServer);
    // The offline player is there at once, but the announcement waits for a later frame.
    EXPECT_TRUE(loaded.empty());
    runFrames(2);
    EXPECT_EQ(loaded.size(), 1);
}

TEST_F(UserControllerTest, CreditsAPurchaseOnlyOnSuccessButFinishesItEitherWay)
{
    ASSERT_TRUE(signIn());
    // A failed purchase still has to be finished with the store, though it credits nothing and
    // opens no popup.
    serverSays({"us", "PSA", {{"SU", false}, {"pkgId", "coins"}, {"CO", 5000}}});
    EXPECT_EQ(user()->getCoins(), 200);
    EXPECT_EQ(openPopups(), 0);
    EXPECT_EQ(finishedPurchases(), 1);

    // The leak checker sees to it that the reward goes once it is credited.
    serverSays({"us", "PSA", {{"SU", true}, {"pkgId", "coins"}, {"CO", 5000}, {"PO", 2}}});
    EXPECT_EQ(user()->getCoins(), 5200);
    EXPECT_EQ(user()->getPotions(), 2);
    EXPECT_EQ(openPopups(), 1);
    EXPECT_EQ(finishedPurchases(), 2);
}

TEST_F(UserControllerTest, ABoosterComesFromTheStoresCatalogue)
{
    ASSERT_TRUE(signIn());
    serverSays({"us", "PSA", {{"SU", true}, {"pkgId", "xpboost_3x_6h"}, {"CO", 5000}}});

    EXPECT_TRUE(user()->isBoosterActive());
    EXPECT_EQ(user()->getBoostMultiplier(), 3);
    // The package id names a booster, so the 5000 coins in the same message are not credited.
    EXPECT_EQ(user()->getCoins(), 200);
}

TEST_F(UserControllerTest, SwitchesAreStoredAndAnnounced)
{
    const auto& chat = record(Events::EVENT_CHAT_TOGGLED);
    const auto& notifications = record(Events::EVENT_QUEUE_NOTIF);
    users().toggleChat(false);
    users().toggleNotification(false);
    users().toggleVibration(false);

    EXPECT_TRUE(storage().getChatDisabled());
    // Chat is stored inverted, as disabled, and the vibration switch is read back through getSFX.
    // Sound was not switched and stays on.
    EXPECT_FALSE(users().isChatOn() || users().isNotificationOn() || storage().getSFX());
    EXPECT_TRUE(users().isSoundOn());
    EXPECT_EQ(chat.size(), 1);
    EXPECT_EQ(notifications, DynamicValueList{"all"});
}

} // namespace
} // namespace tavrun
