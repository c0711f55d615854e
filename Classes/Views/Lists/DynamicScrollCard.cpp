/*
 * Turns a card type's name into a new card by searching a small table that pairs each name with
 * the factory of its class, so a new kind of card needs a row here before a list can get one.
 */
#include "Views/Lists/DynamicScrollCard.h"

#include "Views/Lists/ChatScrollCard.h"
#include "Views/Lists/FriendScrollCard.h"

#include <array>
#include <utility>

namespace tavrun {
namespace {

using Maker = DynamicScrollCard* (*)();

/// Each kind of card, by the type that lists ask for.
constexpr std::array<std::pair<std::string_view, Maker>, 2> kCardTypes{{
    {ChatScrollCard::kCardType, []() -> DynamicScrollCard* { return ChatScrollCard::createFromCSB(); }},
    {FriendScrollCard::kCardType, []() -> DynamicScrollCard* { return FriendScrollCard::createFromCSB(); }},
}};

} // namespace

DynamicScrollCard* DynamicScrollCard::getScrollCard(std::string_view type)
{
    for (const auto& [name, make] : kCardTypes) {
        if (name == type) {
            return make();
        }
    }
    return nullptr;
}

} // namespace tavrun
