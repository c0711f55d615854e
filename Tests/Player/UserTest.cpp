/*
 * Checks the player's model on its own: how it reads the server's record, and how its balances,
 * levels, countdowns and rewards change afterwards. Most tests feed it a record through
 * deserialize, then act on it or let time pass. Some changes show at once in the getters, while
 * others also reach listeners as events, directly or through the pending queue. The level's
 * unfinished earnings are kept apart from the settled balance, which matters for what is saved
 * offline.
 */
#include "Models/Player/User.h"

#include "Core/Config/ConfigController.h"
#include "Core/Config/Deployment.h"
#include "Core/Events/PendingEventManager.h"
#include "Core/Globals.h"
#include "Core/Names/Events.h"
#include "Core/UserLocalStorage.h"
#include "Core/Values/JsonController.h"
#include "Engine/Core/Clock.h"
#include "Models/Match/MatchTypes.h"
#include "Tests/Support/Game/GameTest.h"

#include <limits>

namespace tavrun {
namespace {

using namespace std::chrono_literals;

class UserTest : public support::GameTest {
protected:
    void read(std::string_view json) { user.deserialize(JsonController::getValueMapFromJson(json)); }

    User user;
};

TEST_F(UserTest, ReadsTheServersRecord)
{
    // The record mixes kinds on purpose: potions come as text and the puzzle id as a number, and
    // both are converted. The coins exceed 32 bits.
    read(R"({"id": 7, "name": "Robin", "coins": 5000000000, "potions": "3", "PUZ": 12, "gameCode": "AB",
             "chest": {"next": 45.5}, "banInfo": {"ban": true}, "ADS": {"RW": [0, 50, 0, 0], "EB": false},
             "CFV": {"STR": 7}, "RCN": {"2": [100, 500]}, "goalRewards": ["g1"], "AR": "link",
             "US": {"UN": true, "XPB": false, "invite": [0, 9, 0, 0]}, "GP": 7, "2GW": 1, "4GW": 2})");

