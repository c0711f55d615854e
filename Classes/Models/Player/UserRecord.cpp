// How a `User` is read from the server's record, and kept on the device.

#include "Core/Config/ConfigController.h"
#include "Core/Config/GameConstant.h"
#include "Core/Globals.h"
#include "Core/UserLocalStorage.h"
#include "Core/Values/ValueReading.h"
#include "Engine/Core/Scheduler.h"
#include "Models/Player/User.h"

namespace tavrun {
namespace {

// In seconds. The countdowns move in steps of this size, so one may end up to two seconds late.
constexpr float kCountdownPeriod = 2;
// One minute.
constexpr std::int64_t kReferralLifeMilliseconds = 60'000;

/// The match counts are taken only as plain ints.
void readCount(int& field, const DynamicValueMap& record, std::string_view key)
{
    // Any other type, or a missing key, leaves the field at its former value.
    if (Globals::checkInValueMapWithType(record, key, DynamicValue::Type::Int)) {
        readInto(field, record, key);
    }
}

void storeReferral(const DynamicValueMap& record)
{
    if (std::string referral; readInto(referral, record, "AR")) {
        // Kept in the device's storage rather than in the user, so it outlives the replacement of
        // this object. The expiry is a point in time, not a duration: now plus 60,000
        // milliseconds.
        UserLocalStorage* storage = UserLocalStorage::getInstance();
        storage->setBranchData(referral);
        storage->setBranchDataExpiry(static_cast<double>(Globals::millisecondNow() + kReferralLifeMilliseconds));
    }
}

} // namespace

void User::deserialize(const DynamicValueMap& record)
{
    readIdentity(record);
    readProgress(record);
    readRewards(record);
    readMatchRecord(record);
    readSettings(record);
    storeReferral(record);
    // Started last, so that the first tick finds the whole record applied. The callback holds a
    // bare `this`, which is why the destructor cancels it.
    engine::scheduler().schedule(this, "update", kCountdownPeriod, [this](float seconds) { update(seconds); });
}

void User::readIdentity(const DynamicValueMap& record)
{
    readInto(pid, record, "id");
    // An empty name is passed over, so the player always has something to be shown by.
    if (const std::string name = record["name"].asString(); !name.empty()) {
        alias = name;
    }
    readInto(avatarId, record, "AV");
    readInto(gameCode, record, "gameCode");
    readInto(referralCode, record, "gameCode");
    readInto(chatUnblockTime, record, "UBT");

    const DynamicValueMap& ban = record["banInfo"].asValueMap();
    readInto(userBanned, ban, "ban");
    readInto(bannedMessage, ban, "message");
}

void User::readProgress(const DynamicValueMap& record)
{
    // The word game's level has nothing to do with XP, so a level that is named wins; the record's level is the word
    // game's, and a board game's player is at the level that the XP reaches.
    if (readInto(xp, record, "xp")) {
        level = ConfigController::sharedController()->getLevelForXp(xp);
    }
    // With XP worth level 7 and a record that says 42, a board game's player is at 7 and the word
    // game's at 42. This has to follow the XP, which would otherwise overwrite the named level.
    if (!GameConstant::isBoardGame()) {
        readInto(level, record, "level");
    }
    readInto(currentPuzzleId, record, "PUZ");
    readInto(extraWordCount, record, "EXF");
    readInto(extraWordRewardsCollected, record, "EXR");
    readInto(ftueStage, record, "ftueStage");

    // Sets the balance alone. Coins pending from the running level are not in the record's figure
    // and stay as they are.
    readInto(coins, record, "coins");
    readInto(potions, record, "potions");
    readInto(paidMysteryBox, record, "MB");
    readInto(payer, record, "payer");
}

void User::readRewards(const DynamicValueMap& record)
{
    readInto(pendingGoalRewards, record, "goalRewards");
    readInto(installRefClaimed, record, "installRefClaimed");
    // Grouped rather than stored as received, so that several friends' gifts come up as one
    // reward.
    groupSpecialReward(record["RW"].asValueVector());

    // Read into a local first, so that the setter runs when the key is there and a record without
    // it does not wipe the dice.
    if (DynamicValueList dice; readInto(dice, record, "LDA")) {
        luckyDiceInfo.setAvailableDice(std::move(dice));
    }
    if (DynamicValueList numbers; readInto(numbers, record, "LDR")) {
        luckyDiceInfo.setRolledDice(std::move(numbers));
    }

    const DynamicValueMap& chest = record["chest"].asValueMap();
    readInto(chestInterval, chest, "interval");
    readInto(nextChestTime, chest, "next");
    readInto(bonusAmount, chest, "bonus");

    const DynamicValueMap& ads = record["ADS"].asValueMap();
    // The result may be ignored: a list without four entries changes nothing, and the
    // constructor's 100 coins remain.
    adReward->initialize(ads["RW"].asValueVector());
    readInto(adEnabled, ads, "EB");

    const DynamicValueMap& booster = record["BOS"].asValueMap();
    // The time left decides whether the booster runs; the multiplier alone does not start one.
    readInto(boostTimeLeft, booster, "TL");
    readInto(boostMultiplier, booster, "ML");
}

void User::readMatchRecord(const DynamicValueMap& record)
{
    readCount(gamesPlayed, record, "GP");
    readCount(twoGamesWon, record, "2GW");
    readCount(fourGamesWon, record, "4GW");
    readCount(teamUpGamesWon, record, "TUGW");
    readCount(winStreak, record, "WS");
    readInto(totalWinAmount, record, "WA");
}

void User::readSettings(const DynamicValueMap& record)
{
    readInto(userSetting, record, "US");
    // Read from the map filled just above, so the order matters: the other way round, it would see
    // the switches of before. The same goes for the dice multiplier below.
    readInto(undoDisabled, userSetting, "UN");
    if (int multiplier = 0; readInto(multiplier, userSetting, "LDM")) {
        luckyDiceInfo.setRewardMultiplier(multiplier);
    }
    readInto(userMeta, record, "userMeta");
    readInto(configVersion, record, "CFV");
    readInto(newAppLink, record, "newapp");
    readInto(roomCosts, record, "RCN");
    // These costs go to the shared configuration, not into the user, and are separate from the
    // stakes that `getRoomCost` reads.
    if (DynamicValueMap costs; readInto(costs, record, "gameCosts")) {
        ConfigController::sharedController()->setRoomCosts(std::move(costs));
    }
}

DynamicValueMap User::getWordGameStateAsMap() const
{
    // The coins leave out those of the running level, but the extra words include them. A balance
    // of 200 with 15 pending, and 7 words with 2 more from this level, are kept as 200 and 9.
    return {
        {"pid", pid},
        {"coins", coins},
        {"level", level},
        {"currPuzzleId", currentPuzzleId},
        {"extraWord", getTotalExtraWordCount()},
        {"extraWordRewards", extraWordRewardsCollected},
    };
}

// Reads the keys that `getWordGameStateAsMap` writes, so a key must be changed in both or its
// value is silently lost. XP is not among them, and the level is therefore taken as stored rather
// than worked out. No countdown is started here.
void User::deserializeOfflineUser(const DynamicValueMap& state)
{
    readInto(pid, state, "pid");
    readInto(coins, state, "coins");
    readInto(level, state, "level");
    readInto(currentPuzzleId, state, "currPuzzleId");
    readInto(extraWordCount, state, "extraWord");
    readInto(extraWordRewardsCollected, state, "extraWordRewards");
}

} // namespace tavrun
