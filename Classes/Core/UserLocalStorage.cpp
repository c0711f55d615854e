#include "Core/UserLocalStorage.h"

#include "Core/Globals.h"
#include "Core/Names/StorageKeys.h"
#include "Core/Values/JsonController.h"
#include "Engine/Storage/SettingsStore.h"

#include <fmt/core.h>

#include <algorithm>

namespace tavrun {
namespace {

using engine::settings;

constexpr std::string_view kCoinAds = "coin";
constexpr std::string_view kTwoPlayerGame = "2ludo";
constexpr std::string_view kFourPlayerGame = "4ludo";
constexpr std::string_view kLevelInProgress = "levelInProgress";

/// The store has no 64-bit integers, and no documents: those go in as doubles and as JSON text.
template <typename Value>
void store(std::string_view key, const Value& value)
{
    if constexpr (std::same_as<Value, bool>) {
        settings().setBool(key, value);
    } else if constexpr (std::same_as<Value, int>) {
        settings().setInt(key, value);
    } else if constexpr (std::is_arithmetic_v<Value>) {
        settings().setDouble(key, static_cast<double>(value));
    } else if constexpr (std::same_as<Value, DynamicValueMap>) {
        settings().setString(key, JsonController::getJsonStringFromValueMap(value));
    } else if constexpr (std::same_as<Value, DynamicValueList>) {
        settings().setString(key, JsonController::getJsonStringFromValueVector(value));
    } else {
        settings().setString(key, value);
    }
}

DynamicValue storedDocument(std::string_view key)
{
    return JsonController::getValueFromJson(settings().getString(key));
}

std::string configVersionKey(std::string_view section)
{
    return std::string(LS_KEY_CONFIG_VERSION_PREFIX).append(section);
}

} // namespace

template <typename Value>
void UserLocalStorage::write(std::string_view key, const Value& value)
{
    store(key, value);
    dirty = true;
}

template <typename Value>
void UserLocalStorage::writeAndFlush(std::string_view key, const Value& value)
{
    store(key, value);
    save();
}

void UserLocalStorage::init()
{
    if (initialised) {
        return;
    }
    if (settings().getString(LS_KEY_FIRST_RUN_MARKER).empty()) {
        setDefaultValuesForKeys();
    } else {
        loadStoredValues();
    }
    initialised = true;
}

void UserLocalStorage::setDefaultValuesForKeys()
{
    const std::int64_t now = Globals::secondNow();
    write(LS_KEY_FIRST_RUN_MARKER, fmt::format("{:g}", static_cast<double>(now)));
    write(LS_KEY_SFX, sfx);
    write(LS_KEY_CHAT, chatDisabled);
    write(LS_KEY_SOUND, sound);
    write(LS_KEY_FTUE_STAGE, ftueStage);
    write(LS_KEY_VISIT, visitNumber);
    write(LS_KEY_AD_WATCHED_COIN, coinAdsWatched);
    write(LS_KEY_AD_WATCHED_GEM, gemAdsWatched);
    write(LS_APP_INSTALL_TIME, now);
    save();
}

void UserLocalStorage::loadStoredValues()
{
    const engine::SettingsStore& stored = settings();

    sound = stored.getBool(LS_KEY_SOUND, true);
    sfx = stored.getBool(LS_KEY_SFX, true);
    chatDisabled = stored.getBool(LS_KEY_CHAT);
    undoDisabled = stored.getBool(LS_KEY_UNDO_DISABLED);
    notificationAllowed = stored.getBool(LS_KEY_NOTIFICATION_ALLOWED, true);

    pid = stored.getString(LS_KEY_PID);
    deviceIdentifier = stored.getString(LS_KEY_DEVICE);
    snid = stored.getInt(LS_KEY_GAME_CENTER_TYPE);
    snuid = stored.getString(LS_KEY_GAME_CENTER_ID);
    name = stored.getString(LS_KEY_GAME_CENTER_NAME);
    email = stored.getString(LS_KEY_GAME_CENTER_ACCOUNT);
    connected = stored.getBool(LS_KEY_GAME_CENTRE_ENABLED);
    referralCode = stored.getString(LS_BRANCH_REFERRAL_CODE);

    visitNumber = stored.getInt(LS_KEY_VISIT);
    lastLoginDay = getLongValueForKey(LS_KEY_LAST_LOGIN_DAY);
    appInstallTime = getLongValueForKey(LS_APP_INSTALL_TIME);
    rated = stored.getBool(LS_KEY_RATING_DONE);
    lastRateUsTimestamp = getLongValueForKey(LS_KEY_LAST_RATE_US_TS);
    ftueStage = stored.getInt(LS_KEY_FTUE_STAGE);
    undoFtueCount = stored.getInt(LS_KEY_UNDO_USED_FTUE);
    coinAdsWatched = stored.getInt(LS_KEY_AD_WATCHED_COIN);
    gemAdsWatched = stored.getInt(LS_KEY_AD_WATCHED_GEM);
    lastAdWatchBeginTime = getLongValueForKey(LS_KEY_LAST_AD_WATCH_TIME);
    twoPlayerGames = stored.getInt(LS_GAME_COUNT_2LUDO);
    fourPlayerGames = stored.getInt(LS_GAME_COUNT_4LUDO);

    luckyDiceTimes = storedDocument(LS_SNUIDS_LAST_LUCKY_DICE_TIME).asValueMap();
    blockedPlayers = storedDocument(LS_KEY_BLOCKED_USER).asValueVector();
    wordGameState = storedDocument(LS_KEY_WORD_GAME_STATE).asValueMap();
}

void UserLocalStorage::flush(bool force)
{
    if (force || dirty) {
        dirty = false;
        settings().flush();
    }
}

void UserLocalStorage::setSound(bool on)
{
    sound = on;
    write(LS_KEY_SOUND, sound);
}

void UserLocalStorage::setSFX(bool on)
{
    sfx = on;
    write(LS_KEY_SFX, sfx);
}

void UserLocalStorage::setChatDisabled(bool disabled)
{
    chatDisabled = disabled;
    write(LS_KEY_CHAT, chatDisabled);
}

void UserLocalStorage::setNotificationAllowed(bool allowed)
{
    notificationAllowed = allowed;
    writeAndFlush(LS_KEY_NOTIFICATION_ALLOWED, notificationAllowed);
}

void UserLocalStorage::setUndo(bool disabled)
{
    undoDisabled = disabled;
    writeAndFlush(LS_KEY_UNDO_DISABLED, undoDisabled);
}

void UserLocalStorage::setPid(std::string_view id)
{
    pid = id;
    writeAndFlush(LS_KEY_PID, pid);
}

void UserLocalStorage::setDeviceIdentifier(std::string_view id)
{
    deviceIdentifier = id;
    write(LS_KEY_DEVICE, deviceIdentifier);
}

std::string UserLocalStorage::getDeviceToken() const
{
    return settings().getString(LS_KEY_DEVICE_TOKEN);
}

void UserLocalStorage::setSnid(int network)
{
    snid = network;
    write(LS_KEY_GAME_CENTER_TYPE, snid);
}

void UserLocalStorage::setSnuid(std::string_view id)
{
    snuid = id;
    write(LS_KEY_GAME_CENTER_ID, snuid);
}

void UserLocalStorage::setName(std::string_view displayName)
{
    name = displayName;
    write(LS_KEY_GAME_CENTER_NAME, name);
}

void UserLocalStorage::setEmail(std::string_view address)
{
    email = address;
    write(LS_KEY_GAME_CENTER_ACCOUNT, email);
}

void UserLocalStorage::markConnected(bool isConnected)
{
    connected = isConnected;
    writeAndFlush(LS_KEY_GAME_CENTRE_ENABLED, connected);
}

void UserLocalStorage::setUserWordGameState(DynamicValueMap state)
{
    if (const DynamicValue& level = wordGameState[kLevelInProgress];
        level.isMap() && !state.contains(kLevelInProgress)) {
        state[kLevelInProgress] = level;
    }
    wordGameState = std::move(state);
    write(LS_KEY_WORD_GAME_STATE, wordGameState);
}

DynamicValueMap UserLocalStorage::getLevelInProgress() const
{
    return wordGameState[kLevelInProgress].asValueMap();
}

void UserLocalStorage::setLevelInProgress(DynamicValueMap level)
{
    wordGameState[kLevelInProgress] = std::move(level);
    write(LS_KEY_WORD_GAME_STATE, wordGameState);
}

int UserLocalStorage::getConfigVersion(std::string_view section) const
{
    return settings().getInt(configVersionKey(section), kNoVersion);
}

void UserLocalStorage::setConfigVersion(std::string_view section, int version)
{
    writeAndFlush(configVersionKey(section), version);
}

void UserLocalStorage::incrementVisitNumber()
{
    write(LS_KEY_VISIT, ++visitNumber);
}

void UserLocalStorage::setLastLoginDay(std::int64_t time)
{
    lastLoginDay = time;
    writeAndFlush(LS_KEY_LAST_LOGIN_DAY, lastLoginDay);
}

void UserLocalStorage::setRated(bool hasRated)
{
    rated = hasRated;
    write(LS_KEY_RATING_DONE, rated);
}

void UserLocalStorage::setLastRateUsTimestamp(std::int64_t time)
{
    lastRateUsTimestamp = time;
    write(LS_KEY_LAST_RATE_US_TS, lastRateUsTimestamp);
}

void UserLocalStorage::setFTUEStage(int stage)
{
    ftueStage = stage;
    writeAndFlush(LS_KEY_FTUE_STAGE, ftueStage);
}

void UserLocalStorage::increaseUndoFTUECount()
{
    write(LS_KEY_UNDO_USED_FTUE, ++undoFtueCount);
}

int UserLocalStorage::getAdsWatched(std::string_view kind) const
{
    return kind == kCoinAds ? coinAdsWatched : gemAdsWatched;
}

void UserLocalStorage::updateAdsWatched(std::string_view kind, int count)
{
    const bool forCoins = kind == kCoinAds;
    (forCoins ? coinAdsWatched : gemAdsWatched) = count;
    writeAndFlush(forCoins ? LS_KEY_AD_WATCHED_COIN : LS_KEY_AD_WATCHED_GEM, count);
}

void UserLocalStorage::resetLastAdWatchBeingTime()
{
    lastAdWatchBeginTime = Globals::secondNow();
    writeAndFlush(LS_KEY_LAST_AD_WATCH_TIME, lastAdWatchBeginTime);
}

int UserLocalStorage::getGameCount(std::string_view kind) const
{
    if (kind == kTwoPlayerGame) {
        return twoPlayerGames;
    }
    return kind == kFourPlayerGame ? fourPlayerGames : 0;
}

void UserLocalStorage::setGameCount(std::string_view kind, int count)
{
    if (kind == kTwoPlayerGame) {
        twoPlayerGames = count;
        write(LS_GAME_COUNT_2LUDO, count);
    } else if (kind == kFourPlayerGame) {
        fourPlayerGames = count;
        write(LS_GAME_COUNT_4LUDO, count);
    }
    save();
}

std::string UserLocalStorage::getLastRoomId() const
{
    return settings().getString(LS_KEY_LAST_ROOM_ID);
}

void UserLocalStorage::setLastRoomId(std::string_view id)
{
    writeAndFlush(LS_KEY_LAST_ROOM_ID, id);
}

std::string UserLocalStorage::getInviteRoomId() const
{
    return settings().getString(LS_KEY_INVITE_ROOM_ID);
}

void UserLocalStorage::setInviteRoomId(std::string_view id)
{
    writeAndFlush(LS_KEY_INVITE_ROOM_ID, id);
}

std::string UserLocalStorage::getOfflineGame() const
{
    return settings().getString(LS_KEY_OFFLINE_GAME);
}

void UserLocalStorage::saveOfflineGame(std::string_view json)
{
    store(LS_KEY_OFFLINE_GAME, json);
}

void UserLocalStorage::setBranchReferralCode(std::string_view code)
{
    referralCode = code;
    writeAndFlush(LS_BRANCH_REFERRAL_CODE, referralCode);
}

std::string UserLocalStorage::getBranchData() const
{
    return settings().getString(LS_KEY_BRANCH_DATA);
}

void UserLocalStorage::setBranchData(std::string_view json)
{
    writeAndFlush(LS_KEY_BRANCH_DATA, json);
}

double UserLocalStorage::getBranchDataExpiry() const
{
    return settings().getDouble(LS_KEY_BRANCH_EXPIRY);
}

void UserLocalStorage::setBranchDataExpiry(double time)
{
    writeAndFlush(LS_KEY_BRANCH_EXPIRY, time);
}

bool UserLocalStorage::isBlocked(std::string_view playerId) const
{
    return std::ranges::find(blockedPlayers, DynamicValue{playerId}) != blockedPlayers.end();
}

void UserLocalStorage::addBlockUser(std::string_view playerId)
{
    blockedPlayers.emplace_back(playerId);
    write(LS_KEY_BLOCKED_USER, blockedPlayers);
}

void UserLocalStorage::removeBlockUser(std::string_view playerId)
{
    if (const auto entry = std::ranges::find(blockedPlayers, DynamicValue{playerId}); entry != blockedPlayers.end()) {
        blockedPlayers.erase(entry);
    }
    write(LS_KEY_BLOCKED_USER, blockedPlayers);
}

std::int64_t UserLocalStorage::getLastLuckyDiceSentTime(std::string_view friendId) const
{
    return luckyDiceTimes.get(friendId).asLong();
}

void UserLocalStorage::updateLuckyDiceSentTime(std::string_view commaSeparatedFriendIds)
{
    for (const DynamicValue& id : Globals::splitString(commaSeparatedFriendIds, ',')) {
        luckyDiceTimes[id.asStringView()] = Globals::secondNow();
    }
    write(LS_SNUIDS_LAST_LUCKY_DICE_TIME, luckyDiceTimes);
}

void UserLocalStorage::setPidLastGiftTime(std::string_view playerId, std::int64_t time)
{
    DynamicValueMap giftTimes = storedDocument(LS_PID_LAST_GIFT_TIME).asValueMap();
    giftTimes[playerId] = time;
    writeAndFlush(LS_PID_LAST_GIFT_TIME, giftTimes);
}

bool UserLocalStorage::isDeltaFlushed(std::string_view marker) const
{
    return settings().getString(LS_KEY_DELTA_FLUSHED) == marker;
}

void UserLocalStorage::setDeltaFlushed(std::string_view marker)
{
    writeAndFlush(LS_KEY_DELTA_FLUSHED, marker);
}

bool UserLocalStorage::isRewardFlushed(std::string_view marker) const
{
    return settings().getString(LS_KEY_REWARD_FLUSHED) == marker;
}

void UserLocalStorage::setRewardFlushed(std::string_view marker)
{
    writeAndFlush(LS_KEY_REWARD_FLUSHED, marker);
}

int UserLocalStorage::getCountForKey(std::string_view key) const
{
    return settings().getInt(key);
}

void UserLocalStorage::setCountForKey(std::string_view key, int count)
{
    writeAndFlush(key, count);
}

std::int64_t UserLocalStorage::getLongValueForKey(std::string_view key) const
{
    return DynamicValue{settings().getDouble(key)}.asLong();
}

void UserLocalStorage::setLongValueForKey(std::string_view key, std::int64_t value)
{
    writeAndFlush(key, value);
}

} // namespace tavrun
