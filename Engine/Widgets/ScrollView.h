#pragma once

#include "Engine/Widgets/Widget.h"

#include <optional>

namespace engine {

/// A window onto a larger container, which a drag moves. The container is a plain node whose bottom left corner lies at
/// its position; what is to scroll goes into it, and a layout puts a scroll view's children there. Out of its range the
/// container follows the finger only halfway and springs back on release, unless bouncing is off; a quick release
/// glides on and slows down.
///
/// Subclasses hear of the touch through `onPress`, `onDrag` and `onRelease`, whose own versions move the container, and
/// of every move of the container through `onContainerMoved`. The view clips its children to its box unless told not
/// to.
class ScrollView : public Widget {
public:
    enum class Direction { Vertical, Horizontal, Both };

    ScrollView();

    [[nodiscard]] Node& container() const { return *inner; }
    /// The container's size; never smaller than the view's on either side.
    void setInnerSize(Size size);
    [[nodiscard]] Size innerSize() const;

    [[nodiscard]] Direction direction() const { return way; }
    void setDirection(Direction direction) { way = direction; }
    void setBounceEnabled(bool on) { bounces = on; }
    [[nodiscard]] bool isBounceEnabled() const { return bounces; }
    void setScrollBarEnabled(bool on) { showsBar = on; }
    [[nodiscard]] bool isScrollBarEnabled() const { return showsBar; }
    void setClippingEnabled(bool on) { clips = on; }

    /// Places the container at once, held to its range.
    void jumpTo(Vec2 containerPosition);
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    /// Glides the container there, held to its range, in `seconds`.
    void scrollTo(Vec2 containerPosition, float seconds);
    [[nodiscard]] bool isScrolling() const { return glide.has_value(); }

    /// Units a second of the drag in progress, or of the last one, along the view's direction.
    [[nodiscard]] Vec2 dragVelocity() const { return velocity; }

    [[nodiscard]] bool clipsAway(Vec2 world) const override;
    void onEnter() override;
    void update(float seconds) override;

protected:
    virtual void onPress(const Touch& touch);
    virtual void onDrag(const Touch& touch);
    virtual void onRelease(const Touch& touch);
    virtual void onContainerMoved() {}

    /// The container's lowest and highest positions.
    [[nodiscard]] Rect range() const;
    /// Moves the container without holding it to its range.
    void placeContainer(Vec2 position);

    void drawWithChildren(Renderer& renderer, const DrawState& state) override;

private:
    struct Glide {
        Vec2 from;
        Vec2 to;
        float seconds = 0;
        float elapsed = 0;
    };

    [[nodiscard]] Vec2 along(Vec2 step) const;
    [[nodiscard]] Vec2 heldToRange(Vec2 position) const;
    /// Above the content.
    void drawScrollBar(Renderer& renderer, const DrawState& state) const;

    Ref<Node> inner;
    Direction way = Direction::Vertical;
    bool bounces = true;
    bool showsBar = true;
    bool clips = true;
    bool dragging = false;
    Vec2 lastPoint;
    Vec2 velocity;
    Vec2 draggedThisFrame;
    std::optional<Glide> glide;
};

} // namespace engine
