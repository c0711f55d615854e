#pragma once

#include "Core/Values/DynamicValue.h"
#include "Engine/Core/Ref.h"
#include "Engine/Graphics/Picture.h"

#include <string>
#include <string_view>

namespace tavrun {

/// One item of the gift catalogue, which the configuration store owns: a picture with a price in coins or gems.
class Gift final : public engine::RefCounted {
public:
    /// A gift of any other type cannot be paid for.
    enum class CostType { Coins = 1, Gems = 2 };

    /// From the catalogue's "costType", "cost" and "image", each where it is present.
    void initialize(std::string_view giftId, const DynamicValueMap& entry);

    [[nodiscard]] const std::string& getId() const { return id; }
    [[nodiscard]] const std::string& getGiftId() const { return id; }
    [[nodiscard]] CostType getCostType() const { return costType; }
    [[nodiscard]] int getCost() const { return cost; }
    [[nodiscard]] const engine::Picture& getSpriteFrame() const { return picture; }
    /// Whether its picture was found.
    [[nodiscard]] bool isValid() const { return static_cast<bool>(picture); }

    /// Whether the signed-in player has the cost times `priceFactor`.
    [[nodiscard]] bool canUse(float priceFactor) const;
    /// Takes the whole part of that price, affordable or not.
    void applyCharges(float priceFactor) const;

private:
    std::string id;
    CostType costType = CostType::Coins;
    int cost = 0;
    engine::Picture picture;
};

} // namespace tavrun
