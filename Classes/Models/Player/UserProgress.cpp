// What a `User` earns by playing: coins, gems, levels, the extra-word jar and XP.

#include "Core/Config/ConfigController.h"
#include "Core/DeviceController.h"
#include "Core/Events/PendingEventManager.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Globals.h"
#include "Core/Language/LocalizedString.h"
#include "Core/Names/Events.h"
#include "Core/Names/PageNames.h"
#include "Core/Values/Amounts.h"
#include "Models/Player/User.h"

#include <fmt/core.h>

#include <algorithm>

namespace tavrun {
namespace {

constexpr int kCoinsPerBottleLevel = 20;

/// The bottle of the extra-word jar that a player has come to.
struct Bottle {
    // Places a total of words in its bottle. If the first bottle took 5 words and the second 10, a
    // total of 12 would be level 2 with 7 of 10 words. The bottle is unpaid while the rewards
    // collected equal the number of bottles before it.
    Bottle(int totalWords, int rewardsCollected)
        : level(ConfigController::getBottleLevelForCount(totalWords)),
          size(ConfigController::getWordCountForBottleLevel(level)),
          words(totalWords - ConfigController::getMaxCountForBottleLevel(level - 1)),
          unpaid(level - 1 == rewardsCollected)
    {
    }

    [[nodiscard]] bool isCollectable() const { return words == size && unpaid; }
    /// It stays the current bottle until the next word, but is shown as the empty one after it.
    [[nodiscard]] bool isEmptied() const { return words == size && !unpaid; }

