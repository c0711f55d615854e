// The configuration's numbers: player levels, the extra-word jar, and what matches cost and pay.

#include "Core/Config/ConfigController.h"
#include "Core/Names/ConfigNames.h"
#include "Core/Values/Amounts.h"
#include "Engine/Core/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavrun {
namespace {

constexpr int kFirstBottleWords = 2;
constexpr int kWordsAddedPerBottle = 5;

/// Counts come from the server, so one may be as large as an int gets.
int saturated(std::int64_t count)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(count, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

const DynamicValue& requiredXp(const DynamicValue& levelEntry)
{
    const DynamicValue& xp = levelEntry["xp"];
    // The log line does not stop anything: the null goes back to the caller, which must test it
    // before adding it up.
    if (xp.isNull()) {
        engine::log::error("a level of the configuration lacks its xp");
    }
    return xp;
}

float perWordEntry(const DynamicValue& table, int index)
{
    // A table that is absent altogether is not reported; its entries read as 0.
    if (!table.isNull() && !table.isMap()) {
        engine::log::error("a per-word table of the configuration is not a map");
    }
    return table[std::to_string(index)].asFloat();
}

} // namespace

const DynamicValue& ConfigController::levelEntry(int level)
{
    return getValueForKeyInConfig(std::to_string(level), ConfigNames::LevelConfig);
}

int ConfigController::getLevelForXp(std::int64_t xp)
{
    // The widths of the levels are added until their sum passes `xp`. With widths 100 and 150, 99
    // is level 1, while 100 is not below the first end and goes on to 250, which makes it level 2.
    std::int64_t end = 0;
    for (int level = 1;; ++level) {
        const DynamicValue& entry = levelEntry(level);
        // Level 1 is let through even when absent, so that an empty table is logged and ends as
        // level 1 below.
        if (level > 1 && entry.isNull()) {
            return level;
        }
        const DynamicValue& width = requiredXp(entry);
        end += width.asLong();
        if (width.isNull() || xp < end) {
            return level;
        }
    }
}

std::int64_t ConfigController::getMinXpForLevel(int level)
{
    return level > 1 ? getMaxXpForLevel(level - 1) : 0;
}

std::int64_t ConfigController::getMaxXpForLevel(int level)
{
    // The word game's levels go far beyond the table; they all end where it does.
    std::int64_t end = 0;
    for (int passed = 1; passed <= level && !levelEntry(passed).isNull(); ++passed) {
        const DynamicValue& width = requiredXp(levelEntry(passed));
        if (width.isNull()) {
            // One missing width makes the total unknown, so the answer is 0 instead of a partial
            // sum.
            return 0;
        }
        end += width.asLong();
    }
    return end;
}

std::string ConfigController::getSignatureForLevel(int level)
{
    return levelEntry(level)["signature"].asString();
}

Reward* ConfigController::getRewardForLeveling(int level)
{
    const DynamicValue& entry = levelEntry(level);
    // A level past the table has no reward, and that is not logged; an entry that lacks its reward
    // is.
    if (entry.isNull()) {
        return nullptr;
    }
    return getRewardById(required(entry["reward"], DynamicValue::Type::String, "a level's reward").asStringView());
}

int ConfigController::getBottleLevelForCount(int count)
{
    int level = 1;
    // The loop ends for any count, since the limit grows until it is held at the largest int,
    // which no count exceeds. 7 words are still bottle 2, and 8 begin bottle 3.
    while (count > getMaxCountForBottleLevel(level)) {
        ++level;
    }
    return level;
}

int ConfigController::getWordCountForBottleLevel(int level)
{
    return level == 1 ? kFirstBottleWords : saturated(kWordsAddedPerBottle * (std::int64_t{level} - 1));
}

int ConfigController::getMaxCountForBottleLevel(int level)
{
    if (level <= 0) {
        return 0;
    }
    // The bottles after the first hold 5, 10, 15 and so on, or 5 times 1 + 2 + 3. Level 4 has 6
    // steps, and 2 + 5 * 6 = 32. The steps are held to an int first, because five times the full
    // product could overflow 64 bits.
    const std::int64_t steps = saturated(std::int64_t{level} * (level - 1) / 2);
    return saturated(kFirstBottleWords + kWordsAddedPerBottle * steps);
}

std::int64_t ConfigController::getRoomCost(int index)
{
    const std::string room = std::to_string(index);
    if (!roomCosts.contains(room)) {
        // The whole table is replaced, not one entry added: if the server sent rooms 1 and 2,
        // asking for 3 puts the configured fees on 1 and 2 as well. A room that neither has costs
        // 0.
        roomCosts = requiredMap("ROOM_COSTS", ConfigNames::Constants).asValueMap();
    }
    return roomCosts.get(room).asLong();
}

int ConfigController::getLuckyDiceReward(std::string_view combination)
{
    return requiredMap("LUCKY_DICE", ConfigNames::Constants)[combination].asInt();
}

const DynamicValueList& ConfigController::getRollCosts()
{
    return getValueVectorFromConfig("ROLL_COSTS", ConfigNames::Constants);
}

float ConfigController::getPointsPerWord(int index)
{
    return perWordEntry(getValueForKeyInConfig("POINT_PER_WORD", ConfigNames::Constants), index);
}

float ConfigController::getTimeIncreasePerWord(int index)
{
    return perWordEntry(getValueForKeyInConfig("TIME_REDUCE_PER_WORD", ConfigNames::Constants), index);
}

} // namespace tavrun
