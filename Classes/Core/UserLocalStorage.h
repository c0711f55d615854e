#pragma once

#include "Core/Names/StorageKeys.h"
#include "Core/Singleton.h"
#include "Core/StoredSetting.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tavrun {

/// What the game keeps on the device between runs. It reads the settings store once, when it is first used, so the
/// getters of kept settings may be called every frame; every setter writes through. Times are seconds since the
/// epoch. A full reload keeps it.
class UserLocalStorage final : public Singleton<UserLocalStorage> {
public:
    /// The version of a configuration section that was never stored.
    static constexpr int kNoVersion = -1;

    UserLocalStorage() { init(); }

    /// Loads what is stored or, on the very first run, writes the defaults. Later calls do nothing.
    void init();

    /// Flushes the store if a write is pending or `force` is set.
    void flush(bool force) { stored.flush(force); }
    void save() { flush(true); }
    [[nodiscard]] bool hasPendingWrite() const { return stored.hasPendingWrite(); }

    [[nodiscard]] bool getSound() const { return sound.get(); }
    void setSound(bool on) { sound.set(on); }
    /// The switch of music and vibration.
    [[nodiscard]] bool getSFX() const { return sfx.get(); }
    void setSFX(bool on) { sfx.set(on); }
    [[nodiscard]] bool getChatDisabled() const { return chatDisabled.get(); }
    void setChatDisabled(bool disabled) { chatDisabled.set(disabled); }
    [[nodiscard]] bool isNotificationAllowed() const { return notificationAllowed.get(); }
    void setNotificationAllowed(bool allowed) { notificationAllowed.set(allowed); }
    [[nodiscard]] bool isUndoDisabled() const { return undoDisabled.get(); }
    void setUndo(bool disabled) { undoDisabled.set(disabled); }

    /// The player's id on our server.
    [[nodiscard]] std::string getPid() const { return pid.get(); }
    void setPid(std::string_view id) { pid.set(std::string(id)); }
    [[nodiscard]] std::string getDeviceIdentifier() const { return deviceIdentifier.get(); }
    void setDeviceIdentifier(std::string_view id) { deviceIdentifier.set(std::string(id)); }
    /// The push token, which the host writes.
    [[nodiscard]] std::string getDeviceToken() const { return deviceToken.get(); }

    /// The social network's number (0 for a guest), and who the player is there.
    [[nodiscard]] int getSnid() const { return snid.get(); }
    void setSnid(int network) { snid.set(network); }
    [[nodiscard]] std::string getSnuid() const { return snuid.get(); }
    void setSnuid(std::string_view id) { snuid.set(std::string(id)); }
    [[nodiscard]] std::string getName() const { return name.get(); }
    void setName(std::string_view displayName) { name.set(std::string(displayName)); }
    [[nodiscard]] std::string getEmail() const { return email.get(); }
    void setEmail(std::string_view address) { email.set(std::string(address)); }
    [[nodiscard]] bool isGameCentreEnabled() const { return connected.get(); }
    void markConnected(bool isConnected) { connected.set(isConnected); }
    /// A secret, so it is kept in memory only.
    [[nodiscard]] std::string getAccessToken() const { return accessToken; }
    void setAccessToken(std::string_view token) { accessToken = token; }

    [[nodiscard]] DynamicValueMap getUserWordGameState() const { return wordGameState.get(); }
    /// Keeps the level in progress, which the player's record does not carry.
    void setUserWordGameState(DynamicValueMap state);
    /// The word level under way, as the running game keeps it within the word-game progress; empty for none.
    [[nodiscard]] DynamicValueMap getLevelInProgress() const;
    void setLevelInProgress(DynamicValueMap level);
    /// The extra-word jars emptied on this device that the server has not yet said it counted, oldest first.
    [[nodiscard]] DynamicValueList getUnansweredJars() const { return unansweredJars.get(); }
    void setUnansweredJars(DynamicValueList jars) { unansweredJars.set(std::move(jars)); }
    /// The word levels cleared on this device that the server has not yet said it counted, as they were reported,
    /// oldest first.
    [[nodiscard]] DynamicValueList getUnansweredLevels() const { return unansweredLevels.get(); }
    void setUnansweredLevels(DynamicValueList levels) { unansweredLevels.set(std::move(levels)); }
    [[nodiscard]] int getConfigVersion(std::string_view section) const { return configVersions.read(section); }
    void setConfigVersion(std::string_view section, int version) { configVersions.write(section, version); }

    [[nodiscard]] int getVisitNumber() const { return visitNumber.get(); }
    void incrementVisitNumber();
    [[nodiscard]] std::int64_t getLastLoginDay() const { return lastLoginDay.get(); }
    void setLastLoginDay(std::int64_t time) { lastLoginDay.set(time); }
    /// 0 throughout the first run.
    [[nodiscard]] std::int64_t getAppInstallTime() const { return appInstallTime.get(); }
    [[nodiscard]] bool hasRated() const { return rated.get(); }
    void setRated(bool hasRated) { rated.set(hasRated); }
    [[nodiscard]] std::int64_t getLastRateUsTimestamp() const { return lastRateUsTimestamp.get(); }
    void setLastRateUsTimestamp(std::int64_t time) { lastRateUsTimestamp.set(time); }

