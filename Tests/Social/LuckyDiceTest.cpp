/*
 * Checks the lucky dice from the model alone up to a full run against the server. A die is a text
 * with fields between bars; rolling uses up the available dice one by one, and three rolls make a
 * set that pays gems. The game and the server each work out the reward, so the tests compare both,
 * and also what the game takes over when the server refuses a roll.
 */
#include "Core/Names/Events.h"
#include "Models/Player/User.h"
#include "Tests/Social/SocialTest.h"

namespace tavrun {
namespace {

using LuckyDice = SocialTest;

TEST_F(LuckyDice, ASetPaysForItsCombinationTimesTheMultiplier)
{
    // Three sixes pay 50, another triple 20, three numbers in a row 10 whether rising or falling,
    // a pair in two of the places 3, and the rest 1. The order matters for a row: 2 3 4 pays 10,
    // but 3 4 2 pays 1.
    const std::pair<std::array<int, 3>, int> sets[] = {
        {{6, 6, 6}, 50}, {{4, 4, 4}, 20}, {{2, 3, 4}, 10}, {{5, 4, 3}, 10}, {{3, 5, 3}, 3},
        {{3, 4, 3}, 3},  {{1, 2, 2}, 3},  {{3, 4, 2}, 1},  {{2, 4, 3}, 1},  {{1, 3, 5}, 1}};
    User player;
    // The multiplier of 2 applies to each set, so the best one, 50, pays 100.
    player.deserialize({{"US", DynamicValueMap{{"LDM", 2}}}});
    LuckyDiceInfo& dice = *player.getLuckyDiceInfo();
    for (const auto& [numbers, gems] : sets) {
        dice.setAvailableDice(DynamicValueList(3, "1|a|0|"));
        // The place runs from 1 to 3 in each set, so the first check of the next set also shows
        // that a full set starts over at 1.
        for (int place = 1; const int number : numbers) {
            EXPECT_EQ(dice.getTargetNextDice(), place++);
            dice.updateNumber(number);
            EXPECT_EQ(dice.onNewSuccessfulRoll(number), number);
        }
        EXPECT_EQ(dice.getGemRewardCount(), 2 * gems) << testing::PrintToString(numbers);
    }
    EXPECT_EQ(dice.getMaxReward(), 100);

    // The last set used up its three dice, so this roll has none to spend: it returns 0 and the
    // place stays at 1.
    dice.updateNumber(4);
    EXPECT_EQ(dice.onNewSuccessfulRoll(4), 0);
    EXPECT_EQ(dice.getTargetNextDice(), 1);
    EXPECT_EQ(dice.getFullNameOfActiveRollSender(), "");
}

TEST_F(LuckyDice, ADieNamesItsSender)
{
    announceFriends("a");
    // Names come from the announced friends, except that test1 has one without being announced. An
    // unknown id and a text without bars both fall back to "Friend", and an unrolled die has the
    // number 0.
    for (const auto& [die, sender] :
         {std::pair{"1|a|0|", "First a"}, {"1|test1|0|", "Captain Brine"}, {"a|z|0|", "Friend"}, {"a", "Friend"}}) {
        EXPECT_EQ(LuckyDiceInfo::getFullNameFromServerString(die), sender);
        EXPECT_EQ(LuckyDiceInfo::getNumberFromServerString(die), 0);
    }
}

TEST_F(LuckyDice, TheGameAndTheServerValueEverySetAlike)
{
    server::PlayerRecord stored = *server.players().identify(kDeviceId, "me");
    // One number rolled before and 59 dice make 60, exactly 20 sets. The first roll therefore
    // fills the second place.
    stored.rolls = {6};
    for (int die = 0; die < 59; ++die) {
        stored.dice.push_back("9|a|" + std::to_string(die) + "|");
    }
    // Saved before signing in, so that the game gets these dice with the login.
    server.players().save(stored);
    const DynamicValueList& answers = record(Events::EVENT_LUCKY_DICE_RESULT);
    ASSERT_TRUE(signIn());

    LuckyDiceInfo& dice = *user()->getLuckyDiceInfo();
    EXPECT_EQ(dice.getTargetNextDice(), 2);
    int gems = 0;
    for (std::size_t roll = 0; roll < stored.dice.size(); ++roll) {
        network().send("us", "CLLD", {{"LD", dice.getActiveRoll()}});
        // Each roll waits for its own answer: roll 0 needs one in the list, roll 1 two. Sending
        // the next die earlier would pair a number with the wrong roll.
        ASSERT_TRUE(runUntil([&] { return answers.size() > roll; }));
        const int number = answers.back()["NM"].asInt();
        ASSERT_EQ(dice.onNewSuccessfulRoll(number), number);
        // Back at place 1 means that a set has just been filled, the moment at which both sides
        // have added its gems.
        if (dice.getTargetNextDice() == 1) {
            gems += dice.getGemRewardCount();
            ASSERT_EQ(server.players().find(stored.id)->gems, gems);
        }
    }
    // Each of the 20 sets pays at least 1.
    EXPECT_GE(gems, 20);
    EXPECT_FALSE(dice.canRollDice());
}

TEST_F(LuckyDice, ARefusalBringsTheServersList)
{
    ASSERT_TRUE(signIn());
    const DynamicValueList& updates = record(Events::EVENT_USER_LUCKY_DICE_UPDATE);
    LuckyDiceInfo& dice = *user()->getLuckyDiceInfo();
    // The server knows no such die, so the roll is refused and its own list, which is empty,
    // replaces this one.
    dice.setAvailableDice({"made|up|0|"});
    dice.setRolledDice({5});

    network().send("us", "CLLD", {{"LD", dice.getActiveRoll()}});
    runFrames(3);
    EXPECT_EQ(updates.size(), 1);
    EXPECT_EQ(dice.getCountAvailableDice(), 0);
    EXPECT_EQ(dice.getRolledNumberAtIndex(0), 5) << "the numbers are taken only when no dice come with them";

    // This refusal brings numbers and no dice, so the numbers are taken: two are rolled and the
    // third place is next.
    serverSays({"us", "CLLD", {{"ER", 1}, {"LDR", DynamicValueList{2, 3}}}});
    EXPECT_EQ(dice.getTargetNextDice(), 3);
}

} // namespace
} // namespace tavrun
