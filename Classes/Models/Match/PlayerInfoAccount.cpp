// What a seat's player shows and may spend: the level that the configuration gives its experience, and the undos
// of the signed-in player. The rest of the seat is plain rules, which the server shares (PlayerInfo.cpp).

#include "Controllers/UserController.h"
#include "Core/Config/ConfigController.h"
#include "Models/Match/PlayerInfo.h"
#include "Models/Player/User.h"

#include <algorithm>
#include <array>

namespace tavrun {
namespace {

constexpr int kUndosPerMatch = 5;
/// In gems, by the undos used so far. The last price holds from there on.
constexpr std::array kUndoPrices{2, 6, 12, 20, 30, 50, 75, 100};

} // namespace

int PlayerInfo::getLevel() const
{
    return ConfigController::sharedController()->getLevelForXp(xp);
}

std::string PlayerInfo::getLevelAsString() const
{
    return "Lvl " + std::to_string(getLevel());
}

int PlayerInfo::getUndoLeft() const
{
    const User* const user = UserController::sharedController()->getCurrentUser();
    return user != nullptr && user->isUndoEnabled() ? kUndosPerMatch - std::max(undoCount, 0) : 0;
}

int PlayerInfo::getUndoCost() const
{
    const User* const user = UserController::sharedController()->getCurrentUser();
    const auto used = static_cast<std::size_t>(std::max(undoCount, 0));
    return kUndoPrices[std::min(used, kUndoPrices.size() - 1)] * (user != nullptr ? user->getUndoMultiplier() : 1);
}

} // namespace tavrun
