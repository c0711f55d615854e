/*
 * Stores a user's plain values behind getters and setters, as the base of `User`. The fields are
 * protected, so `User` works on them directly when it reads a record or adds winnings, while other
 * code goes through the accessors. Strings, lists and maps are returned by reference into the
 * object: they show later changes and must not be kept beyond its life. Setters check no ranges
 * and do not keep related fields in step.
 */
#pragma once

#include "Core/Values/DynamicValue.h"
#include "Engine/Core/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace tavrun {

/// The plain values of a `User`, with a new player's defaults. A setter only stores: it announces nothing, saves
/// nothing and tells the server nothing. Whatever has a rule to it is in `User`.
class UserProperties : public engine::RefCounted {
public:
    [[nodiscard]] const std::string& getAlias() const { return alias; }
    // Leaves the right to rename untouched; `User::updateUsername` uses it up.
    void setAlias(std::string_view value) { alias = value; }
    /// The player's id on our server.
    [[nodiscard]] const std::string& getPid() const { return pid; }
    void setPid(std::string_view value) { pid = value; }
    [[nodiscard]] const std::string& getProfilePic() const { return profilePic; }
    void setProfilePic(std::string_view value) { profilePic = value; }
    [[nodiscard]] const std::string& getAvatarId() const { return avatarId; }
    void setAvatarId(std::string_view value) { avatarId = value; }
    [[nodiscard]] const std::string& getGameCode() const { return gameCode; }
    void setGameCode(std::string_view value) { gameCode = value; }
    [[nodiscard]] const std::string& getReferralCode() const { return referralCode; }
    void setReferralCode(std::string_view value) { referralCode = value; }
    [[nodiscard]] bool getInstallRefClaimed() const { return installRefClaimed; }
    void setInstallRefClaimed(bool value) { installRefClaimed = value; }
    /// The second at which this record was built.
    [[nodiscard]] const std::string& getSessionId() const { return sessionId; }
    void setSessionId(std::string_view value) { sessionId = value; }
    [[nodiscard]] bool getUserBanned() const { return userBanned; }
    void setUserBanned(bool value) { userBanned = value; }
    [[nodiscard]] const std::string& getBannedMessage() const { return bannedMessage; }
    void setBannedMessage(std::string_view value) { bannedMessage = value; }

    /// In the word game, the number of the level being played.
    [[nodiscard]] int getLevel() const { return level; }
    // Does not touch the XP, and queues no level-up.
    void setLevel(int value) { level = value; }
    [[nodiscard]] std::int64_t getXP() const { return xp; }
    // The level stays as it was until `User::updateLevel` runs. `User::updateXP` does both and
    // announces the change.
    void setXP(std::int64_t value) { xp = value; }
    /// Gems.
    [[nodiscard]] int getPotions() const { return potions; }
    // Listeners hear of a new amount through `User::updatePotionCount`, not from here.
    void setPotions(int value) { potions = value; }
    [[nodiscard]] int getPaidMysteryBox() const { return paidMysteryBox; }
    void setPaidMysteryBox(int value) { paidMysteryBox = value; }
    [[nodiscard]] const DynamicValueList& getPendingGoalRewards() const { return pendingGoalRewards; }
    // Taken by value and moved in, so a caller that gives up its list pays for no copy. The other
    // list and map setters work the same way.
    void setPendingGoalRewards(DynamicValueList value) { pendingGoalRewards = std::move(value); }
    [[nodiscard]] const DynamicValueList& getSpecialReward() const { return specialReward; }
    void setSpecialReward(DynamicValueList value) { specialReward = std::move(value); }

    /// The two countdowns are in seconds.
    [[nodiscard]] float getNextChestTime() const { return nextChestTime; }
    void setNextChestTime(float value) { nextChestTime = value; }
    [[nodiscard]] float getChatUnblockTime() const { return chatUnblockTime; }
    // Anything above 0 blocks the chat, as `User::isChatBlocked` reads it.
    void setChatUnblockTime(float value) { chatUnblockTime = value; }