    EXPECT_EQ(user.getPid(), "7");
    EXPECT_EQ(user.getAlias(), "Robin");
    EXPECT_EQ(user.getCoins(), 5'000'000'000);
    EXPECT_EQ(user.getPotions(), 3);
    EXPECT_EQ(user.getCurrentPuzzleId(), "12");
    EXPECT_EQ(user.getReferralCode(), "AB");
    EXPECT_EQ(user.getNextChestTime(), 45.5f);
    // The record gives only the time to the next chest, so the interval keeps its default.
    EXPECT_EQ(user.getChestInterval(), 30);
    EXPECT_TRUE(user.getUserBanned());
    EXPECT_EQ(user.getAdReward()->getCoin(), 50);
    EXPECT_EQ(user.getReferralReward()->asString(), "9 gold ");
    EXPECT_TRUE(user.checkPendingReward("g1"));
    EXPECT_FALSE(user.isAdEnabled() || user.isUndoEnabled() || user.isXpBoosterEnabled());
    EXPECT_EQ(user.getVersionForConfig("storeConfig"), 7);
    EXPECT_EQ(user.getVersionForConfig("appConfig"), -1);
    // The costs are keyed by room type and indexed from 0, so index 1 is 500. An index outside the
    // list, 2 or -1, costs 0.
    EXPECT_EQ(user.getRoomCost(RoomType::KILLERS_CLUB, 1), 500);
    EXPECT_EQ(user.getRoomCost(RoomType::KILLERS_CLUB, 2) + user.getRoomCost(RoomType::KILLERS_CLUB, -1), 0);
    // Wins are summed over both table sizes, 1 + 2 = 3. Of 7 games that is 42.86 percent, and the
    // fraction is dropped.
    EXPECT_EQ(user.getPlayerStatsAsMap().get("gamesWon"), "3 of 7");
    EXPECT_EQ(user.getPlayerStatsAsMap().get("winRate"), "42 %");
    EXPECT_EQ(user.getFtueStage(), 1) << "a player who has played is past the tutorial, whatever the record says";
    EXPECT_EQ(UserLocalStorage::getInstance()->getBranchData(), "link");
    EXPECT_EQ(UserLocalStorage::getInstance()->getBranchDataExpiry(), Globals::millisecondNow() + 60'000);
}

TEST_F(UserTest, SkipsWhatIsOfTheWrongKind)
{
    read(R"({"name": "", "GP": "12", "WS": 5000000000, "US": [1], "chest": 5, "ADS": {"RW": [0, 50, 0]}})");

    EXPECT_EQ(user.getAlias(), "Alias");
    EXPECT_EQ(user.getCoins(), 200);
    // Games played as text and a streak too large for an int are both skipped, not converted or
    // cut down.
    EXPECT_EQ(user.getGamesPlayed() + user.getWinStreak(), 0);
    // With no games played there is nothing to divide by, so the rate is a text of its own.
    EXPECT_EQ(user.getPlayerStatsAsMap().get("winRate"), "N/A");
    EXPECT_EQ(user.getUndoMultiplier(), 1);
    // A reward list of three is not taken, and the default reward of 100 stays.
    EXPECT_EQ(user.getAdReward()->getCoin(), 100);
}

TEST_F(UserTest, ANamedLevelWinsOverTheOneThatXpGives)
{
    // One above the minimum lies inside level 4, clear of the boundary.
    const std::int64_t xp = ConfigController::sharedController()->getMinXpForLevel(4) + 1;
    user.deserialize({{"xp", xp}});
    EXPECT_EQ(user.getLevel(), 4);
    user.deserialize({{"xp", xp}, {"level", 2}});
    EXPECT_EQ(user.getLevel(), 2);
}

TEST_F(UserTest, ABoardGamesPlayerIsAtTheLevelOfTheXpWhateverTheWordGamesLevel)
{
    deployment().boardGame = true;
    const std::int64_t xp = ConfigController::sharedController()->getMinXpForLevel(12) + 340;
    user.deserialize({{"xp", xp}, {"level", 1}});
    // The flag is global to the deployment, so it is put back before the checks. The level was
    // settled while the record was read and does not depend on it any more.
    deployment().boardGame = false;
    EXPECT_EQ(user.getLevel(), 12);
    EXPECT_EQ(user.getXPvsMax(), "340 / 1200");
}

TEST_F(UserTest, XpRaisesTheLevelAndQueuesTheNews)
{
    const auto& levelUps = record(Events::EVENT_USER_LEVEL_UP);
    user.updateXP(static_cast<int>(ConfigController::sharedController()->getMaxXpForLevel(3)) - 1);
    EXPECT_EQ(user.getLevel(), 3);
    EXPECT_GT(user.getPercentXP(), 90);
    EXPECT_TRUE(levelUps.empty());
    // The level-up is queued for later instead of being sent from within updateXP.
    EXPECT_FALSE(PendingEventManager::getInstance()->isEmpty());

    user.updateXP(-static_cast<int>(user.getXP()));
    // Losing all xp does not take the level back.
    EXPECT_EQ(user.getLevel(), 3);
}

TEST_F(UserTest, KeepsTheRunningLevelsCoinsApartUntilItIsCleared)
{
    const auto& updates = record(Events::EVENT_USER_COIN_UPDATE);
    user.setCoins(100);
    user.updateCoinCount(30, false);
    user.updateCoinCount(-90, true);
    user.updateCoinCount(0, true);
    EXPECT_EQ(updates.size(), 2);
    EXPECT_EQ(user.getCoins(), 40);

    User restored;
    restored.deserializeOfflineUser(user.getWordGameStateAsMap());
    // The saved state leaves out the 30 coins of the running level: 100 - 90 = 10, while the
    // player sees 100 + 30 - 90 = 40.
    EXPECT_EQ(restored.getCoins(), 10);

    // Clearing the level moves the 30 into the settled balance. The saved state now restores 40,
    // and the visible balance does not change.
    user.onPuzzleComplete(2, "2");
    restored.deserializeOfflineUser(user.getWordGameStateAsMap());
    EXPECT_EQ(restored.getWordGameStateAsMap(), user.getWordGameStateAsMap());
    EXPECT_EQ(restored.getCoins(), 40);
    EXPECT_EQ(user.getCoins(), 40);
}

TEST_F(UserTest, AnExtremeBalanceDoesNotWrapAround)
{
    constexpr auto kMost = std::numeric_limits<std::int64_t>::max();
    user.setCoins(kMost);
    // The 5 are held apart until the level is cleared, so both the visible sum and the final merge
    // must stop at the maximum.
    user.updateCoinCount(5, false);
    user.onPuzzleComplete(2, "2");
    EXPECT_EQ(user.getCoins(), kMost);

    constexpr int kMostBoxes = std::numeric_limits<int>::max();
    // A chest that is due at once would add a box to a count that is already at its maximum.
    user.deserialize({{"MB", kMostBoxes}, {"chest", DynamicValueMap{{"next", 0}}}});
    EXPECT_EQ(user.getTotalMysteryBox(), kMostBoxes);
}

TEST_F(UserTest, FillsTheJarBottleByBottle)
{
    const auto& collectable = record(Events::EXTRA_WORD_COLLECTABLE);
    const auto jar = [this] {
        return std::tuple(user.getExtraWordString(), user.getExtraWordFillPercent(), user.canCollectExtraWordReward());
    };

    user.updateExtraWord(1, true);
    EXPECT_EQ(jar(), std::tuple("1 / 2", 50, false));
    EXPECT_TRUE(collectable.empty());

    user.updateExtraWord(1, false);
    EXPECT_EQ(jar(), std::tuple("2 / 2", 100, true));
    EXPECT_EQ(collectable.size(), 1);
    EXPECT_EQ(user.getExtraWordReward(), 20);

    // Collecting empties the jar and moves on to the next bottle, which takes 5 words instead of 2
    // and pays 40 instead of 20.
    user.updateExtraWordRewardCollect();
    EXPECT_EQ(jar(), std::tuple("0 / 5", 0, false));

    user.updateExtraWord(1, false);
    EXPECT_EQ(jar(), std::tuple("1 / 5", 20, false));
    EXPECT_EQ(user.getExtraWordReward(), 40);
}

TEST_F(UserTest, AnnouncesTheEndOfEachCountdownOnce)
{
    const auto& chest = record(Events::EVENT_CHEST_BTN_TOGGLE);
    const auto& booster = record(Events::EVENT_TOGGLE_BOOSTER);
    read(R"({"chest": {"next": 3}, "BOS": {"TL": 2, "ML": 2}, "UBT": 5})");
    EXPECT_TRUE(user.isBoosterActive());

    // Only the booster's 2 seconds are over; the chest has 3 and the chat block 5.
    runFor(2.1f);
    EXPECT_EQ(booster, DynamicValueList{true});
    EXPECT_EQ(user.getTotalMysteryBox(), 0);
    EXPECT_TRUE(user.isChatBlocked());

    // A countdown that kept firing after its end would show here as a second event. The chest's
    // next round takes longer than this.
    runFor(20);
    EXPECT_EQ(chest, DynamicValueList{true});
    EXPECT_EQ(booster.size(), 1);
    EXPECT_EQ(user.getTotalMysteryBox(), 1);
    EXPECT_EQ(user.getChatUnblockTimeText(), "sometime...");
}

TEST_F(UserTest, SumsItsFriendsGiftsIntoOneSpecialReward)
{
    read(R"({"RW": [{"TY": 3, "BN": [1, 100, 0, 0], "NM": "A"}, {"TY": 3, "BN": [0, 50, 0, 0], "NM": "B"},
                    {"TY": 2, "BN": [9, 9, 0, 0], "NM": "C"}, {"TY": 3, "BN": "x", "NM": "D"}, 5]})");

