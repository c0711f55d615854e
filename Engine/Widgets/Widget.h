#pragma once

#include "Engine/Events/Touch.h"
#include "Engine/Scene/Node.h"

namespace engine {

/// A node, anchored in its middle, that can take touches inside its box. While it is touchable, enabled, shown and not
/// clipped away it swallows them, with or without a handler. It gives no feedback of its own.
///
/// A press ends as cancelled if the finger is lifted outside, or if the widget is hidden, disabled or taken off the
/// stage meanwhile.
class Widget : public Node {
public:
    using TouchHandler = std::function<void(Widget* sender, TouchPhase phase)>;
    using ClickHandler = std::function<void(Widget* sender)>;
    /// Hears what a kind of widget has to tell, as the number of its own `Event`.
    using EventHandler = std::function<void(Widget* sender, int event)>;

    Widget();

    [[nodiscard]] bool isEnabled() const { return enabled; }
    /// A disabled widget disables the widgets below it too.
    void setEnabled(bool on) { enabled = on; }
    [[nodiscard]] bool isTouchable() const { return !touchListeners().empty(); }
    void setTouchable(bool touchable);
    /// A widget that lets its touches through takes them, and so do the nodes behind it, such as a scroll view.
    void setSwallowsTouches(bool swallows);

    /// A touch or click handler makes the widget touchable.
    void setTouchHandler(TouchHandler handler);
    void setClickHandler(ClickHandler handler);
    void setEventHandler(EventHandler handler) { eventHandler = std::move(handler); }

    /// Whether a finger at this point of the stage would press the widget, were nothing in front of it.
    [[nodiscard]] bool acceptsTouchAt(Vec2 world) const;

    void onExit() override;

protected:
    /// What the kind of widget does on a completed tap, before the handlers hear of it.
    virtual void onTapped() {}
    void emit(int event);

private:
    [[nodiscard]] bool isUsableAt(Vec2 world) const;
    [[nodiscard]] bool isReleasedInside(Vec2 world) const;
    void report(TouchPhase phase);

    TouchHandler touchHandler;
    ClickHandler clickHandler;
    EventHandler eventHandler;
    Affine placeWhenPressed;
    bool enabled = true;
    bool pressed = false;
    bool swallowing = true;
};

} // namespace engine
