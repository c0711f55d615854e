#pragma once

#include "Core/Singleton.h"
#include "Core/Values/DynamicValue.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tavrun {

/// What the game keeps on the device between runs. It reads the settings store once, when it is first used, so the
/// getters that are inline here may be called every frame; every setter writes through. Times are seconds since the
/// epoch. A full reload keeps it.
class UserLocalStorage final : public Singleton<UserLocalStorage> {
public:
    /// The version of a configuration section that was never stored.
    static constexpr int kNoVersion = -1;

    UserLocalStorage() { init(); }

    /// Loads what is stored or, on the very first run, writes the defaults. Later calls do nothing.
    void init();

    /// Flushes the store if a write is pending or `force` is set.
    void flush(bool force);
    void save() { flush(true); }
    [[nodiscard]] bool hasPendingWrite() const { return dirty; }

    [[nodiscard]] bool getSound() const { return sound; }
    void setSound(bool on);
    /// The switch of music and vibration.
    [[nodiscard]] bool getSFX() const { return sfx; }
    void setSFX(bool on);
    [[nodiscard]] bool getChatDisabled() const { return chatDisabled; }
    void setChatDisabled(bool disabled);
    [[nodiscard]] bool isNotificationAllowed() const { return notificationAllowed; }
    void setNotificationAllowed(bool allowed);
    [[nodiscard]] bool isUndoDisabled() const { return undoDisabled; }
    void setUndo(bool disabled);

    /// The player's id on our server.
    [[nodiscard]] std::string getPid() const { return pid; }
    void setPid(std::string_view id);
    [[nodiscard]] std::string getDeviceIdentifier() const { return deviceIdentifier; }
    void setDeviceIdentifier(std::string_view id);
    /// The push token, which the host writes.
    [[nodiscard]] std::string getDeviceToken() const;

    /// The social network's number (0 for a guest), and who the player is there.
    [[nodiscard]] int getSnid() const { return snid; }
    void setSnid(int network);
    [[nodiscard]] std::string getSnuid() const { return snuid; }
    void setSnuid(std::string_view id);
    [[nodiscard]] std::string getName() const { return name; }
    void setName(std::string_view displayName);
    [[nodiscard]] std::string getEmail() const { return email; }
    void setEmail(std::string_view address);
    [[nodiscard]] bool isGameCentreEnabled() const { return connected; }
    void markConnected(bool isConnected);
    /// A secret, so it is kept in memory only.
    [[nodiscard]] std::string getAccessToken() const { return accessToken; }
    void setAccessToken(std::string_view token) { accessToken = token; }

    [[nodiscard]] DynamicValueMap getUserWordGameState() const { return wordGameState; }
    /// Keeps the level in progress, which the player's record does not carry.
    void setUserWordGameState(DynamicValueMap state);
    /// The word level under way, as the running game keeps it within the word-game progress; empty for none.
    [[nodiscard]] DynamicValueMap getLevelInProgress() const;
    void setLevelInProgress(DynamicValueMap level);
    [[nodiscard]] int getConfigVersion(std::string_view section) const;
    void setConfigVersion(std::string_view section, int version);

    [[nodiscard]] int getVisitNumber() const { return visitNumber; }
    void incrementVisitNumber();
    [[nodiscard]] std::int64_t getLastLoginDay() const { return lastLoginDay; }
    void setLastLoginDay(std::int64_t time);
    /// 0 throughout the first run.
    [[nodiscard]] std::int64_t getAppInstallTime() const { return appInstallTime; }
    [[nodiscard]] bool hasRated() const { return rated; }
    void setRated(bool hasRated);
    [[nodiscard]] std::int64_t getLastRateUsTimestamp() const { return lastRateUsTimestamp; }
    void setLastRateUsTimestamp(std::int64_t time);