    /// The switches that the server sets for this player.
    [[nodiscard]] const DynamicValueMap& getUserSetting() const { return userSetting; }
    // Replaces the whole map, so a switch that the new one lacks falls back to its default. The
    // undo switch is an exception: `User` copies it out when it reads a record, and a map set here
    // does not reach that copy.
    void setUserSetting(DynamicValueMap value) { userSetting = std::move(value); }
    [[nodiscard]] const DynamicValueMap& getUserMeta() const { return userMeta; }
    // Holds the right to rename, so a new map can grant or withdraw it.
    void setUserMeta(DynamicValueMap value) { userMeta = std::move(value); }
    [[nodiscard]] const DynamicValueMap& getConfigVersion() const { return configVersion; }
    void setConfigVersion(DynamicValueMap value) { configVersion = std::move(value); }
    /// Lists of stakes, by the room type's number.
    [[nodiscard]] const DynamicValueMap& getRoomCosts() const { return roomCosts; }
    // `User::getRoomCost` looks up the room type's number as text, so the keys must be strings
    // such as "1".
    void setRoomCosts(DynamicValueMap value) { roomCosts = std::move(value); }
    [[nodiscard]] int getShopVariant() const { return shopVariant; }
    void setShopVariant(int value) { shopVariant = value; }
    [[nodiscard]] const std::string& getNewAppLink() const { return newAppLink; }
    // An empty link means that there is none; `User::hasNewAppLink` tests just that.
    void setNewAppLink(std::string_view value) { newAppLink = value; }
    [[nodiscard]] bool getRealFastLudo() const { return realFastLudo; }
    void setRealFastLudo(bool value) { realFastLudo = value; }

    [[nodiscard]] int getCurrSessionGames() const { return currSessionGames; }
    void setCurrSessionGames(int value) { currSessionGames = value; }
    [[nodiscard]] int getGamesPlayed() const { return gamesPlayed; }
    // More than a statistic: at 0, undo is disabled and the win rate reads N/A.
    void setGamesPlayed(int value) { gamesPlayed = value; }
    [[nodiscard]] int getTwoGamesWon() const { return twoGamesWon; }
    void setTwoGamesWon(int value) { twoGamesWon = value; }
    [[nodiscard]] int getFourGamesWon() const { return fourGamesWon; }
    void setFourGamesWon(int value) { fourGamesWon = value; }
    [[nodiscard]] int getTeamUpGamesWon() const { return teamUpGamesWon; }
    void setTeamUpGamesWon(int value) { teamUpGamesWon = value; }
    [[nodiscard]] int getWinStreak() const { return winStreak; }
    void setWinStreak(int value) { winStreak = value; }
    [[nodiscard]] std::int64_t getTotalWinAmount() const { return totalWinAmount; }
    void setTotalWinAmount(std::int64_t value) { totalWinAmount = value; }

protected:
    // Shown until a record brings a name that is not empty.
    std::string alias = "Alias";
    std::string pid;
    std::string profilePic;
    std::string avatarId;
    std::string gameCode;
    std::string referralCode;
    bool installRefClaimed = false;
    std::string sessionId;
    bool userBanned = false;
    std::string bannedMessage;

    // In a board game it follows from the XP; in the word game it is set on its own.
    int level = 1;
    std::int64_t xp = 0;
    int potions = 0;
    // Bought boxes; the free one is not among them.
    int paidMysteryBox = 0;
    DynamicValueList pendingGoalRewards;
    DynamicValueList specialReward;

    // A new player's first free chest is due after ten seconds, unless the record gives another
    // time.
    float nextChestTime = 10;
    float chatUnblockTime = 0;

    // Empty until a record fills it, which leaves each switch at the default that its getter in
    // `User` names.
    DynamicValueMap userSetting;
    DynamicValueMap userMeta;
    DynamicValueMap configVersion;
    DynamicValueMap roomCosts;
    int shopVariant = 0;
    std::string newAppLink;
    bool realFastLudo = false;

    int currSessionGames = 0;
    int gamesPlayed = 0;
    // This and the next two are added up for the statistics card: 3, 1 and 2 are shown as 6 games
    // won.
    int twoGamesWon = 0;
    int fourGamesWon = 0;
    int teamUpGamesWon = 0;
    int winStreak = 0;
    // 64-bit, like the coin balance.
    std::int64_t totalWinAmount = 0;
};

} // namespace tavrun
