/*
 * Fills a reward from a booster, four amounts, another reward, a server list or a keyed map, and
 * words it in the player's language. The list and copy forms end in the four-amount overload, so
 * the order gems, coins, XP, boxes is fixed there. The text is built in layers: `asString` adds a
 * space to `asPhrase`, which picks a booster first and boxes second, and leaves the rest to
 * `describeCurrencies`.
 */
#include "Models/Player/Reward.h"

#include "Core/DeviceController.h"
#include "Core/Language/LocalizedString.h"
#include "Core/TimeUnits.h"
#include "Core/Values/Amounts.h"
#include "Core/Values/ValueReading.h"

namespace tavrun {
namespace {

std::string formatted(std::int64_t amount)
{
    return DeviceController::sharedController()->formatNumber(amount, true);
}

/// "%AMOUNT% gem" or "%AMOUNT% gems", in the player's language.
std::string counted(std::string_view one, std::string_view many, std::int64_t count, const std::string& amount)
{
    return LocalizedString::withTokens(count == 1 ? one : many, {{"%AMOUNT%", amount}});
}

} // namespace

void Reward::initialize(int multiplier, std::int64_t seconds)
{
    xpBoosterMultiplier = multiplier;
    xpBoosterTime = seconds;
}

void Reward::initialize(int gems, std::int64_t coins, int points, int boxes)
{
    potion = gems;
    coin = coins;
    xp = points;
    box = boxes;
}

void Reward::initialize(const Reward& other)
{
    // A booster in `other` is not carried over.
    initialize(other.potion, other.coin, other.xp, other.box);
}

bool Reward::initialize(const DynamicValueList& list)
{
    if (list.size() != 4) {
        return false;
    }
    initialize(list[0].asInt(), list[1].asLong(), list[2].asInt(), list[3].asInt());
    return true;
}

void Reward::initialize(const DynamicValueMap& map)
{
    readInto(potion, map, "po");
    readInto(coin, map, "co");
    readInto(xp, map, "xp");
    readInto(box, map, "mb");
}

void Reward::updateReward(const DynamicValueList& list, bool add)
{
    // Parsed into a scratch reward first, so a list of the wrong size leaves this one as it was.
    // With 10 gems here, subtracting a list that starts with 3 leaves 7.
    Reward change;
    if (!change.initialize(list)) {
        return;
    }
    // Generic because it runs on the int fields and on the 64-bit coins alike.
    const auto combine = [add](auto own, auto other) {
        return add ? cappedSum(own, other) : cappedDifference(own, other);
    };
    initialize(combine(potion, change.potion), combine(coin, change.coin), combine(xp, change.xp),
               combine(box, change.box));
}

std::string Reward::asString() const
{
    return asPhrase() + " ";
}

std::string Reward::asPhrase() const
{
    if (xpBoosterMultiplier > 0) {
        // Whole days, rounded down: a day and a half reads as 1 day.
        const std::int64_t days = xpBoosterTime / TimeUnits::ONE_DAY;
        return LocalizedString::withTokens(
            days == 1 ? "REWARD_BOOSTER_DAY" : "REWARD_BOOSTER_DAYS",
            {{"%DAYS%", std::to_string(days)}, {"%TIMES%", std::to_string(xpBoosterMultiplier)}});
    }
    if (box > 0) {
        return counted("REWARD_CHEST", "REWARD_CHESTS", box, formatted(box));
    }
    return describeCurrencies();
}

std::string Reward::describeCurrencies() const
{
    std::string text;
    if (potion > 0) {
        text += counted("REWARD_GEM", "REWARD_GEMS", potion, formatted(potion));
    }
    if (coin > 0) {
        // The comma is for when XP still follows: gems, gold & XP, but gems & gold.
        if (potion > 0 && xp >= 0) {
            text += xp > 0 ? ", " : " & ";
        }
        text += LocalizedString::withTokens("REWARD_GOLD", {{"%AMOUNT%", formatted(coin)}});
    }
    if (xp > 0) {
        text += (text.empty() ? "" : " & ") + counted("REWARD_XP", "REWARD_XPS", xp, std::to_string(xp));
    }
    return text;
}

} // namespace tavrun