    [[nodiscard]] int getFTUEStage() const { return ftueStage; }
    void setFTUEStage(int stage);
    [[nodiscard]] int getUndoFTUECount() const { return undoFtueCount; }
    void increaseUndoFTUECount();

    /// Rewarded videos: the kind "coin" has a count of its own, and every other kind counts as gems.
    [[nodiscard]] int getAdsWatched(std::string_view kind) const;
    void updateAdsWatched(std::string_view kind, int count);
    [[nodiscard]] std::int64_t getLastAdWatchBeginTime() const { return lastAdWatchBeginTime; }
    void resetLastAdWatchBeingTime();

    /// Matches played, of the kinds "2ludo" and "4ludo".
    [[nodiscard]] int getGameCount(std::string_view kind) const;
    void setGameCount(std::string_view kind, int count);
    [[nodiscard]] std::string getLastRoomId() const;
    void setLastRoomId(std::string_view id);
    [[nodiscard]] std::string getInviteRoomId() const;
    void setInviteRoomId(std::string_view id);
    /// The saved local match, as JSON text.
    [[nodiscard]] std::string getOfflineGame() const;
    void saveOfflineGame(std::string_view json);

    /// What a deep link brought. Its expiry is in milliseconds.
    [[nodiscard]] std::string getBranchReferralCode() const { return referralCode; }
    void setBranchReferralCode(std::string_view code);
    [[nodiscard]] std::string getBranchData() const;
    void setBranchData(std::string_view json);
    [[nodiscard]] double getBranchDataExpiry() const;
    void setBranchDataExpiry(double time);

    /// A player who was blocked twice has to be unblocked twice.
    [[nodiscard]] bool isBlocked(std::string_view playerId) const;
    void addBlockUser(std::string_view playerId);
    void removeBlockUser(std::string_view playerId);

    [[nodiscard]] std::int64_t getLastLuckyDiceSentTime(std::string_view friendId) const;
    void updateLuckyDiceSentTime(std::string_view commaSeparatedFriendIds);
    void setPidLastGiftTime(std::string_view playerId, std::int64_t time);

    [[nodiscard]] bool isDeltaFlushed(std::string_view marker) const;
    void setDeltaFlushed(std::string_view marker);
    [[nodiscard]] bool isRewardFlushed(std::string_view marker) const;
    void setRewardFlushed(std::string_view marker);

    /// For keys that the caller makes up. A missing key reads as 0.
    [[nodiscard]] int getCountForKey(std::string_view key) const;
    void setCountForKey(std::string_view key, int count);
    [[nodiscard]] std::int64_t getLongValueForKey(std::string_view key) const;
    void setLongValueForKey(std::string_view key, std::int64_t value);

private:
    void setDefaultValuesForKeys();
    void loadStoredValues();

    /// Leaves the write pending.
    template <typename Value>
    void write(std::string_view key, const Value& value);
    template <typename Value>
    void writeAndFlush(std::string_view key, const Value& value);

    bool initialised = false;
    bool dirty = false;

    bool sound = true;
    bool sfx = true;
    bool chatDisabled = false;
    bool undoDisabled = false;
    bool notificationAllowed = true;

    std::string pid;
    std::string deviceIdentifier;
    int snid = 0;
    std::string snuid;
    std::string name;
    std::string email;
    std::string accessToken;
    bool connected = false;
    std::string referralCode;

    int visitNumber = 0;
    std::int64_t lastLoginDay = 0;
    std::int64_t appInstallTime = 0;
    bool rated = false;
    std::int64_t lastRateUsTimestamp = 0;
    int ftueStage = 0;
    int undoFtueCount = 0;
    int coinAdsWatched = 0;
    int gemAdsWatched = 0;
    std::int64_t lastAdWatchBeginTime = 0;
    int twoPlayerGames = 0;
    int fourPlayerGames = 0;

    DynamicValueMap luckyDiceTimes;
    DynamicValueList blockedPlayers;
    DynamicValueMap wordGameState;
};

} // namespace tavrun
