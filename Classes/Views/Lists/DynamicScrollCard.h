#pragma once

#include "Engine/Scene/Layer.h"

#include <string_view>

namespace tavrun {

class DynamicScrollData;

/// One card of a recycling list (`DynamicScrollView`). A list binds it to item after item as the player scrolls, so a
/// card keeps nothing of an earlier item that `setInfo` does not redraw. Its position is its bottom left corner.
class DynamicScrollCard : public engine::Layer {
public:
    /// A new card of that type, or null for a type that no card answers to or whose layout does not load.
    [[nodiscard]] static DynamicScrollCard* getScrollCard(std::string_view type);

    /// Binds the card to one item and redraws it. The item outlives the binding.
    virtual void setInfo(DynamicScrollData* item) = 0;
    /// Every item gives a card of this type the same height.
    [[nodiscard]] virtual bool isFixedHeight() const = 0;
    /// In whole units, for the item bound last.
    [[nodiscard]] virtual int getHeight() const = 0;
    /// Positive.
    [[nodiscard]] virtual int getMinCardHeight() const = 0;
    /// Each time a list takes the card.
    virtual void initChildren() = 0;
};

} // namespace tavrun
