/*
 * Lets the player swipe through a horizontal row of rooms, scaling them as they move and choosing
 * the room at which a release ends. `initChildren` has to fill the row from the layout first.
 * Dragging and drawing both lead to `scaleItems`, which compares the container's position with the
 * one it saw last and does nothing if they agree. A release snaps or flies on from `currentIndex`,
 * which is kept up to date as the container moves.
 */
#include "Views/Lobby/RoomScrollView.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tavrun {
namespace {

/// How much a room shrinks for each half of its width that it lies from its resting place.
constexpr double kShrinkPerHalfWidth = 0.2;

} // namespace

RoomScrollView::RoomScrollView()
{
    setDirection(Direction::Horizontal);
    setMagneticToCenter(true);
    setScrollBarEnabled(false);
}

void RoomScrollView::initChildren(engine::ListView& layoutTemplate)
{
    viewSize = layoutTemplate.size();
    setDirection(Direction::Horizontal);
    setSize(viewSize);
    setPosition(layoutTemplate.position());
    setAnchor(layoutTemplate.anchor());
    setBounceEnabled(true);
    setClippingEnabled(false);
    removeAllItems();
    for (int number = 1;; ++number) {
        // This reference keeps the room alive between leaving the template and joining the row.
        const engine::Ref<engine::Node> room = layoutTemplate.container().child("room" + std::to_string(number));
        if (!room) {
            break;
        }
        room->removeFromParent(engine::Cleanup::Keep);
        pushBackItem(room);
    }
    engine::Node& own = container();
    own.setSize(layoutTemplate.container().size());
    own.setPosition(layoutTemplate.container().position());
    own.setAnchor(layoutTemplate.container().anchor());
    // Last, because everything above still reads from the template.
    layoutTemplate.removeFromParent();
}

void RoomScrollView::setMaxMinScale(float largest, float smallest)
{
    maxScale = largest;
    minScale = smallest;
}

void RoomScrollView::scaleItems()
{
    const engine::Vec2 at = container().position();
    if (at == lastContainerPosition) {
        return;
    }
    const int middle = centerItemIndex();
    if (middle >= 0) {
        const engine::Rect box = itemBox(static_cast<std::size_t>(middle));
        const double left = box.origin.x + at.x;
        const double halfWidth = box.size.width / 2.0;
        // The distance is taken from the room's left edge, which is at 0 when it rests. For a room
        // 400 wide at the default scale, 0 gives 1.2, 100 to either side gives 1.1 and 200 gives
        // 1.0.
        items()[static_cast<std::size_t>(middle)]->setScale(
            static_cast<float>(maxScale - kShrinkPerHalfWidth * std::abs(left) / halfWidth));
    }
    // Finds the outermost rooms in sight and sets them to the smallest scale. With three in view
    // and the second in the middle, the first and third shrink; if the middle room is alone in
    // view, it is both ends and keeps its scale.
    int leftmost = -1;
    int rightmost = -1;
    for (std::size_t index = 0; index < items().size(); ++index) {
        const engine::Rect box = itemBox(index);
        const float left = box.origin.x + at.x;
        if (left + box.size.width > 0 && left < size().width) {
            leftmost = leftmost < 0 ? static_cast<int>(index) : leftmost;
            rightmost = static_cast<int>(index);
        }
    }
    for (const int side : {rightmost, leftmost}) {
        if (side >= 0 && side != middle) {
            items()[static_cast<std::size_t>(side)]->setScale(minScale);
        }
    }
    lastContainerPosition = at;
}

// From room 1 of 4, a speed of -2000 across gives 2 whole rooms and ends at 3; -800 gives none and
// stays at 1. The row must hold a room, as the clamp needs an upper bound of at least 0;
// `onRelease` returns earlier for an empty one.
int RoomScrollView::targetForFling(engine::Vec2 velocity) const
{
    const auto rooms = static_cast<int>(std::trunc(std::abs(velocity.x / kSpeedPerRoom)));
    const bool towardsLeft = velocity.x < 0 || velocity.y > 0;
    const int target = currentIndex + (towardsLeft ? rooms : -rooms);
    return std::clamp(target, 0, static_cast<int>(items().size()) - 1);
}

// All rooms start small; the first `scaleItems` then enlarges the middle one, as the remembered
// position matches no real place.
void RoomScrollView::onEnter()
{
    ListView::onEnter();
    for (const engine::Ref<engine::Node>& room : items()) {
        room->setScale(minScale);
    }
}

void RoomScrollView::onExit()
{
    // The next draw rescales, wherever the row stands.
    lastContainerPosition = {-999999, -99999};
    ListView::onExit();
}

void RoomScrollView::onPress(const engine::Touch& touch)
{
    ListView::onPress(touch);
    if (!pressed) {
        currentIndex = centerItemIndex();
        pressed = true;
    }
}

void RoomScrollView::onDrag(const engine::Touch& touch)
{
    ListView::onDrag(touch);
    scaleItems();
}

void RoomScrollView::onRelease(const engine::Touch& touch)
{
    // The list's own release would snap every time; a fling goes farther.
    ScrollView::onRelease(touch);
    if (items().empty()) {
        return;
    }
    const engine::Vec2 velocity = dragVelocity();
    if (velocity.length() < kFlingSpeed) {
        snapToCenter();
        return;
    }
    currentIndex = targetForFling(velocity);
    scrollToItem(static_cast<std::size_t>(currentIndex));
}

// A fling thus counts its rooms from the one in the middle at release, not from where the finger
// went down.
void RoomScrollView::onContainerMoved()
{
    ListView::onContainerMoved();
    currentIndex = centerItemIndex();
}

// Also catches movement without a finger, such as a snap. The scales are set after the drawing, so
// they show in the next frame.
void RoomScrollView::drawWithChildren(engine::Renderer& renderer, const engine::DrawState& state)
{
    ListView::drawWithChildren(renderer, state);
    scaleItems();
}

} // namespace tavrun
