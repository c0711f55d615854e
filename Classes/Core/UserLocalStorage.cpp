/*
 * Tells a first run from a later one, then changes the stored settings that need more than a plain
 * get or set. The constructor calls init(), which either writes the defaults or loads the kept
 * settings into memory. After that, counters and lists are edited in memory and written through,
 * while documents are mostly copied, altered and set back whole.
 */
#include "Core/UserLocalStorage.h"

#include "Core/Globals.h"

#include <fmt/core.h>

#include <algorithm>

namespace tavrun {
namespace {

constexpr std::string_view kCoinAds = "coin";
constexpr std::string_view kTwoPlayerGame = "2ludo";
// A key inside the stored word-game document: with another spelling, levels already saved would no
// longer be found.
constexpr std::string_view kLevelInProgress = "levelInProgress";
constexpr std::string_view kFourPlayerGame = "4ludo";

} // namespace

void UserLocalStorage::init()
{
    if (initialised) {
        return;
    }
    // The marker is not kept, so this get() reaches the store even though load() has not run. A
    // kept one would still answer with its empty fallback, and every run would look like the
    // first.
    if (firstRunMarker.get().empty()) {
        setDefaultValuesForKeys();
    } else {
        stored.load();
    }
    initialised = true;
}

/// The marker is only ever tested for being empty; it holds the time as a stream would print the double.
void UserLocalStorage::setDefaultValuesForKeys()
{
    const std::int64_t now = Globals::secondNow();
    // Six significant digits remain: 1712345678 becomes "1.71235e+09". The exact time is in
    // appInstallTime.
    firstRunMarker.write(fmt::format("{:g}", static_cast<double>(now)));
    appInstallTime.write(now);
    // Comes last, so that its forced flush also takes the two writes above, which are only
    // pending.
    stored.storeFirstRunDefaults();
}

void UserLocalStorage::incrementVisitNumber()
{
    visitNumber.change([](int& visits) { ++visits; });
}

void UserLocalStorage::increaseUndoFTUECount()
{
    undoFtueCount.change([](int& used) { ++used; });
}

Setting<int>& UserLocalStorage::adsWatched(std::string_view kind)
{
    return kind == kCoinAds ? coinAdsWatched : gemAdsWatched;
}

// Has to choose as the other overload does, or a count would be read from a different setting than
// the one updated.
const Setting<int>& UserLocalStorage::adsWatched(std::string_view kind) const
{
    return kind == kCoinAds ? coinAdsWatched : gemAdsWatched;
}

void UserLocalStorage::resetLastAdWatchBeingTime()
{
    lastAdWatchBeginTime.set(Globals::secondNow());
}

int UserLocalStorage::getGameCount(std::string_view kind) const
{
    if (kind == kTwoPlayerGame) {
        return twoPlayerGames.get();
    }
    return kind == kFourPlayerGame ? fourPlayerGames.get() : 0;
}

void UserLocalStorage::setGameCount(std::string_view kind, int count)
{
    if (kind == kTwoPlayerGame) {
        twoPlayerGames.set(count);
    } else if (kind == kFourPlayerGame) {
        fourPlayerGames.set(count);
    } else {
        // The two counters flush as they are set; this gives an unknown kind the same effect on
        // earlier pending writes.
        save();
    }
}

bool UserLocalStorage::isBlocked(std::string_view playerId) const
{
    const DynamicValueList& blocked = blockedPlayers.kept();
    return std::ranges::find(blocked, DynamicValue{playerId}) != blocked.end();
}

void UserLocalStorage::addBlockUser(std::string_view playerId)
{
    blockedPlayers.change([&](DynamicValueList& blocked) { blocked.emplace_back(playerId); });
}

/// The list is written even when it does not hold the player.
void UserLocalStorage::removeBlockUser(std::string_view playerId)
{
    blockedPlayers.change([&](DynamicValueList& blocked) {
        // Only the first match goes: removing A from [A, B, A] leaves [B, A], and A still counts
        // as blocked.
        if (const auto entry = std::ranges::find(blocked, DynamicValue{playerId}); entry != blocked.end()) {
            blocked.erase(entry);
        }
    });
}

std::int64_t UserLocalStorage::getLastLuckyDiceSentTime(std::string_view friendId) const
{
    return luckyDiceTimes.kept().get(friendId).asLong();
}

void UserLocalStorage::updateLuckyDiceSentTime(std::string_view commaSeparatedFriendIds)
{
    // The loop sits inside one change(), so a list of any length causes a single write of the map.
    luckyDiceTimes.change([&](DynamicValueMap& times) {
        for (const DynamicValue& id : Globals::splitString(commaSeparatedFriendIds, ',')) {
            times[id.asStringView()] = Globals::secondNow();
        }
    });
}

/// The gift times are never read, so they are not kept.
void UserLocalStorage::setPidLastGiftTime(std::string_view playerId, std::int64_t time)
{
    // change() would edit the copy in memory, which load() does not fill for this setting, and the
    // first write of a run would wipe the times stored earlier.
    DynamicValueMap times = giftTimes.get();
    times[playerId] = time;
    giftTimes.set(std::move(times));
}

void UserLocalStorage::setUserWordGameState(DynamicValueMap state)
{
    const DynamicValueMap kept = wordGameState.get();
    // The old level is carried over only if it is a map and the new state lacks the key; a state
    // that brings its own entry wins.
    if (const DynamicValue& level = kept[kLevelInProgress]; level.isMap() && !state.contains(kLevelInProgress)) {
        state[kLevelInProgress] = level;
    }
    wordGameState.set(std::move(state));
}

DynamicValueMap UserLocalStorage::getLevelInProgress() const
{
    return wordGameState.get()[kLevelInProgress].asValueMap();
}

void UserLocalStorage::setLevelInProgress(DynamicValueMap level)
{
    // Starts from the whole document, so the other word-game entries survive when it is set back.
    DynamicValueMap state = wordGameState.get();
    state[kLevelInProgress] = std::move(level);
    wordGameState.set(std::move(state));
}

} // namespace tavrun
