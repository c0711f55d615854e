// What a `User` is given: chests, boosters, gifts and rewarded videos, with their countdowns.

#include "Core/Events/ZTEventPublisher.h"
#include "Core/Globals.h"
#include "Core/Names/Events.h"
#include "Core/TimeUnits.h"
#include "Core/UserLocalStorage.h"
#include "Core/Values/Amounts.h"
#include "Core/Values/ValueReading.h"
#include "Models/Player/User.h"
#include "Network/NetworkController.h"

#include <algorithm>

namespace tavrun {
namespace {

constexpr int kFriendGiftType = 3;
constexpr int kDefaultReferralGems = 20;
constexpr int kDefaultGiftCoins = 100;
constexpr int kVideosPerDay = 4;

/// True on the step that ends the countdown.
bool runDown(float& timeLeft, float seconds)
{
    // A countdown that is already at zero reports false, so its end is announced once and not
    // again on every later update.
    if (timeLeft <= 0) {
        return false;
    }
    // Clamping keeps the value from going below zero: with 0.3 left and a step of 0.5 it becomes 0
    // and the call returns true.
    timeLeft = std::max(0.0f, timeLeft - seconds);
    return timeLeft <= 0;
}

/// The server may name any float; this conversion saturates.
std::int64_t wholeSeconds(float seconds)
{
    return DynamicValue(seconds).asLong();
}

Reward rewardSetting(const DynamicValueMap& settings, std::string_view key, const DynamicValueList& fallback)
{
    Reward reward;
    reward.initialize(settings.contains(key) ? settings[key].asValueVector() : fallback);
    return reward;
}

} // namespace

void User::update(float seconds)
{
    if (runDown(nextChestTime, seconds)) {
        publish(Events::EVENT_CHEST_BTN_TOGGLE, true);
    }
    // The result is dropped because no event is published when the chat block ends.
    runDown(chatUnblockTime, seconds);
    if (runDown(boostTimeLeft, seconds)) {
        publish(Events::EVENT_TOGGLE_BOOSTER, true);
    }
}

void User::resetNextChestTime()
{
    nextChestTime = static_cast<float>(chestInterval);
    publish(Events::EVENT_CHEST_BTN_TOGGLE, true);
}

// The countdown restarts as soon as the request is made, without waiting for an answer, so
// getTotalMysteryBox() stops counting the free box at once. Nothing is credited here.
void User::getHourlyReward()
{
    nextChestTime = static_cast<float>(chestInterval);
    NetworkController::sharedController()->send(ROUTE_HEADER::USER, USER_URI::HOURLY_REWARD, {});
}

int User::getTotalMysteryBox() const
{
    // A free chest whose countdown has ended counts as one more box, so two paid boxes give 3 when
    // it is ready and 2 while it is running.
    return cappedSum(paidMysteryBox, nextChestTime <= 0 ? 1 : 0);
}

void User::updatePaidMysteryBoxes(int delta)
{
    paidMysteryBox = cappedSum(paidMysteryBox, delta);
    publish(Events::EVENT_UPDATE_MYSTERY_PAID_BOX);
}

std::string User::getChatUnblockTimeText() const
{
    return isChatBlocked() ? Globals::formatTimeEasy(wholeSeconds(chatUnblockTime)) : "sometime...";
}

// Publishes nothing itself. The end of the boost is announced by update(), and only if the time
// set here is above zero.
void User::updateBooster(std::int64_t seconds, int multiplier)
{
    boostMultiplier = multiplier;
    boostTimeLeft = static_cast<float>(seconds);
}

std::string User::getBoostTimeLeft() const
{
    return Globals::formatTimeSimple(wholeSeconds(boostTimeLeft));
}

// Folds the friend gifts of a list into one queued entry, which carries the summed bonus, the
// number of gifts and a single sender's name. Entries of another type, or whose "BN" is not a
// list, are passed over.
void User::groupSpecialReward(const DynamicValueList& rewards)
{
    Reward sum;
    std::string lastSender;
    int count = 0;
    for (const DynamicValue& entry : rewards) {
        if (entry["BN"].isList() && entry["TY"] == DynamicValue(kFriendGiftType)) {
            sum.updateReward(entry["BN"].asValueVector(), true);
            // Each gift reads into the same string, so a later sender's name replaces an earlier
            // one.
            readInto(lastSender, entry.asValueMap(), "NM");
            ++count;
        }
    }
    // Gifts that add up to nothing queue no entry, whatever their count.
    if (sum.hasSomething()) {
        specialReward.emplace_back(DynamicValueMap{
            {"type", kFriendGiftType}, {"name", lastSender}, {"count", count}, {"bonus", sum.asString()}});
    }
}

// Hands out the entries in the order in which they were queued, and an empty map when there are
// none.
DynamicValueMap User::popSpecialReward()
{
    if (specialReward.empty()) {
        return {};
    }
    DynamicValueMap first = std::move(specialReward.front()).asValueMap();
    specialReward.erase(specialReward.begin());
    return first;
}

bool User::checkPendingReward(std::string_view goalId) const
{
    return std::ranges::any_of(pendingGoalRewards, [&](const DynamicValue& goal) { return goal.asString() == goalId; });
}

// Built on the first call and then kept, so a later change of the "invite" setting does not reach
// an existing object. The member keeps ownership of what is returned.
Reward* User::getReferralReward()
{
    if (!referralReward) {
        referralReward = engine::makeRef<Reward>(rewardSetting(userSetting, "invite", {kDefaultReferralGems, 0, 0, 0}));
    }
    return referralReward;
}

// Read afresh on each call, unlike the referral reward, so it follows the current settings.
Reward User::getGplayRewardValue() const
{
    return rewardSetting(userSetting, "GPG", {0, kDefaultGiftCoins, 0, 0});
}

bool User::canShowRewardAds(std::string_view kind)
{
    UserLocalStorage* storage = UserLocalStorage::getInstance();
    if (storage->getLastAdWatchBeginTime() == 0) {
        storage->resetLastAdWatchBeingTime();
    }
    // The day runs from the stored begin time and not from midnight. Only these two counts are set
    // back, so a further kind would need its own line here.
    if (Globals::secondNow() - storage->getLastAdWatchBeginTime() >= TimeUnits::ONE_DAY) {
        storage->resetLastAdWatchBeingTime();
        storage->updateAdsWatched("coin", 0);
        storage->updateAdsWatched("gem", 0);
    }
    // The limit holds for each kind by itself: after four videos for coins, those for gems are
    // still open.
    return storage->getAdsWatched(kind) < kVideosPerDay;
}

} // namespace tavrun
