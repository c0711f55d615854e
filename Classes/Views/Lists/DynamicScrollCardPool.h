#pragma once

#include "Core/Singleton.h"
#include "Views/Lists/DynamicScrollCard.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tavrun {

/// Lends out the cards of every recycling list by type, so that scrolling and reopening a list build none. When none
/// is free it makes eight at once, and keeps each until `reset()`, which the full reload calls with every other
/// singleton.
class DynamicScrollCardPool final : public Singleton<DynamicScrollCardPool> {
public:
    /// The card given back last, as it was left, listed as in use; null when no card of that type can be made.
    [[nodiscard]] DynamicScrollCard* getCardForUse(std::string_view type);
    /// The list takes the card off its parent. A card that is not in use under that type is ignored.
    void restoreCardForLater(DynamicScrollCard* card, std::string_view type);
    /// Those of that type that are lent out or kept.
    [[nodiscard]] std::size_t cardsMade(std::string_view type) const;
    /// Those of that type that are lent out.
    [[nodiscard]] std::size_t cardsLent(std::string_view type) const;

private:
    struct Stock {
        std::vector<engine::Ref<DynamicScrollCard>> freeCards;
        std::vector<engine::Ref<DynamicScrollCard>> usedCards;
    };

    std::map<std::string, Stock, std::less<>> stocks;
};

} // namespace tavrun
