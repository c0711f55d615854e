/*
 * Keeps its own ordered list of items next to the container's children and places them by hand.
 * Whatever changes the list or the margin calls `refreshLayout`, which sets the container's size
 * and then each position. Centring reads those positions back through `itemBox` and hands the
 * glide to `ScrollView`.
 */
#include "Engine/Widgets/ListView.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ListView::pushBackItem(const Ref<Node>& item)
{
    if (item) {
        list.push_back(item);
        container().addChild(item);
        refreshLayout();
    }
}

void ListView::removeAllItems()
{
    // The loop runs over a copy, so a change to `list` during a removal cannot disturb it.
    for (Node* item : std::vector(list)) {
        container().removeChild(item);
    }
    list.clear();
    refreshLayout();
}

void ListView::setItemsMargin(float units)
{
    margin = units;
    refreshLayout();
}

void ListView::refreshLayout()
{
    const bool across = direction() == Direction::Horizontal;
    float length = 0;
    for (const Node* item : list) {
        length += (length > 0 ? margin : 0) + (across ? item->size().width : item->size().height);
    }
    setInnerSize(across ? Size{length, size().height} : Size{size().width, length});
    // Read back because the container is never smaller than the view. In a view 300 high, items of
    // 100 and 50 with a margin of 10 hang from the top, with their lower edges at 200 and 140.
    const Size whole = innerSize();
    float reached = 0;
    for (Node* item : list) {
        const Size own = item->size();
        // Each item is placed by its anchor, wherever that lies in its box.
        const Vec2 anchorOffset{own.width * item->anchor().x, own.height * item->anchor().y};
        const Vec2 corner = across ? Vec2{reached, (whole.height - own.height) / 2}
                                   : Vec2{(whole.width - own.width) / 2, whole.height - reached - own.height};
        item->setPosition(corner + anchorOffset);
        reached += (across ? own.width : own.height) + margin;
    }
}

Rect ListView::itemBox(std::size_t index) const
{
    if (index >= list.size()) {
        return {};
    }
    const Node& item = *list[index];
    const Size own = item.size();
    return {item.position() - Vec2{own.width * item.anchor().x, own.height * item.anchor().y}, own};
}

int ListView::centerItemIndex() const
{
    // The view's middle in the container's coordinates: a view 200 wide with its container at -150
    // has it at 250.
    const Vec2 middle = size().center() - container().position();
    int nearest = -1;
    float best = 0;
    for (std::size_t index = 0; index < list.size(); ++index) {
        const Rect box = itemBox(index);
        const float distance = (box.origin + box.size.center() - middle).length();
        if (nearest < 0 || distance < best) {
            nearest = static_cast<int>(index);
            best = distance;
        }
    }
    return nearest;
}

void ListView::scrollToItem(std::size_t index, float seconds)
{
    if (index >= list.size()) {
        return;
    }
    const Rect box = itemBox(index);
    const Vec2 offset = size().center() - (box.origin + box.size.center());
    const Vec2 target{direction() == Direction::Vertical ? container().position().x : offset.x,
                      direction() == Direction::Horizontal ? container().position().y : offset.y};
    // `scrollTo` holds the target to the range, so an item near either end may stop short of the
    // middle.
    scrollTo(target, seconds < 0 ? kDefaultScrollSeconds : seconds);
}

void ListView::snapToCenter()
{
    if (const int index = centerItemIndex(); index >= 0) {
        scrollToItem(static_cast<std::size_t>(index));
    }
}

void ListView::onRelease(const Touch& touch)
{
    // The base comes first, as the snap must replace a fling that it starts.
    ScrollView::onRelease(touch);
    if (magnetic) {
        snapToCenter();
    }
}

} // namespace engine
