/*
 * Moves one inner container behind a fixed view. A touch drags it directly, while `scrollTo`
 * records a glide that `update` then plays frame by frame; a press or a jump cancels it. Drags,
 * jumps and glides all go through `placeContainer`, so `onContainerMoved` hears of each. Positions
 * are those of the container in the view: 0 shows the left or bottom edge, and the negative end of
 * `range` the right or top.
 */
#include "Engine/Widgets/ScrollView.h"

#include "Engine/Animation/Ease.h"
#include "Engine/Graphics/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

/// Out of its range the container moves by this share of the finger's way.
constexpr float kStretch = 0.5f;
constexpr float kSpringBackSeconds = 0.3f;
/// A release slower than this, in units a second, stops where it is.
constexpr float kSlowestFling = 60;
constexpr float kFlingSeconds = 0.6f;
/// How far a fling carries, in seconds of its speed.
constexpr float kFlingReach = 0.35f;
constexpr float kBarWidth = 3;
constexpr Color kBarColor{255, 255, 255, 110};

} // namespace

ScrollView::ScrollView() : inner(makeRef<Node>())
{
    addChild(inner);
    addTouchListener({
        .claims = [this](const Touch& touch) { return acceptsTouchAt(touch.location); },
        .swallows = true,
        .began = [this](const Touch& touch) { onPress(touch); },
        .moved = [this](const Touch& touch) { onDrag(touch); },
        .ended = [this](const Touch& touch) { onRelease(touch); },
        .cancelled = [this](const Touch& touch) { onRelease(touch); },
    });
}

void ScrollView::setInnerSize(Size size)
{
    inner->setSize({std::max(size.width, this->size().width), std::max(size.height, this->size().height)});
}

Size ScrollView::innerSize() const
{
    // Compared again here because the view may have grown since `setInnerSize`.
    return {std::max(inner->size().width, size().width), std::max(inner->size().height, size().height)};
}

Rect ScrollView::range() const
{
    const Size view = size();
    const Size whole = innerSize();
    // A view 200 wide over content of 500 lets x run from -300 to 0; content no larger than the
    // view leaves only 0.
    const Vec2 low{std::min(view.width - whole.width, 0.0f), std::min(view.height - whole.height, 0.0f)};
    return {low, {-low.x, -low.y}};
}

Vec2 ScrollView::heldToRange(Vec2 position) const
{
    const Rect limits = range();
    return {std::clamp(position.x, limits.origin.x, 0.0f), std::clamp(position.y, limits.origin.y, 0.0f)};
}

Vec2 ScrollView::along(Vec2 step) const
{
    return {way == Direction::Vertical ? 0 : step.x, way == Direction::Horizontal ? 0 : step.y};
}

void ScrollView::placeContainer(Vec2 position)
{
    inner->setPosition(position);
    onContainerMoved();
}

void ScrollView::jumpTo(Vec2 containerPosition)
{
    // A glide left running would pull the container away at the next `update`.
    glide.reset();
    placeContainer(heldToRange(containerPosition));
}

void ScrollView::jumpToTop()
{
    jumpTo({inner->position().x, size().height - innerSize().height});
}

void ScrollView::jumpToBottom()
{
    jumpTo({inner->position().x, 0});
}

void ScrollView::jumpToLeft()
{
    jumpTo({0, inner->position().y});
}

void ScrollView::scrollTo(Vec2 containerPosition, float seconds)
{
    if (seconds <= 0) {
        jumpTo(containerPosition);
        return;
    }
    glide = Glide{inner->position(), heldToRange(containerPosition), seconds};
}

bool ScrollView::clipsAway(Vec2 world) const
{
    return clips && !Rect{{}, size()}.contains(toLocal(world));
}

void ScrollView::onEnter()
{
    Widget::onEnter();
    startUpdates();
}

void ScrollView::onPress(const Touch& touch)
{
    glide.reset();
    dragging = true;
    velocity = {};
    lastPoint = toLocal(touch.location);
}

