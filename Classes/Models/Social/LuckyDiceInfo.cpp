/*
 * Plays the lucky dice held as texts in a queue: the front die is the active one, and its sender
 * and number are read out of its fields on demand. The server's number has to be noted with
 * `updateNumber` before `onNewSuccessfulRoll` takes the die away, since the roll is read back from
 * that text. Rolled numbers gather in a second list until a set is full, which is then priced
 * through the configuration and emptied.
 */
#include "Models/Social/LuckyDiceInfo.h"

#include "Controllers/Social/FriendController.h"
#include "Core/Config/ConfigController.h"
#include "Core/Globals.h"
#include "Models/Match/MatchTypes.h"

#include <algorithm>
#include <limits>

namespace tavrun {
namespace {

constexpr std::size_t kSenderField = 1;
constexpr std::size_t kNumberField = 3;

struct TestSender {
    std::string_view id;
    std::string_view name;
};

/// Dice that are put into a record by hand can name these senders, who are nobody's friends.
constexpr TestSender kTestSenders[] = {
    {"test1", "Captain Brine"}, {"test2", "Bosun Tilly"},   {"test3", "Cook Ladle"},
    {"test4", "Lookout Pip"},   {"test5", "Gunner Marrow"},
};

// A field past the end comes back as a default value, so a die without its fourth field reads as
// number 0.
DynamicValue fieldOf(std::string_view die, std::size_t field)
{
    const DynamicValueList fields = Globals::splitString(die, '|');
    return field < fields.size() ? fields[field] : DynamicValue();
}

} // namespace

std::string LuckyDiceInfo::getActiveRoll() const
{
    return canRollDice() ? availableDice.front().asString() : "";
}

std::string LuckyDiceInfo::getFullNameOfActiveRollSender() const
{
    return canRollDice() ? getFullNameFromServerString(getActiveRoll()) : "";
}

std::string LuckyDiceInfo::getFullNameFromServerString(std::string_view die)
{
    const std::string id = fieldOf(die, kSenderField).asString();
    const TestSender* sender = std::ranges::find(kTestSenders, id, &TestSender::id);
    return sender != std::end(kTestSenders) ? std::string(sender->name)
                                            : FriendController::sharedController()->getFriendName(id);
}

int LuckyDiceInfo::getNumberFromServerString(std::string_view die)
{
    return fieldOf(die, kNumberField).asInt();
}

int LuckyDiceInfo::getRolledNumberAtIndex(int index) const
{
    // Out of range and not yet rolled look alike to callers, and so does an entry that is not an
    // integer.
    if (index < 0 || index >= std::ssize(rolledNumbers)) {
        return 0;
    }
    const DynamicValue& number = rolledNumbers[static_cast<std::size_t>(index)];
    return number.getType() == DynamicValue::Type::Int ? number.asInt() : 0;
}

int LuckyDiceInfo::getTargetNextDice() const
{
    // The first place that reads 0 is the next one: with 4 and 2 rolled, index 2 is empty and the
    // answer is 3. A full set answers 1.
    for (int index = 0; index < kRollsInSet; ++index) {
        if (getRolledNumberAtIndex(index) == 0) {
            return index + 1;
        }
    }
    return 1;
}

void LuckyDiceInfo::updateNumber(int number)
{
    if (canRollDice()) {
        availableDice.front() = getActiveRoll() + std::to_string(number) + '|';
    }
}

int LuckyDiceInfo::onNewSuccessfulRoll(int /*number*/)
{
    if (!canRollDice()) {
        return 0;
    }
    // Read the number before the erase, because the die's text is its only source here; the
    // argument is ignored.
    const int rolled = getNumberFromServerString(getActiveRoll());
    availableDice.erase(availableDice.begin());

    // This has to be asked before the number is added: afterwards a full set would answer 1 and
    // never be priced.
    const bool completesSet = getTargetNextDice() == kRollsInSet;
    rolledNumbers.emplace_back(rolled);
    if (completesSet) {
        calculateReward();
        rolledNumbers.clear();
    }
    return rolled;
}

void LuckyDiceInfo::calculateReward()
{
    // The order of rolling matters: 4, 5, 6 is a "sequence", but 4, 6, 5 is "any".
    gemRewardCount =
        getGemRewardFor(combinationOf(getRolledNumberAtIndex(0), getRolledNumberAtIndex(1), getRolledNumberAtIndex(2)));
}

int LuckyDiceInfo::getGemRewardFor(std::string_view combination) const
{
    using Limits = std::numeric_limits<int>;
    const std::int64_t gems = ConfigController::sharedController()->getLuckyDiceReward(combination);
    // The product is taken in 64 bits and then clamped, so 2,000,000,000 gems at a multiplier of 2
    // give 2,147,483,647 instead of wrapping.
    return static_cast<int>(std::clamp<std::int64_t>(gems * rewardMultiplier, Limits::min(), Limits::max()));
}

int LuckyDiceInfo::getMaxReward() const
{
    return getGemRewardFor(combinationOf(DiceNumber::SIX, DiceNumber::SIX, DiceNumber::SIX));
}

} // namespace tavrun