    [[nodiscard]] int getFTUEStage() const { return ftueStage.get(); }
    void setFTUEStage(int stage) { ftueStage.set(stage); }
    [[nodiscard]] int getUndoFTUECount() const { return undoFtueCount.get(); }
    void increaseUndoFTUECount();

    /// Rewarded videos: the kind "coin" has a count of its own, and every other kind counts as gems.
    [[nodiscard]] int getAdsWatched(std::string_view kind) const { return adsWatched(kind).get(); }
    void updateAdsWatched(std::string_view kind, int count) { adsWatched(kind).set(count); }
    [[nodiscard]] std::int64_t getLastAdWatchBeginTime() const { return lastAdWatchBeginTime.get(); }
    void resetLastAdWatchBeingTime();

    /// Matches played, of the kinds "2ludo" and "4ludo".
    [[nodiscard]] int getGameCount(std::string_view kind) const;
    /// Flushes even for a kind that it does not count.
    void setGameCount(std::string_view kind, int count);
    [[nodiscard]] std::string getLastRoomId() const { return lastRoomId.get(); }
    void setLastRoomId(std::string_view id) { lastRoomId.set(std::string(id)); }
    [[nodiscard]] std::string getInviteRoomId() const { return inviteRoomId.get(); }
    void setInviteRoomId(std::string_view id) { inviteRoomId.set(std::string(id)); }
    /// The saved local match, as JSON text.
    [[nodiscard]] std::string getOfflineGame() const { return offlineGame.get(); }
    void saveOfflineGame(std::string_view json) { offlineGame.set(std::string(json)); }

    /// What a deep link brought. Its expiry is in milliseconds.
    [[nodiscard]] std::string getBranchReferralCode() const { return referralCode.get(); }
    void setBranchReferralCode(std::string_view code) { referralCode.set(std::string(code)); }
    [[nodiscard]] std::string getBranchData() const { return branchData.get(); }
    void setBranchData(std::string_view json) { branchData.set(std::string(json)); }
    [[nodiscard]] double getBranchDataExpiry() const { return branchDataExpiry.get(); }
    void setBranchDataExpiry(double time) { branchDataExpiry.set(time); }

    /// A player who was blocked twice has to be unblocked twice.
    [[nodiscard]] bool isBlocked(std::string_view playerId) const;
    void addBlockUser(std::string_view playerId);
    void removeBlockUser(std::string_view playerId);

    [[nodiscard]] std::int64_t getLastLuckyDiceSentTime(std::string_view friendId) const;
    void updateLuckyDiceSentTime(std::string_view commaSeparatedFriendIds);
    void setPidLastGiftTime(std::string_view playerId, std::int64_t time);

    [[nodiscard]] bool isDeltaFlushed(std::string_view marker) const { return deltaFlushed.get() == marker; }
    void setDeltaFlushed(std::string_view marker) { deltaFlushed.set(std::string(marker)); }
    [[nodiscard]] bool isRewardFlushed(std::string_view marker) const { return rewardFlushed.get() == marker; }
    void setRewardFlushed(std::string_view marker) { rewardFlushed.set(std::string(marker)); }

    /// For keys that the caller makes up. A missing key reads as 0.
    [[nodiscard]] int getCountForKey(std::string_view key) const { return counts.read(key); }
    void setCountForKey(std::string_view key, int count) { counts.write(key, count); }
    [[nodiscard]] std::int64_t getLongValueForKey(std::string_view key) const { return longValues.read(key); }
    void setLongValueForKey(std::string_view key, std::int64_t value) { longValues.write(key, value); }

    /// Every setting that it declares, in order, for what goes over all of them.
    [[nodiscard]] StoredSettings& declaredSettings() { return stored; }

private:
    void setDefaultValuesForKeys();
    [[nodiscard]] Setting<int>& adsWatched(std::string_view kind);
    [[nodiscard]] const Setting<int>& adsWatched(std::string_view kind) const;

    bool initialised = false;
    std::string accessToken;

    // Each setting once: its key, what it reads as while nothing is stored, and when its writes flush. The first run
    // stores a few of them outright; the others read as their fallback until they are written.
    StoredSettings stored;
    Setting<std::string> firstRunMarker{stored, {.key = LS_KEY_FIRST_RUN_MARKER, .kept = false}};
    Setting<std::int64_t> appInstallTime{stored, {.key = LS_APP_INSTALL_TIME}};

    Setting<bool> sound{stored, {.key = LS_KEY_SOUND, .fallback = true, .storedOnFirstRun = true}};
    Setting<bool> sfx{stored, {.key = LS_KEY_SFX, .fallback = true, .storedOnFirstRun = true}};
    Setting<bool> chatDisabled{stored, {.key = LS_KEY_CHAT, .storedOnFirstRun = true}};
    Setting<bool> notificationAllowed{stored,
                                      {.key = LS_KEY_NOTIFICATION_ALLOWED, .fallback = true, .flush = Flush::atOnce}};
    Setting<bool> undoDisabled{stored, {.key = LS_KEY_UNDO_DISABLED, .flush = Flush::atOnce}};

