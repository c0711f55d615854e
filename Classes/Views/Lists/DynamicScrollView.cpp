/*
 * Shows a long list through a few pooled cards. `initCards` borrows them, measures every item to
 * size the container and lays out the first window. After that each move of the container runs
 * `recycle`, which compares the container's y with two thresholds and carries cards from one end
 * of the deque to the other. At the top of the list that y is the view's height less the
 * container's, and it rises to 0 at the bottom. `initChildren` has to come before `initCards`,
 * since it supplies the card type and the view's size.
 */
#include "Views/Lists/DynamicScrollView.h"

#include "Views/Lists/DynamicScrollCard.h"
#include "Views/Lists/DynamicScrollCardPool.h"

#include <algorithm>
#include <cmath>

namespace tavrun {
namespace {

/// Cards beyond those that fill the view, so that one can leave and another come in without a gap.
constexpr int kSpareCards = 2;

} // namespace

DynamicScrollView::DynamicScrollView()
{
    setDirection(Direction::Vertical);
}

DynamicScrollView::~DynamicScrollView()
{
    // At the end of the process the pool may have gone first; its cards go with it.
    if (DynamicScrollCardPool::existing() != nullptr) {
        restoreCardList();
    }
}

void DynamicScrollView::initChildren(engine::ScrollView* placeholder, std::string_view type)
{
    cardType = type;
    if (placeholder == nullptr) {
        return;
    }
    viewSize = placeholder->size();
    setSize(viewSize);
    setPosition(placeholder->position());
    setAnchor(placeholder->anchor());
    placeholder->removeFromParent(engine::Cleanup::Keep);
}

void DynamicScrollView::initCards(const DynamicScrollList* items, bool reverse)
{
    if (items == nullptr || items->empty()) {
        return;
    }
    // Runs before the new list is recorded, because it clears `dataList` and `itemCount`.
    restoreCardList();
    dataList = items;
    itemCount = static_cast<int>(items->size());

    DynamicScrollCardPool& pool = *DynamicScrollCardPool::getInstance();
    DynamicScrollCard* first = pool.getCardForUse(cardType);
    if (first == nullptr) {
        itemCount = 0;
        return;
    }
    first->initChildren();
    // A card that is as tall for every item measures them all as it stands. Any other is measured by binding a card
    // of its own, which is never shown, to each item.
    measureCard = first->isFixedHeight() ? first : pool.getCardForUse(cardType);
    if (measureCard == nullptr) {
        // `first` is not in `cards` yet, so `restoreCardList` would not find it later; it has to
        // go back here.
        pool.restoreCardForLater(first, cardType);
        itemCount = 0;
        return;
    }
    if (measureCard != first) {
        measureCard->initChildren();
    }

    // With a view 300 high and cards at least 70 high, 300 / 70 rounds up to 5, and the two spares
    // make 7, or fewer when the list is shorter. The least height is used because short items need
    // the most cards.
    const int fitting =
        static_cast<int>(std::ceil(viewSize.height / static_cast<float>(measureCard->getMinCardHeight())));
    const int wanted = std::min(itemCount, fitting + kSpareCards);
    setDirection(Direction::Vertical);
    setBounceEnabled(true);
    cards.push_back(first);
    container().addChild(first);
    for (int taken = 1; taken < wanted; ++taken) {
        if (DynamicScrollCard* card = pool.getCardForUse(cardType)) {
            cards.push_back(card);
            card->initChildren();
            container().addChild(card);
        }
    }
    // The window is what the pool could give.
    windowSize = static_cast<int>(cards.size());

    // Comes before the placement: `placeFromTop` reads the container's height and y, and
    // `placeFromBottom` replaces the y set here.
    sizeContainer();
    if (reverse) {
        placeFromBottom();
    } else {
        placeFromTop();
    }
    showCardsInView();
}

int DynamicScrollView::measure(int index) const
{
    // A card of varying height must be bound before it can tell its height, so this leaves the
    // measuring card bound to `index`. With a fixed height the binding is skipped, as the
    // measuring card is then one of the window's own.
    if (!measureCard->isFixedHeight()) {
        measureCard->setInfo(item(index));
    }
    return measureCard->getHeight();
}

void DynamicScrollView::sizeContainer()
{
    // One gutter lies above the first item and one is counted after each: three items of 50 with a
    // gutter of 10 give 10 + 3 * 60 = 190.
    int total = gutter;
    for (int index = 0; index < itemCount; ++index) {
        total += measure(index) + gutter;
    }
    const float height = std::trunc(std::max(viewSize.height, static_cast<float>(total)));
    container().setSize({viewSize.width, height});
    container().setAnchor({0, 0});
    // Lines up the top edges of container and view: a view of 300 and a container of 1000 give a y
    // of -700.
    container().setPosition({0, viewSize.height - height});
    if (height < viewSize.height) {
        setBounceEnabled(false);
    }
}

void DynamicScrollView::placeFromTop()
{
    const float height = container().size().height;
    const float firstHeight = static_cast<float>(measureCard->getHeight());
    prependThreshold = container().position().y;
    float above = 0;
    int placed = 0;
    for (DynamicScrollCard* card : cards) {
        if (placed >= itemCount) {
            break;
        }
        card->setPosition({0, height - static_cast<float>(gutter) - firstHeight - above});
        card->setInfo(item(placed));
        const int itemHeight = measure(placed);
        above += static_cast<float>(itemHeight + gutter);
        if (placed == 1) {
            // For items of 50, a gutter of 10 and a starting y of -700 this is -700 + 50 + 50 + 20
            // = -580, so the next item comes in after about two items of scrolling.
            appendThreshold = container().position().y + static_cast<float>(measure(0) + itemHeight + 2 * gutter);
        }
        ++placed;
    }
    nextIndex = static_cast<int>(cards.size());
}

void DynamicScrollView::placeFromBottom()
{
    container().setPosition({0, 0});
    float below = 0;
    int index = itemCount;
    // Goes from the back of the deque with falling indices, so that the front card still ends up
    // topmost.
    for (auto card = cards.rbegin(); card != cards.rend(); ++card) {
        --index;
        (*card)->setPosition({0, below});
        (*card)->setInfo(item(index));
        below += static_cast<float>(measure(index) + gutter);
        // Set once the last two items are placed: with items of 50 and a gutter of 10 it is -120,
        // and scrolling up past that brings in an earlier item.
        if (index == itemCount - 2) {
            prependThreshold = -below;
        }
    }
    appendThreshold = 0;
    nextIndex = itemCount;
}

void DynamicScrollView::onContainerMoved()
{
    // Recycling comes first, so that a card's visibility is judged from its new position.
    recycle();
    showCardsInView();
}

void DynamicScrollView::showCardsInView()
{
    // What the view shows, in the container's units. A card wholly outside costs its pixels all the same.
    const float bottom = -container().position().y;
    const float top = bottom + viewSize.height;
    for (DynamicScrollCard* card : cards) {
        const float y = card->position().y;
        card->setVisible(y < top && y + static_cast<float>(card->getHeight()) > bottom);
    }
}

void DynamicScrollView::recycle()
{
    if (itemCount == 0 || dataList == nullptr || dataList->empty() || cards.empty()) {
        return;
    }
    // A loop, since one move of the container may pass several thresholds.
    while (container().position().y > appendThreshold && nextIndex < itemCount) {
        appendFriend();
    }
    // `nextIndex - windowSize` is the item on the front card, so at 0 nothing is left to bring in
    // above.
    while (container().position().y < prependThreshold && nextIndex - windowSize > 0) {
        prependFriend();
    }
}

void DynamicScrollView::appendFriend()
{
    DynamicScrollCard* card = cards.front();
    const DynamicScrollCard* last = cards.back();
    cards.pop_front();
    // Bound before it is placed, because `getHeight` answers for the item bound last and the
    // position is the card's bottom edge.
    card->setInfo(item(nextIndex));
    card->setPosition({0, last->position().y - static_cast<float>(card->getHeight() + gutter)});
    cards.push_back(card);
    // The old upper threshold becomes the lower one, so scrolling back past the same point brings
    // the earlier item in again. With cards of 50 and a gutter of 10, an upper threshold of -580
    // moves on to -520.
    prependThreshold = appendThreshold;
    appendThreshold += static_cast<float>(cards.front()->getHeight() + gutter);
    ++nextIndex;
}

void DynamicScrollView::prependFriend()
{
    // With a window of 7 showing items 3 to 9, `nextIndex` is 10 and the item before them is 10 -
    // 7 - 1 = 2.
    const int index = nextIndex - windowSize - 1;
    const int height = measure(index);
    DynamicScrollCard* card = cards.back();
    const DynamicScrollCard* first = cards.front();
    cards.pop_back();
    card->setPosition({0, first->position().y + static_cast<float>(gutter + height)});
    card->setInfo(item(index));
    cards.push_front(card);
    appendThreshold = prependThreshold;
    prependThreshold -= static_cast<float>(card->getHeight() + gutter);
    --nextIndex;
}

void DynamicScrollView::restoreCardList()
{
    DynamicScrollCardPool& pool = *DynamicScrollCardPool::getInstance();
    // A measuring card that is also in the window goes back in the loop below; only a separate one
    // is returned here.
    if (measureCard != nullptr && std::ranges::find(cards, measureCard) == cards.end()) {
        pool.restoreCardForLater(measureCard, cardType);
    }
    measureCard = nullptr;
    for (DynamicScrollCard* card : cards) {
        // The pool lends a card as it was left, so one hidden by scrolling is made visible before
        // it goes back.
        card->setVisible(true);
        pool.restoreCardForLater(card, cardType);
    }
    cards.clear();
    container().removeAllChildren(engine::Cleanup::Keep);
    // The vector may go once its cards are back; an empty list reads nothing of it.
    dataList = nullptr;
    itemCount = 0;
    windowSize = 0;
    nextIndex = 0;
}

} // namespace tavrun