    // Has to stay the first field: members are initialized in the order of declaration, and the
    // other three are computed from it.
    int level;
    int size;
    int words;
    bool unpaid;
};

std::string formatted(std::int64_t amount)
{
    return DeviceController::sharedController()->formatNumber(amount, false);
}

} // namespace

std::int64_t User::getCoins() const
{
    return cappedSum(coins, pendingLevelCoins);
}

void User::updateCoinCount(std::int64_t delta, bool toBalance)
{
    if (delta == 0) {
        return;
    }
    // Coins of the running level wait apart from the balance until `onPuzzleComplete` banks them,
    // but `getCoins` shows them at once.
    std::int64_t& account = toBalance ? coins : pendingLevelCoins;
    account = cappedSum(account, delta);
    publish(Events::EVENT_USER_COIN_UPDATE);
}

void User::updatePotionCount(int delta)
{
    // Unlike the coins, a change of zero is announced too.
    potions = cappedSum(potions, delta);
    publish(Events::EVENT_USER_POTION_UPDATE);
}

void User::onPuzzleComplete(int newLevel, std::string_view nextPuzzleId)
{
    currentPuzzleId = nextPuzzleId;
    // Taken as given, so it may also go down, unlike in `updateLevel`.
    level = newLevel;
    // The exchange empties the pending amount as it is banked, so no coin counts twice: 200 and 15
    // become 215 and 0, and `getCoins` gives 215 before and after.
    coins = cappedSum(coins, std::exchange(pendingLevelCoins, 0));
    extraWordCount = cappedSum(extraWordCount, std::exchange(localExtraWordCount, 0));
    // Published last, so that listeners find the new level, puzzle and balance in place.
    publish(Events::EVENT_USER_LEVEL_UP);
}

void User::resumeLevel(std::int64_t levelCoins, int levelExtraWords)
{
    pendingLevelCoins = levelCoins;
    localExtraWordCount = levelExtraWords;
}

int User::getTotalExtraWordCount() const
{
    return cappedSum(extraWordCount, localExtraWordCount);
}

void User::updateExtraWord(int delta, bool counted)
{
    if (delta == 0) {
        return;
    }
    // Words the server has yet to hear of are kept apart until the level is cleared. The jar works
    // on the sum of both counts.
    int& count = counted ? extraWordCount : localExtraWordCount;
    count = cappedSum(count, delta);
    publish(Events::EXTRA_WORD_UPDATED);
    // Asked after the count is stored, because the bottle is worked out afresh from the totals.
    if (canCollectExtraWordReward()) {
        publish(Events::EXTRA_WORD_COLLECTABLE);
    }
}

bool User::canCollectExtraWordReward() const
{
    return Bottle(getTotalExtraWordCount(), extraWordRewardsCollected).isCollectable();
}

int User::getExtraWordReward() const
{
    // The third bottle, for example, pays 60 coins.
    return ConfigController::getBottleLevelForCount(getTotalExtraWordCount()) * kCoinsPerBottleLevel;
}

void User::updateExtraWordRewardCollect()
{
    // Adds no coins; it only marks the bottle as paid. A full bottle then turns from collectable
    // to emptied, and the event lets listeners ask again.
    extraWordRewardsCollected = cappedSum(extraWordRewardsCollected, 1);
    publish(Events::EXTRA_WORD_COLLECTABLE);
}

int User::getExtraWordFillPercent() const
{
    const Bottle bottle(getTotalExtraWordCount(), extraWordRewardsCollected);
    // A bottle just paid for is still the current one, but has to look empty.
    if (bottle.isEmptied() || bottle.words < 0) {
        return 0;
    }
    // Cut to a whole number: 2 words of 3 give 66.
    return static_cast<int>(static_cast<float>(bottle.words) / static_cast<float>(bottle.size) * 100);
}

std::string User::getExtraWordString() const
{
    const Bottle bottle(getTotalExtraWordCount(), extraWordRewardsCollected);
    // After the payment the next bottle's size is shown, though the next word has yet to be found.
    return bottle.isEmptied() ? fmt::format("0 / {}", ConfigController::getWordCountForBottleLevel(bottle.level + 1))
                              : fmt::format("{} / {}", bottle.words, bottle.size);
}

void User::updateXP(int delta)
{
    if (delta == 0) {
        return;
    }
    xp = cappedSum<std::int64_t>(xp, delta);
    // Comes before the event, so that its listeners see XP and level in step.
    updateLevel();
    publish(Events::EVENT_USER_XP_UPDATE);
}

void User::updateLevel()
{
    const int earned = ConfigController::sharedController()->getLevelForXp(xp);
    if (earned > level) {
        level = earned;
        // Queued for the lobby page rather than published here. A gain that spans several levels,
        // say from 3 to 5, queues one event, with level 5.
        PendingEventManager::getInstance()->addNewEvent(Events::EVENT_USER_LEVEL_UP, level, PageNames::PAGE_LOBBY, true,
                                                        PendingEventType::Plain);
    }
}

float User::getPercentXP() const
{
    ConfigController* config = ConfigController::sharedController();
    const std::int64_t low = config->getMinXpForLevel(level) + 1;
    const std::int64_t high = config->getMaxXpForLevel(level);
    // With a level from 100 to 200 XP, 150 XP gives 49 of 99, about 49.5 percent. The limit of 100
    // matters where the level does not follow the XP, as in the word game.
    return std::min(100.0f, static_cast<float>(cappedDifference(xp, low)) / static_cast<float>(high - low) * 100);
}

std::string User::getXPvsMax() const
{
    ConfigController* config = ConfigController::sharedController();
    const std::int64_t start = config->getMinXpForLevel(level);
    // Both numbers count from the start of the level: 150 XP in a level from 100 to 200 reads 50 /
    // 100.
    return formatted(cappedDifference(xp, start)) + " / " + formatted(config->getMaxXpForLevel(level) - start);
}

std::string User::nextLevelMessage() const
{
    ConfigController* config = ConfigController::sharedController();
    const int nextLevel = cappedSum(level, 1);
    // The first token is what is still missing: at 150 XP in a level that ends at 200, it is 50
    // XP. The rank is the next level's, not the present one's.
    const Globals::Tokens tokens{
        {"%XP_COUNT%", formatted(cappedDifference(config->getMaxXpForLevel(level), xp)) + " XP"},
        {"%LEVEL%", std::to_string(nextLevel)},
        {"%RANK%", config->getSignatureForLevel(nextLevel)},
    };
    return LocalizedString::withTokens("LEVEL_UP_INSTRUCT", tokens);
}

} // namespace tavrun
