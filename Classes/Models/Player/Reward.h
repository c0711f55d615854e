#pragma once

#include "Core/Values/DynamicValue.h"
#include "Engine/Core/Ref.h"

#include <cstdint>
#include <string>

namespace tavrun {

/// A bundle of goods: gems ("potions"), coins, XP, mystery boxes and an XP booster. It credits nothing itself; whoever
/// receives one applies its parts to the player. Amounts may be negative.
///
/// The server writes a reward as a list of exactly four numbers: gems, coins, XP, boxes.
class Reward final : public engine::RefCounted {
public:
    void reset() { *this = {}; }

    /// Sets the booster and leaves the goods alone. Every other form sets the goods and leaves the booster alone.
    void initialize(int multiplier, std::int64_t seconds);
    void initialize(int gems, std::int64_t coins, int points, int boxes);
    void initialize(const Reward& other);
    /// False, and nothing changes, unless the list has four entries.
    bool initialize(const DynamicValueList& list);
    /// From the keys "po", "co", "xp" and "mb", each where it is present.
    void initialize(const DynamicValueMap& map);

    /// Adds a list of four, or subtracts it.
    void updateReward(const DynamicValueList& list, bool add);

    [[nodiscard]] int getPotion() const { return potion; }
    [[nodiscard]] std::int64_t getCoin() const { return coin; }
    [[nodiscard]] int getXp() const { return xp; }
    [[nodiscard]] int getBox() const { return box; }
    /// 0 without a booster.
    [[nodiscard]] int getXpBoosterMultiplier() const { return xpBoosterMultiplier; }
    /// In seconds.
    [[nodiscard]] std::int64_t getXpBoosterTime() const { return xpBoosterTime; }

    /// A booster does not count.
    [[nodiscard]] bool hasSomething() const { return potion > 0 || coin > 0 || xp > 0 || box > 0; }

    /// Such as "10 gems & 500 gold ", always with a final space, in the player's language. A booster, or else boxes,
    /// are named alone.
    [[nodiscard]] std::string asString() const;
    /// The same without the final space, for a sentence that goes on after it: "You earned 500 gold."
    [[nodiscard]] std::string asPhrase() const;

private:
    [[nodiscard]] std::string describeCurrencies() const;

    int potion = 0;
    std::int64_t coin = 0;
    int xp = 0;
    int box = 0;
    int xpBoosterMultiplier = 0;
    std::int64_t xpBoosterTime = 0;
};

} // namespace tavrun