    Setting<std::string> pid{stored, {.key = LS_KEY_PID, .flush = Flush::atOnce}};
    Setting<std::string> deviceIdentifier{stored, {.key = LS_KEY_DEVICE}};
    Setting<std::string> deviceToken{stored, {.key = LS_KEY_DEVICE_TOKEN, .flush = Flush::never, .kept = false}};
    Setting<int> snid{stored, {.key = LS_KEY_GAME_CENTER_TYPE}};
    Setting<std::string> snuid{stored, {.key = LS_KEY_GAME_CENTER_ID}};
    Setting<std::string> name{stored, {.key = LS_KEY_GAME_CENTER_NAME}};
    Setting<std::string> email{stored, {.key = LS_KEY_GAME_CENTER_ACCOUNT}};
    Setting<bool> connected{stored, {.key = LS_KEY_GAME_CENTRE_ENABLED, .flush = Flush::atOnce}};
    Setting<std::string> referralCode{stored, {.key = LS_BRANCH_REFERRAL_CODE, .flush = Flush::atOnce}};
    Setting<std::string> branchData{stored, {.key = LS_KEY_BRANCH_DATA, .flush = Flush::atOnce, .kept = false}};
    Setting<double> branchDataExpiry{stored, {.key = LS_KEY_BRANCH_EXPIRY, .flush = Flush::atOnce, .kept = false}};

    Setting<int> visitNumber{stored, {.key = LS_KEY_VISIT, .storedOnFirstRun = true}};
    Setting<std::int64_t> lastLoginDay{stored, {.key = LS_KEY_LAST_LOGIN_DAY, .flush = Flush::atOnce}};
    Setting<bool> rated{stored, {.key = LS_KEY_RATING_DONE}};
    Setting<std::int64_t> lastRateUsTimestamp{stored, {.key = LS_KEY_LAST_RATE_US_TS}};
    Setting<int> ftueStage{stored, {.key = LS_KEY_FTUE_STAGE, .flush = Flush::atOnce, .storedOnFirstRun = true}};
    Setting<int> undoFtueCount{stored, {.key = LS_KEY_UNDO_USED_FTUE}};
    Setting<int> coinAdsWatched{stored,
                                {.key = LS_KEY_AD_WATCHED_COIN, .flush = Flush::atOnce, .storedOnFirstRun = true}};
    Setting<int> gemAdsWatched{stored,
                               {.key = LS_KEY_AD_WATCHED_GEM, .flush = Flush::atOnce, .storedOnFirstRun = true}};
    Setting<std::int64_t> lastAdWatchBeginTime{stored, {.key = LS_KEY_LAST_AD_WATCH_TIME, .flush = Flush::atOnce}};
    Setting<int> twoPlayerGames{stored, {.key = LS_GAME_COUNT_2LUDO, .flush = Flush::atOnce}};
    Setting<int> fourPlayerGames{stored, {.key = LS_GAME_COUNT_4LUDO, .flush = Flush::atOnce}};

    Setting<std::string> lastRoomId{stored, {.key = LS_KEY_LAST_ROOM_ID, .flush = Flush::atOnce, .kept = false}};
    Setting<std::string> inviteRoomId{stored, {.key = LS_KEY_INVITE_ROOM_ID, .flush = Flush::atOnce, .kept = false}};
    Setting<std::string> offlineGame{stored, {.key = LS_KEY_OFFLINE_GAME, .flush = Flush::never, .kept = false}};
    Setting<std::string> deltaFlushed{stored, {.key = LS_KEY_DELTA_FLUSHED, .flush = Flush::atOnce, .kept = false}};
    Setting<std::string> rewardFlushed{stored, {.key = LS_KEY_REWARD_FLUSHED, .flush = Flush::atOnce, .kept = false}};

    Setting<DynamicValueMap> wordGameState{stored, {.key = LS_KEY_WORD_GAME_STATE}};
    Setting<DynamicValueList> unansweredJars{stored, {.key = LS_KEY_UNANSWERED_JARS}};
    Setting<DynamicValueList> unansweredLevels{stored, {.key = LS_KEY_UNANSWERED_LEVELS}};
    Setting<DynamicValueList> blockedPlayers{stored, {.key = LS_KEY_BLOCKED_USER}};
    Setting<DynamicValueMap> luckyDiceTimes{stored, {.key = LS_SNUIDS_LAST_LUCKY_DICE_TIME}};
    Setting<DynamicValueMap> giftTimes{stored, {.key = LS_PID_LAST_GIFT_TIME, .flush = Flush::atOnce, .kept = false}};

    SettingFamily<int> configVersions{stored, LS_KEY_CONFIG_VERSION_PREFIX, kNoVersion, Flush::atOnce};
    SettingFamily<int> counts{stored, "", 0, Flush::atOnce};
    SettingFamily<std::int64_t> longValues{stored, "", 0, Flush::atOnce};
};

} // namespace tavrun
