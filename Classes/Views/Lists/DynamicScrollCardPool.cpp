#include "Views/Lists/DynamicScrollCardPool.h"

#include <algorithm>

namespace tavrun {
DynamicScrollCard* DynamicScrollCardPool::getCardForUse(std::string_view type)
{
    auto [entry, added] = stocks.try_emplace(std::string(type));
    Stock& stock = entry->second;
    if (stock.freeCards.empty()) {
        DynamicScrollCard* card = DynamicScrollCard::getScrollCard(type);
        if (card == nullptr) {
            return nullptr;
        }
        stock.freeCards.emplace_back(card);
    }
    stock.usedCards.push_back(std::move(stock.freeCards.back()));
    stock.freeCards.pop_back();
    return stock.usedCards.back();
}

void DynamicScrollCardPool::restoreCardForLater(DynamicScrollCard* card, std::string_view type)
{
    const auto entry = stocks.find(type);
    if (entry == stocks.end()) {
        return;
    }
    Stock& stock = entry->second;
    if (const auto lent = std::ranges::find(stock.usedCards, card, &engine::Ref<DynamicScrollCard>::get);
        lent != stock.usedCards.end()) {
        stock.freeCards.push_back(std::move(*lent));
        stock.usedCards.erase(lent);
    }
}

std::size_t DynamicScrollCardPool::cardsMade(std::string_view type) const
{
    const auto entry = stocks.find(type);
    return entry != stocks.end() ? entry->second.freeCards.size() + entry->second.usedCards.size() : 0;
}

} // namespace tavrun
