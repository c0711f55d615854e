#pragma once

#include "Engine/Widgets/ScrollView.h"
#include "Models/Social/DynamicScrollData.h"

#include <deque>
#include <string>
#include <string_view>

namespace tavrun {

class DynamicScrollCard;

/// A vertical list of any length that keeps only a window of cards a little taller than itself, the cards that fill it
/// and two: as the player scrolls, the card that leaves the window at one end moves to the other and is bound to the
/// next item. A card wholly outside the view is hidden. Cards come from the
/// `DynamicScrollCardPool` and go back to it when the list is laid out again or destroyed.
///
/// The list does not own its items: the vector must outlive the display, and must not change while it is shown unless
/// `initCards` follows. The window always shows consecutive items, `nextIndex - windowSize` to `nextIndex - 1`, its
/// front card topmost.
class DynamicScrollView : public engine::ScrollView {
public:
    DynamicScrollView();
    ~DynamicScrollView() override;

    /// Takes the place of a scroll view laid out in a layout: its size, position and anchor. The template leaves its
    /// parent; the caller has added this list there already.
    void initChildren(engine::ScrollView* placeholder, std::string_view type);
    /// Shows the items from the first, or with `reverse` from the last, at the bottom. An empty vector changes nothing.
    void initCards(const DynamicScrollList* items, bool reverse);
    /// Units between cards, above the first and below the last.
    void setGutter(int units) { gutter = units; }
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    /// Gives every card back to the pool and empties the list, which then holds nothing of the vector.
    void restoreCardList();

protected:
    void onContainerMoved() override;

private:
    [[nodiscard]] DynamicScrollData* item(int index) const { return (*dataList)[static_cast<size_t>(index)].get(); }
    [[nodiscard]] int measure(int index) const;
    void sizeContainer();
    void placeFromTop();
    void placeFromBottom();
    void recycle();
    /// Hides the cards of the window that lie wholly outside the view.
    void showCardsInView();
    /// Moves the top card to the bottom, for the next item.
    void appendFriend();
    /// Moves the bottom card to the top, for the item before the window.
    void prependFriend();

    const DynamicScrollList* dataList = nullptr;
    std::deque<DynamicScrollCard*> cards;
    int itemCount = 0;
    int windowSize = 0;
    std::string cardType;
    /// The container's y above which the next item comes in at the bottom, and below which the one before the window
    /// comes in at the top.
    float appendThreshold = -1;
    float prependThreshold = -1;
    engine::Size viewSize;
    int nextIndex = 0;
    int gutter = 0;
    /// Of the list's card type, it measures the items: the first card of the window when every item is as tall, else
    /// one of its own that is never shown.
    DynamicScrollCard* measureCard = nullptr;
};

} // namespace tavrun
