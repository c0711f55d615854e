/*
 * Covers the signed-in player's name and avatar changes, the server's switches, and the maps built
 * for a match seat and for the statistics card. The switches are looked up in `userSetting` at
 * each call, with a default for an absent key, so a replaced map takes effect at once. Name and
 * avatar changes are stored before they are published, because listeners read the new value back
 * from here.
 */
#include "Models/Player/User.h"

#include "Core/Config/ConfigController.h"
#include "Core/Config/Deployment.h"
#include "Core/DeviceController.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Globals.h"
#include "Core/Names/ConfigNames.h"
#include "Core/Names/Events.h"
#include "Core/UserLocalStorage.h"
#include "Core/Values/ValueReading.h"
#include "Engine/Core/Scheduler.h"
#include "Models/Match/MatchTypes.h"
#include "Models/Match/Messages/RoomData.h"

#include <fmt/core.h>

namespace tavrun {
namespace {

constexpr int kDefaultAdCoins = 100;
constexpr auto kNameEditLeft = "nameEditLeft";

} // namespace

User::User() : adReward(engine::makeRef<Reward>())
{
    // Stands until a record brings a valid list for the ad reward.
    adReward->initialize(0, kDefaultAdCoins, 0, 0);
    sessionId = std::to_string(static_cast<std::int32_t>(Globals::secondNow()));
}

User::~User()
{
    // The countdown's callback holds a bare `this`, so a tick after destruction would run on a
    // dead object.
    engine::scheduler().cancelAll(this);
}

void User::updateUsername(std::string_view name)
{
    alias = name;
    // Uses up the right to rename: `canEditUsername` is false from here until a new `userMeta`
    // grants it again.
    userMeta[kNameEditLeft] = false;
    publish(Events::EVENT_USER_ALIAS_UPDATE);
}

bool User::canEditUsername() const
{
    return readOr(userMeta, kNameEditLeft, false);
}

void User::updateAvatarId(std::string_view id)
{
    avatarId = id;
    publish(Events::EVENT_AVATAR_UPDATED);
}

std::string User::getSNUID()
{
    return UserLocalStorage::getInstance()->getSnuid();
}

std::string User::getFollowURL(std::string_view network)
{
    if (network == "fb") {
        return deployment().facebookPageUrl;
    }
    return network == "twitter" ? deployment().twitterPageUrl : "";
}

int User::getUndoMultiplier() const
{
    // `PlayerInfo::getUndoCost` multiplies its price by this, so 1 changes nothing and 2 turns a
    // price of 6 into 12.
    return readOr(userSetting, "UNM", 1);
}

bool User::isXpBoosterEnabled() const
{
    // Counts as on when the server is silent, unlike the switches below. When off,
    // `isBoosterActive` is false even with time left.
    return readOr(userSetting, "XPB", true);
}

bool User::isRateUsFilterOn() const
{
    return readOr(userSetting, "RUF", false);
}

bool User::isAllTagTeamVariantEnable() const
{
    return readOr(userSetting, "TTV", false);
}

bool User::isFbShareExperimentOn() const
{
    return readOr(userSetting, "FSA", false);
}

int User::getVersionForConfig(std::string_view section) const
{
    const auto* key = section == ConfigNames::AppConfig ? "APP" : section == ConfigNames::StoreConfig ? "STR" : "";
    return readOr(configVersion, key, UserLocalStorage::kNoVersion);
}

DynamicValueMap User::getValueMapInfo() const
{
    return writeFields(msg::SeatCard{.playerType = PlayerType::SELF,
                                     .name = alias,
                                     .level = level,
                                     .xp = xp,
                                     .socialId = getSNUID(),
                                     .avatarId = avatarId,
                                     .userId = pid});
}

DynamicValueMap User::getPlayerStatsAsMap() const
{
    // Widening the first operand makes the whole sum, and the percentage taken from it, 64-bit.
    const std::int64_t wins = std::int64_t{twoGamesWon} + fourGamesWon + teamUpGamesWon;
    // The win rate is a whole percentage, rounded down: 6 wins in 40 games give 15 %. Without any
    // games it is N/A, which also avoids dividing by zero.
    return {
        {"name", alias},
        {"level", level},
        {"xp", xp},
        {"signature", ConfigController::sharedController()->getSignatureForLevel(level)},
        {"totalEarning", DeviceController::sharedController()->formatNumber(totalWinAmount, false)},
        {"currentCoins", std::to_string(getCoins())},
        {"gamesWon", fmt::format("{} of {}", wins, gamesPlayed)},
        {"winRate", gamesPlayed > 0 ? fmt::format("{} %", wins * 100 / gamesPlayed) : "N/A"},
        {"2PlayerWins", std::to_string(twoGamesWon)},
        {"4PlayerWins", std::to_string(fourGamesWon)},
        {"teamWins", std::to_string(teamUpGamesWon)},
        {"winStreak", winStreak},
        {"snuid", getSNUID()},
        {"avatarId", avatarId},
        {"pid", pid},
    };
}

std::int64_t User::getRoomCost(RoomType room, int index) const
{
    const DynamicValueList& stakes = roomCosts.get(std::to_string(static_cast<int>(room))).asValueVector();
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    return index >= 0 && index < std::ssize(stakes) ? stakes[static_cast<std::size_t>(index)].asLong() : 0;
}

} // namespace tavrun