    // Only the entries of type 3 with a proper list count: 1 gem and 100 + 50 gold. The name is
    // the last giver's, and taking the reward empties the store.
    EXPECT_EQ(user.popSpecialReward(),
              (DynamicValueMap{{"type", 3}, {"name", "B"}, {"count", 2}, {"bonus", "1 gem & 150 gold "}}));
    EXPECT_TRUE(user.popSpecialReward().empty());
}

TEST_F(UserTest, OffersFourVideosOfAKindADay)
{
    ASSERT_TRUE(User::canShowRewardAds("coin"));
    UserLocalStorage::getInstance()->updateAdsWatched("coin", 4);
    UserLocalStorage::getInstance()->updateAdsWatched("gem", 3);

    // One second short of a day the fourth coin video still blocks the kind, while three gem
    // videos leave room for one more.
    engine::clock().advance(24h - 1s);
    EXPECT_FALSE(User::canShowRewardAds("coin"));
    EXPECT_TRUE(User::canShowRewardAds("gem"));

    engine::clock().advance(1s);
    EXPECT_TRUE(User::canShowRewardAds("coin"));
}

TEST_F(UserTest, LetsGoOfItsAdReward)
{
    auto shortLived = engine::makeRef<User>();
    const engine::Ref<Reward> reward = shortLived->getAdReward();
    shortLived.reset();
    // This reference keeps the reward alive past its user. A count of 1 shows that the user gave
    // up its own.
    EXPECT_EQ(reward->referenceCount(), 1);
}

} // namespace
} // namespace tavrun
