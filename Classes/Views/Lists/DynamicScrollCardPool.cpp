/*
 * Keeps two stacks of cards for each type, free and in use, and moves a card between them as lists
 * borrow it and give it back. The pool holds a reference to a card in either stack, so a list
 * works with plain pointers.
 */
#include "Views/Lists/DynamicScrollCardPool.h"

#include <algorithm>

namespace tavrun {
namespace {

constexpr int kBatchSize = 8;

} // namespace

DynamicScrollCard* DynamicScrollCardPool::getCardForUse(std::string_view type)
{
    auto [entry, added] = stocks.try_emplace(std::string(type));
    Stock& stock = entry->second;
    if (stock.freeCards.empty()) {
        // A card that cannot be made ends the batch, so that a broken layout is logged once for each card asked for.
        for (int made = 0; made < kBatchSize; ++made) {
            DynamicScrollCard* card = DynamicScrollCard::getScrollCard(type);
            if (card == nullptr) {
                break;
            }
            stock.freeCards.emplace_back(card);
        }
        if (stock.freeCards.empty()) {
            return nullptr;
        }
    }
    // The last free card is taken. A first request that makes all eight leaves seven free and one
    // in use.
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
    // A card given back twice is no longer among the used ones the second time, so it cannot enter
    // the free stack twice and be lent to two lists at once.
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

std::size_t DynamicScrollCardPool::cardsLent(std::string_view type) const
{
    const auto entry = stocks.find(type);
    return entry != stocks.end() ? entry->second.usedCards.size() : 0;
}

} // namespace tavrun
