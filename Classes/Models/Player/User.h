#pragma once

#include "Models/Player/Reward.h"
#include "Models/Player/UserProperties.h"
#include "Models/Social/LuckyDiceInfo.h"

namespace tavrun {

enum class RoomType;

/// The signed-in player: what the server's user record says, and what has been earned and spent since. It belongs to
/// `UserController`, which replaces it with each new record, so ask for it rather than keep it.
///
/// Each `update...` announces its change on the event bus, and listeners read the new values from here. Telling the
/// server is the caller's business.
class User final : public UserProperties {
public:
    User();
    ~User() override;
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    /// Applies the server's record and starts the countdowns. What is missing, unknown or of the wrong kind is skipped.
    void deserialize(const DynamicValueMap& record);
    /// The word game's progress as the device keeps it: without the coins of the running level.
    [[nodiscard]] DynamicValueMap getWordGameStateAsMap() const;
    void deserializeOfflineUser(const DynamicValueMap& state);

    /// The balance and the coins earned in the running level.
    [[nodiscard]] std::int64_t getCoins() const;
    [[nodiscard]] std::int64_t getPendingLevelCoins() const { return pendingLevelCoins; }
    /// Sets the balance, silently.
    void setCoins(std::int64_t balance) { coins = balance; }
    /// What does not go to the balance is the running level's, and is reported when that is cleared.
    void updateCoinCount(std::int64_t delta, bool toBalance);
    void updatePotionCount(int delta);
    [[nodiscard]] bool isPayer() const { return payer; }

    [[nodiscard]] const std::string& getCurrentPuzzleId() const { return currentPuzzleId; }
    /// Moves on to the next level and banks what the last one earned.
    void onPuzzleComplete(int newLevel, std::string_view nextPuzzleId);
    /// Sets, silently, what the running level has earned and not yet reported, as the device kept it over a restart.
    void resumeLevel(std::int64_t levelCoins, int levelExtraWords);

    [[nodiscard]] int getTotalExtraWordCount() const;
    /// Those found since the last cleared level.
    [[nodiscard]] int getLocalExtraWordCount() const { return localExtraWordCount; }
    /// `counted` says that the server knows of them already.
    void updateExtraWord(int delta, bool counted);
    [[nodiscard]] bool canCollectExtraWordReward() const;
    /// The coins that the jar's current bottle pays.
    [[nodiscard]] int getExtraWordReward() const;
    void updateExtraWordRewardCollect();
    /// The bottles paid, which is also the number of the last one.
    [[nodiscard]] int getExtraWordRewardsCollected() const { return extraWordRewardsCollected; }
    [[nodiscard]] int getExtraWordFillPercent() const;
    /// Such as "3 / 5".
    [[nodiscard]] std::string getExtraWordString() const;

    void updateXP(int delta);
    /// Raises the level to the one that the XP gives, and never lowers it.
    void updateLevel();
    [[nodiscard]] float getPercentXP() const;
    [[nodiscard]] std::string getXPvsMax() const;
    [[nodiscard]] std::string nextLevelMessage() const;

    /// Runs the countdowns of the free chest, the chat block and the booster.
    void update(float seconds);
    void resetNextChestTime();
    /// Claims the free chest from the server.
    void getHourlyReward();
    [[nodiscard]] int getChestInterval() const { return chestInterval; }
    [[nodiscard]] int getBonusAmount() const { return bonusAmount; }
    /// The bought ones, and the free one when it is ready.
    [[nodiscard]] int getTotalMysteryBox() const;
    void updatePaidMysteryBoxes(int delta);
    [[nodiscard]] bool isChatBlocked() const { return chatUnblockTime > 0; }
    [[nodiscard]] std::string getChatUnblockTimeText() const;
    /// Replaces a running booster rather than extending it.
    void updateBooster(std::int64_t seconds, int multiplier);
    [[nodiscard]] int getBoostMultiplier() const { return boostMultiplier; }
    [[nodiscard]] std::string getBoostTimeLeft() const;
    [[nodiscard]] bool isBoosterActive() const { return isXpBoosterEnabled() && boostTimeLeft > 0; }

    /// Sums the friends' gifts among `rewards` into one entry of the special rewards.
    void groupSpecialReward(const DynamicValueList& rewards);
    /// Empty when none is left.
    DynamicValueMap popSpecialReward();
    void clearSpecialRewards() { specialReward.clear(); }
    [[nodiscard]] bool checkPendingReward(std::string_view goalId) const;
    [[nodiscard]] Reward* getReferralReward();
    /// What one gift from the game service is worth.
    [[nodiscard]] Reward getGplayRewardValue() const;
    [[nodiscard]] LuckyDiceInfo* getLuckyDiceInfo() { return &luckyDiceInfo; }
    [[nodiscard]] Reward* getAdReward() const { return adReward; }
    [[nodiscard]] bool isAdEnabled() const { return adEnabled; }
    /// Four videos a day for each kind, "coin" and "gem". Asking starts the day, or the next one.
    [[nodiscard]] static bool canShowRewardAds(std::string_view kind);

    void updateUsername(std::string_view name);
    [[nodiscard]] bool canEditUsername() const;
    void updateAvatarId(std::string_view id);
    [[nodiscard]] static std::string getSNUID();
    [[nodiscard]] static std::string getInstallOS() { return "android23"; }
    /// For "fb" or "twitter".
    [[nodiscard]] static std::string getFollowURL(std::string_view network);

    [[nodiscard]] int getUndoMultiplier() const;
    [[nodiscard]] bool isUndoEnabled() const { return !undoDisabled && gamesPlayed > 0; }
    [[nodiscard]] bool isXpBoosterEnabled() const;
    [[nodiscard]] bool isRateUsFilterOn() const;
    [[nodiscard]] bool isAllTagTeamVariantEnable() const;
    [[nodiscard]] bool isFbShareExperimentOn() const;
    [[nodiscard]] bool hasNewAppLink() const { return !newAppLink.empty(); }
    /// The server's version of a configuration section, or -1.
    [[nodiscard]] int getVersionForConfig(std::string_view section) const;
    /// 0 for a player who has yet to see the tutorial, else 1.
    [[nodiscard]] int getFtueStage() const { return gamesPlayed != 0 || ftueStage != 0 ? 1 : 0; }
    void setFtueStage(int stage) { ftueStage = stage; }

    /// The player's seat, for joining a match.
    [[nodiscard]] DynamicValueMap getValueMapInfo() const;
    /// The player's statistics card.
    [[nodiscard]] DynamicValueMap getPlayerStatsAsMap() const;
    /// 0 when there is no such stake.
    [[nodiscard]] std::int64_t getRoomCost(RoomType room, int index) const;

private:
    void readIdentity(const DynamicValueMap& record);
    void readProgress(const DynamicValueMap& record);
    void readRewards(const DynamicValueMap& record);
    void readMatchRecord(const DynamicValueMap& record);
    void readSettings(const DynamicValueMap& record);

    std::int64_t coins = 200;
    std::int64_t pendingLevelCoins = 0;
    bool payer = false;

    std::string currentPuzzleId = "1";
    int extraWordCount = 0;
    int localExtraWordCount = 0;
    int extraWordRewardsCollected = 0;

    int chestInterval = 30;
    int bonusAmount = 1000;
    int boostMultiplier = 1;
    float boostTimeLeft = 0;

    LuckyDiceInfo luckyDiceInfo;
    engine::Ref<Reward> adReward;
    bool adEnabled = true;
    /// Null until it is asked for.
    engine::Ref<Reward> referralReward;

    bool undoDisabled = false;
    int ftueStage = 0;
};

} // namespace tavrun
