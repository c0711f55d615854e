#pragma once

#include "Core/Values/DynamicValue.h"

#include <string>
#include <string_view>

namespace tavrun {

/// The lucky dice that friends have sent the player. They are rolled oldest first, the server decides each number, and
/// every three numbers make a set whose combination pays gems. Each player record has one of these.
///
/// A die is a text of three fields, each followed by "|", the second of which is the sender's id. Once the server has
/// rolled it, the number is appended as a fourth.
class LuckyDiceInfo {
public:
    static constexpr int kRollsInSet = 3;

    /// "triple6", "triplet", "sequence" (rising or falling in the order of rolling), "pair" or "any".
    [[nodiscard]] static std::string_view combinationOf(int first, int second, int third);

    void setAvailableDice(DynamicValueList dice) { availableDice = std::move(dice); }
    void setRolledDice(DynamicValueList numbers) { rolledNumbers = std::move(numbers); }
    void setRewardMultiplier(int multiplier) { rewardMultiplier = multiplier; }

    [[nodiscard]] int getCountAvailableDice() const { return static_cast<int>(availableDice.size()); }
    [[nodiscard]] bool canRollDice() const { return !availableDice.empty(); }
    /// The oldest die, and the name of its sender; both are "" when no die is left.
    [[nodiscard]] std::string getActiveRoll() const;
    [[nodiscard]] std::string getFullNameOfActiveRollSender() const;

    /// "Friend" for a sender who is unknown or not named.
    [[nodiscard]] static std::string getFullNameFromServerString(std::string_view die);
    /// 0 for a die that has not been rolled.
    [[nodiscard]] static int getNumberFromServerString(std::string_view die);

    /// Counting from 0; an empty place reads as 0.
    [[nodiscard]] int getRolledNumberAtIndex(int index) const;
    /// The place in the set that the next roll takes, counting from 1.
    [[nodiscard]] int getTargetNextDice() const;

    /// Notes the server's number on the oldest die.
    void updateNumber(int number);
    /// Moves the oldest die into the set and answers its number, which is the one noted on it; 0 without a die. A set
    /// that is complete is valued and emptied.
    int onNewSuccessfulRoll(int number);
    void calculateReward();

    /// In gems: what the last complete set paid, what a combination pays, and the most that any does.
    [[nodiscard]] int getGemRewardCount() const { return gemRewardCount; }
    [[nodiscard]] int getGemRewardFor(std::string_view combination) const;
    [[nodiscard]] int getMaxReward() const;

private:
    DynamicValueList availableDice;
    DynamicValueList rolledNumbers;
    int gemRewardCount = 0;
    int rewardMultiplier = 1;
};

} // namespace tavrun
