/*
 * Checks how a reward reads its goods from a list, a map or another reward, and how it words them.
 */
#include "Models/Player/Reward.h"

#include "Core/TimeUnits.h"
#include "Tests/Support/Game/GameTest.h"

namespace tavrun {
namespace {

using RewardTest = support::GameTest;

TEST_F(RewardTest, DescribesItsGoods)
{
    // The list's order is gems, gold, xp, chest. Each text keeps its trailing space, and a chest
    // hides the gold beside it.
    const std::pair<DynamicValueList, const char*> cases[] = {
        {{0, 0, 0, 0}, " "},
        {{1, 0, 0, 0}, "1 gem "},
        {{0, 0, 1, 0}, "1 xp "},
        {{10, 500, 0, 0}, "10 gems & 500 gold "},
        {{0, 500, 30, 0}, "500 gold & 30 xps "},
        {{5, 100, 10, 0}, "5 gems, 100 gold & 10 xps "},
        {{0, 200, 0, 1}, "1 chest "},
    };
    for (const auto& [list, text] : cases) {
        Reward reward;
        ASSERT_TRUE(reward.initialize(list));
        EXPECT_EQ(reward.asString(), text);
    }
}

TEST_F(RewardTest, KeepsItsBoosterApartFromItsGoods)
{
    Reward reward;
    reward.initialize(2, 2 * TimeUnits::ONE_DAY);
    EXPECT_FALSE(reward.hasSomething());

    Reward goods;
    goods.initialize(DynamicValueMap{{"co", 50}});
    // Taking over goods brings their coins but keeps the booster, which then has the text to
    // itself.
    reward.initialize(goods);
    EXPECT_EQ(reward.getCoin(), 50);
    EXPECT_EQ(reward.asString(), "XP BOOSTER of 2 Days (XP x 2) ");
}

TEST_F(RewardTest, TakesOnlyListsOfFour)
{
    Reward reward;
    // False subtracts, so an empty reward goes to -1 and -100, which does not count as having
    // something. The list of three changes nothing.
    reward.updateReward({1, 100, 0, 0}, false);
    reward.updateReward({7, 7, 7}, true);
    EXPECT_FALSE(reward.initialize(DynamicValueList{7, 7, 7, 7, 7}));

    EXPECT_EQ(reward.getPotion(), -1);
    EXPECT_EQ(reward.getCoin(), -100);
    EXPECT_FALSE(reward.hasSomething());
}

} // namespace
} // namespace tavrun
