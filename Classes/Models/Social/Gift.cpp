/*
 * Reads a gift from its catalogue entry, checks its price against the signed-in player's balance
 * and charges it. `applyCharges` does not look at the balance, so `canUse` comes first.
 */
#include "Models/Social/Gift.h"

#include "Controllers/UserController.h"
#include "Core/Values/ValueReading.h"

namespace tavrun {

void Gift::initialize(std::string_view giftId, const DynamicValueMap& entry)
{
    id = giftId;
    readInto(costType, entry, "costType");
    readInto(cost, entry, "cost");
    if (std::string frame; readInto(frame, entry, "image")) {
        // An unknown frame clears the picture, which makes `isValid` false; an entry without
        // "image" leaves it alone.
        picture = engine::Picture::hasFrame(frame) ? engine::Picture::frame(frame) : engine::Picture();
    }
}

bool Gift::canUse(float priceFactor) const
{
    const User* user = UserController::sharedController()->getCurrentUser();
    if (user == nullptr) {
        return false;
    }
    // The fraction counts here but not in the charge: a cost of 15 at factor 0.5 needs 7.5, so 7
    // coins are too few, yet only 7 are taken.
    const float price = static_cast<float>(cost) * priceFactor;
    return (costType == CostType::Coins && static_cast<float>(user->getCoins()) >= price)
        || (costType == CostType::Gems && static_cast<float>(user->getPotions()) >= price);
}

void Gift::applyCharges(float priceFactor) const
{
    User* user = UserController::sharedController()->getCurrentUser();
    if (user == nullptr) {
        return;
    }
    const DynamicValue charge = -static_cast<float>(cost) * priceFactor;
    if (costType == CostType::Coins) {
        user->updateCoinCount(charge.asLong(), true);
    } else if (costType == CostType::Gems) {
        user->updatePotionCount(charge.asInt());
    }
}

} // namespace tavrun
