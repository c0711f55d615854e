/*
 * Runs the whole game through guest and social logins and checks what is stored and which screen
 * follows. Some tests use the buttons, others publish the login events themselves, also at times
 * when no login is under way.
 */
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Core/UserLocalStorage.h"
#include "Tests/Support/WholeGame/WholeGameTest.h"

namespace tavrun {
namespace {

using LoginTest = support::WholeGameTest;
using drive::Player;

TEST_F(LoginTest, ASocialPlayerIsNotAskedAgain)
{
    ASSERT_TRUE(play("tap fbLoginBtn\n until coinCount"));
    ASSERT_TRUE(play("restart"));

    // Waits for whichever screen comes first, so that a login screen is told apart from a slow
    // start.
    ASSERT_EQ(player().waitFor("either", [] { return Player::sees("coinCount") || Player::sees("loginButtons"); }),
              std::nullopt);
    EXPECT_FALSE(Player::sees("loginButtons"));
}

TEST_F(LoginTest, AnIdentityWithMissingKeysIsStoredAsFarAsItGoes)
{
    ASSERT_TRUE(play("until playGuestBtn"));
    // Without names or an e-mail address; the token, which the server asks for with a social id, is there.
    publish(Events::EVENT_FACEBOOK_LOGIN_SUCCESS, DynamicValueMap{{"id", "42"}, {"access_token", "t"}});

    EXPECT_EQ(UserLocalStorage::getInstance()->getSnuid(), "42");
    // With no names in the identity, the stored name is a single space and not empty.
    EXPECT_EQ(UserLocalStorage::getInstance()->getName(), " ");
    EXPECT_EQ(UserLocalStorage::getInstance()->getAccessToken(), "t");
    EXPECT_TRUE(play("expect level Lvl 1"));
}

TEST_F(LoginTest, AFailureDuringPlayKeepsTheLoginButtonsAway)
{
    ASSERT_TRUE(play("login"));
    publish(Events::EVENT_FACEBOOK_LOGIN_FAILED);

    EXPECT_FALSE(Player::sees("loginButtons"));
}

TEST_F(LoginTest, ASuccessDuringPlayStartsTheGameOver)
{
    // Going on to level 2 first makes it visible that the restart below keeps the progress.
    ASSERT_TRUE(play("login\n solve\n tap nextLevelBtn"));
    publish(Events::EVENT_FACEBOOK_LOGIN_SUCCESS, DynamicValueMap{{"id", "42"}});

    EXPECT_TRUE(play("gone coinCount\n expect level Lvl 2\n solve\n expect newLevel 3"));
}

} // namespace
} // namespace tavrun
