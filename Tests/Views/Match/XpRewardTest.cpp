/*
 * Follows an XP reward from the moment it is shown until it hides, comparing the player's total
 * with the text on the pop. The reward itself is credited as soon as show is called, while a
 * booster's share comes after the flight. Time is moved on by hand to just before and just after
 * each change.
 */
#include "Views/Match/Seat/XpReward.h"

#include "Engine/Widgets/Text.h"
#include "Models/Player/User.h"
#include "Tests/Views/ViewTest.h"

namespace tavrun {
namespace {

class XpPop : public ViewTest {
protected:
    XpPop() : player(signIn())
    {
        // A constructor cannot hold a fatal assertion, so a null pop is skipped here and each test
        // asserts it first.
        pop = XpReward::createFromCSB();
        if (pop != nullptr) {
            pop->initChildren();
            pop->hide();
            scene().addChild(pop);
        }
    }

    [[nodiscard]] std::string shown(std::string_view path) const { return pop->find<engine::Text>(path)->text(); }

    User& player;
    XpReward* pop = nullptr;
};

TEST_F(XpPop, CreditsAtOnceAndFliesToTheSeatBeforeItHides)
{
    ASSERT_NE(pop, nullptr);
    const std::int64_t before = player.getXP();
    pop->show(3, {40, 20}, true);
    EXPECT_EQ(player.getXP(), before + 3);
    EXPECT_EQ(shown("pop/rewardValue"), "+ 3 XP");
    runFor(2.9f);
    EXPECT_TRUE(pop->isVisible()) << "the flight to the seat is seen";
    EXPECT_GT(pop->position().x, 10) << "on its way";
    runFor(0.3f);
    EXPECT_FALSE(pop->isVisible());
    EXPECT_EQ(player.getXP(), before + 3);
}

TEST_F(XpPop, ARunningBoosterAddsItsShareAndShowsIt)
{
    ASSERT_NE(pop, nullptr);
    struct Case {
        int multiplier;
        int bonus;
    };
    // The bonus is the reward times one less than the multiplier: 3 at times 2 adds 3, at times 3
    // adds 6, and at times 1 adds nothing.
    for (const Case row : {Case{2, 3}, Case{3, 6}, Case{1, 0}}) {
        player.updateBooster(600, row.multiplier);
        const std::int64_t before = player.getXP();
        pop->show(3, {0, 0}, true);
        runFor(3.1f);
        EXPECT_EQ(player.getXP(), before + 3 + row.bonus) << "times " << row.multiplier;
        EXPECT_EQ(shown("boosterNode/delta"), "+ " + std::to_string(row.bonus) + " XP");
        EXPECT_TRUE(pop->isVisible()) << "the booster's share is shown";
        runFor(1.6f);
        EXPECT_FALSE(pop->isVisible());
        EXPECT_FALSE(pop->isShowing());
    }
}

TEST_F(XpPop, ASecondRewardRestartsThePopAndSkipsTheFirstsBooster)
{
    ASSERT_NE(pop, nullptr);
    player.updateBooster(600, 2);
    const std::int64_t before = player.getXP();
    pop->show(3, {0, 0}, true);
    runFor(1);
    pop->show(5, {0, 0}, true);
    EXPECT_EQ(shown("pop/rewardValue"), "+ 5 XP");
    // This is 3.5 seconds after the first show but only 2.5 after the second, so the pop must
    // still be running.
    runFor(2.5f);
    EXPECT_TRUE(pop->isShowing());
    runFor(0.6f);
    // The total is 3 and 5 at once plus the second reward's share of 5, which makes 13. The first
    // one's share of 3 is dropped.
    EXPECT_EQ(player.getXP(), before + 3 + 5 + 5);
}

} // namespace
} // namespace tavrun
