#pragma once

#include "Core/Values/DynamicValue.h"
#include "Engine/Events/EventDispatcher.h"
#include "Engine/Scene/Node.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <string_view>
#include <type_traits>

namespace tavrun {

/// Whose a listener is. A node is known by its node, so a view may subscribe and unsubscribe from any of its bases;
/// anything else is known by its address.
class ListenerTarget {
public:
    template <typename Owner>
    ListenerTarget(const Owner* owner) : address(keyOf(owner)) // NOLINT: any owner stands for its target
    {
    }
    ListenerTarget(std::nullptr_t) {} // NOLINT: as a pointer would

    friend bool operator<(ListenerTarget left, ListenerTarget right)
    {
        return std::less<const void*>{}(left.address, right.address);
    }

private:
    template <typename Owner>
    static const void* keyOf(const Owner* owner)
    {
        if constexpr (std::is_base_of_v<engine::Node, Owner>) {
            return static_cast<const engine::Node*>(owner);
        } else {
            return owner;
        }
    }

    const void* address = nullptr;
};

/// The receiving side of the event bus. Each listener is recorded under a target, so that a view or a controller
/// drops all of its subscriptions with one call when it leaves the screen or is destroyed.
class ZTEventListener : public engine::EventListener {
public:
    /// A callback that wants to change the value takes it by value, and so gets a copy of its own.
    using Callback = std::function<void(const DynamicValue&)>;
    using Target = ListenerTarget;

    /// A listener that is recorded but not yet added to the dispatcher; `subscribe` does both. The callback is kept as
    /// it is given, so that an event reaches it through one call.
    template <std::invocable<const DynamicValue&> Handler>
    [[nodiscard]] static ZTEventListener* create(std::string_view eventName, Handler callback, Target target,
                                                 bool stopsPropagation);
    [[nodiscard]] static engine::KeyListener* createKeyListener(std::function<void(engine::Key)> onRelease,
                                                                Target target);

    /// Both are safe during a delivery, and after the dispatcher has been emptied.
    static void removeAllListenerForTarget(Target target);
    static void removeAllListener();

    /// A listener without a callback may be registered too; it does nothing.
    [[nodiscard]] static constexpr bool checkAvailable() { return true; }

protected:
    ZTEventListener(std::string_view eventName, Delivery delivery, bool stopsPropagation)
        : EventListener(eventName, delivery), stopsPropagation(stopsPropagation)
    {
    }

    /// The engine's own events carry nothing.
    [[nodiscard]] static const DynamicValue& valueOf(const engine::Event& event)
    {
        const DynamicValue* value = event.payload<DynamicValue>();
        return value != nullptr ? *value : DynamicValue::Null;
    }

    const bool stopsPropagation;

private:
    static ZTEventListener* keep(Target target, const engine::Ref<ZTEventListener>& listener);
};

/// A listener with its callback as it was given.
template <typename Handler>
class ListenerCalling final : public ZTEventListener {
public:
    ListenerCalling(std::string_view eventName, Handler callback, bool stopsPropagation)
        : ZTEventListener(eventName, stopsPropagation ? &deliverAndStop : &deliver, stopsPropagation),
          callback(std::move(callback))
    {
    }

    void onEvent(engine::Event& event) override
    {
        if (call(event) && stopsPropagation) {
            event.stopped = true;
        }
    }

private:
    /// Whether there was a callback to call.
    bool call(const engine::Event& event)
    {
        if constexpr (std::is_same_v<Handler, Callback>) {
            if (!callback) {
                return false;
            }
        }
        callback(valueOf(event));
        return true;
    }

    // Most listeners let the event go on, and so need not be asked.
    static void deliver(EventListener& listener, engine::Event& event)
    {
        static_cast<ListenerCalling&>(listener).call(event);
    }
    static void deliverAndStop(EventListener& listener, engine::Event& event)
    {
        static_cast<ListenerCalling&>(listener).onEvent(event);
    }

    Handler callback;
};

template <std::invocable<const DynamicValue&> Handler>
ZTEventListener* ZTEventListener::create(std::string_view eventName, Handler callback, Target target,
                                         bool stopsPropagation)
{
    return keep(target, engine::makeRef<ListenerCalling<Handler>>(eventName, std::move(callback), stopsPropagation));
}

/// Hears the event, at the usual priority, until `ZTEventListener::removeAllListenerForTarget(target)`, which a view
/// with the `Listening` base does itself when it leaves the screen.
template <std::invocable<const DynamicValue&> Handler>
void subscribe(ZTEventListener::Target target, std::string_view eventName, Handler callback)
{
    engine::events().add(ZTEventListener::create(eventName, std::move(callback), target, false));
}

template <std::invocable Handler>
void subscribe(ZTEventListener::Target target, std::string_view eventName, Handler callback)
{
    subscribe(target, eventName, [callback = std::move(callback)](const DynamicValue& /*value*/) { callback(); });
}

/// The same with a member function of the target: `subscribe(this, Events::SHOW_HINT, &GamePage::onShowHint)`.
template <typename Owner, typename Base, typename... Payload>
void subscribe(Owner* target, std::string_view eventName, void (Base::*handler)(Payload...))
{
    subscribe(target, eventName,
              [target, handler](const std::remove_cvref_t<Payload>&... value) { (target->*handler)(value...); });
}

void subscribeBackKey(ZTEventListener::Target target, std::function<void()> callback);

} // namespace tavrun
