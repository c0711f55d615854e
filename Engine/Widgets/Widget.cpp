/*
 * Turns raw touches on a node into presses, taps and cancellations. One touch listener, present
 * while the widget is touchable, feeds `report`, which tracks the press and calls `onTapped`, the
 * touch handler and the click handler in that order.
 */
#include "Engine/Widgets/Widget.h"

namespace engine {

Widget::Widget()
{
    setAnchor(kCenter);
}

void Widget::setTouchable(bool touchable)
{
    if (touchable == isTouchable()) {
        return;
    }
    if (!touchable) {
        removeTouchListeners();
        return;
    }
    addTouchListener({
        .claims = [this](const Touch& touch) { return acceptsTouchAt(touch.location); },
        .swallows = swallowing,
        .began = [this](const Touch&) { report(TouchPhase::Began); },
        .moved = [this](const Touch&) { report(TouchPhase::Moved); },
        .ended =
            [this](const Touch& touch) {
                report(isReleasedInside(touch.location) ? TouchPhase::Ended : TouchPhase::Cancelled);
            },
        .cancelled = [this](const Touch&) { report(TouchPhase::Cancelled); },
    });
}

void Widget::setSwallowsTouches(bool swallows)
{
    swallowing = swallows;
    if (isTouchable()) {
        // A listener already added holds its own copy of the flag, so it has to be told as well.
        touchListeners().front()->swallows = swallows;
    }
}

void Widget::setTouchHandler(TouchHandler handler)
{
    touchHandler = std::move(handler);
    setTouchable(true);
}

void Widget::setClickHandler(ClickHandler handler)
{
    clickHandler = std::move(handler);
    setTouchable(true);
}

bool Widget::isUsableAt(Vec2 world) const
{
    for (const Node* node = this; node != nullptr; node = node->parent()) {
        const auto* widget = dynamic_cast<const Widget*>(node);
        // One disabled ancestor is enough to refuse the touch. The widget's own clipping is passed
        // over, as it concerns its children.
        if ((widget != nullptr && !widget->enabled) || (node != this && node->clipsAway(world))) {
            return false;
        }
    }
    return isTouchable() && isShown();
}

bool Widget::acceptsTouchAt(Vec2 world) const
{
    return Rect{{}, size()}.contains(toLocal(world)) && isUsableAt(world);
}

bool Widget::isReleasedInside(Vec2 world) const
{
    // Feedback may have shrunk the widget from under a finger that never moved.
    const Rect box{{}, size()};
    // A box 100 wide, shrunk to 90 about its middle, covers 5 to 95 of its old place. A finger
    // still at 2 now misses it, but lies within the place kept from the press.
    return (box.contains(toLocal(world)) || box.contains(placeWhenPressed.unapply(world))) && isUsableAt(world);
}

void Widget::onExit()
{
    report(TouchPhase::Cancelled);
    Node::onExit();
}

void Widget::emit(int event)
{
    if (const EventHandler handler = eventHandler) {
        handler(this, event);
    }
}

void Widget::report(TouchPhase phase)
{
    if (phase == TouchPhase::Began) {
        placeWhenPressed = toWorldTransform();
    } else if (!pressed) {
        return;
    }
    // Set before any handler runs: if one takes the widget off the stage on a completed tap, the
    // cancellation from `onExit` finds no press and is dropped.
    pressed = phase == TouchPhase::Began || phase == TouchPhase::Moved;

    if (phase == TouchPhase::Ended) {
        onTapped();
    }
    // Copies, since a handler may replace itself.
    if (const TouchHandler handler = touchHandler) {
        handler(this, phase);
    }
    if (const ClickHandler handler = clickHandler; handler && phase == TouchPhase::Ended) {
        handler(this);
    }
}

} // namespace engine