void ScrollView::onDrag(const Touch& touch)
{
    if (!dragging) {
        return;
    }
    const Vec2 point = toLocal(touch.location);
    const Vec2 step = along(point - std::exchange(lastPoint, point));
    const Vec2 wanted = inner->position() + step;
    const bool outside = heldToRange(wanted) != wanted;
    Vec2 next = wanted;
    // With bouncing, a step of 10 that ends outside moves the container by 5; without it, the
    // container stops at the edge.
    if (outside) {
        next = bounces ? inner->position() + step * kStretch : heldToRange(wanted);
    }
    // Adds up, as several moves can arrive within one frame; `update` takes the sum.
    draggedThisFrame = draggedThisFrame + (next - inner->position());
    placeContainer(next);
}

void ScrollView::onRelease(const Touch& /*touch*/)
{
    // A release without a press before it, or a second one, does nothing.
    if (!std::exchange(dragging, false)) {
        return;
    }
    const Vec2 here = inner->position();
    if (heldToRange(here) != here) {
        // `scrollTo` holds its target to the range, so aiming at the present place leads back to
        // the nearest edge.
        scrollTo(here, kSpringBackSeconds);
    } else if (velocity.length() > kSlowestFling) {
        // At 400 units a second this aims 140 further on, or at the edge if that comes first.
        scrollTo(here + velocity * kFlingReach, kFlingSeconds);
    }
}

void ScrollView::update(float seconds)
{
    if (dragging && seconds > 0) {
        // Averages the last speed with this frame's: 10 units in 0.02 seconds are 500, which lifts
        // 0 to 250. A frame without movement halves it, so a finger that rests before lifting
        // flings little or nothing.
        velocity = mix(velocity, std::exchange(draggedThisFrame, {}) * (1 / seconds), 0.5f);
    }
    if (!glide) {
        return;
    }
    glide->elapsed += seconds;
    const float t = glide->elapsed >= glide->seconds ? 1 : eased(Ease::Out, glide->elapsed / glide->seconds);
    // Copied, and the glide cleared, before the last move, so that `onContainerMoved` may start a
    // new glide without losing it.
    const Vec2 to = glide->to;
    if (t >= 1) {
        glide.reset();
    }
    placeContainer(t >= 1 ? to : mix(glide->from, to, t));
}

void ScrollView::drawScrollBar(Renderer& renderer, const DrawState& state) const
{
    const Size view = size();
    const Size whole = innerSize();
    // Content taller than the view is also what keeps the division for `shown` from being one by
    // 0.
    if (!showsBar || whole.height <= view.height || way == Direction::Horizontal) {
        return;
    }
    // A view of 200 over 800 gives a bar of 50; with the container at -150, a quarter of the way
    // up, its lower end is at 37.5.
    const float length = view.height * view.height / whole.height;
    const float shown = std::clamp(-inner->position().y / (whole.height - view.height), 0.0f, 1.0f);
    const float bottom = (view.height - length) * shown;
    const float left = view.width - kBarWidth - 1;
    const std::array<Renderer::Corner, 4> bar{{{{left, bottom}, kBarColor},
                                               {{left + kBarWidth, bottom}, kBarColor},
                                               {{left + kBarWidth, bottom + length}, kBarColor},
                                               {{left, bottom + length}, kBarColor}}};
    renderer.fillQuads(state, bar);
}

void ScrollView::drawWithChildren(Renderer& renderer, const DrawState& state)
{
    if (clips) {
        // Cut rather than stencilled: a stencil costs the box's pixels twice a frame, and nothing drawn after it
        // can come from the copy of the still picture.
        const auto [width, height] = size();
        const Affine& toStage = state.transform;
        const std::array<Vec2, 4> box{toStage.apply({0, 0}), toStage.apply({width, 0}), toStage.apply({width, height}),
                                      toStage.apply({0, height})};
        renderer.cut(box, [&] { Widget::drawWithChildren(renderer, state); });
    } else {
        Widget::drawWithChildren(renderer, state);
    }
    // Drawn last and outside the cut, so that it lies over the content.
    drawScrollBar(renderer, state);
}

} // namespace engine
