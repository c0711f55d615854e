#pragma once

#include "Engine/Core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

/// A named event on its way through its listeners, with what the sender gave. The payload keeps its type, so that a
/// listener cannot read it as something else.
class Event {
public:
    Event() = default;
    template <typename T>
    explicit Event(const T& payload) : data(&payload), type(&typeid(T))
    {
    }

    /// The payload if it is a `T`; null if it is something else, or if there is none.
    template <typename T>
    [[nodiscard]] const T* payload() const
    {
        // The same type usually has the same record, which spares the comparison of names.
        return type == &typeid(T) || (type != nullptr && *type == typeid(T)) ? static_cast<const T*>(data) : nullptr;
    }

    /// Set by a listener to keep the event from those after it.
    bool stopped = false;

private:
    const void* data = nullptr;
    const std::type_info* type = nullptr;
};

/// Hears one named event while it is registered.
class EventListener : public RefCounted {
public:
    explicit EventListener(std::string_view eventName) : subject(eventName) {}

    [[nodiscard]] const std::string& eventName() const { return subject; }
    virtual void onEvent(Event& event) = 0;

protected:
    /// What the dispatcher calls, which must do what `onEvent` does. A final class hands in its own, so that a delivery
    /// is one plain call, without a look-up of `onEvent` first.
    using Delivery = void (*)(EventListener& listener, Event& event);

    EventListener(std::string_view eventName, Delivery delivery) : subject(eventName), delivery(delivery) {}

private:
    friend class EventDispatcher;

    static void callOnEvent(EventListener& listener, Event& event) { listener.onEvent(event); }

    std::string subject;
    Delivery delivery = &callOnEvent;
    bool registered = false;
};

/// A listener that only needs to know that the event happened.
class CallbackListener final : public EventListener {
public:
    CallbackListener(std::string_view eventName, std::function<void()> callback);
    void onEvent(Event& event) override;

private:
    std::function<void()> callback;
};

enum class Key { Back = 6 };

/// Hears the release of every key.
class KeyListener final : public EventListener {
public:
    explicit KeyListener(std::function<void(Key)> onRelease);
    void onEvent(Event& event) override;

private:
    std::function<void(Key)> onRelease;
};

/// Delivers named events, at once and nested: lower priorities first, equal ones in order of registration. A listener
/// removed during a dispatch is not called again; one added during a dispatch of its event waits for that to end.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();

    /// Holds the listener until it is removed. Adding it twice, or removing one that is not there, does nothing.
    void add(const Ref<EventListener>& listener, int priority = 1);
    void remove(EventListener* listener);
    void removeAll();

    void dispatch(std::string_view eventName) { deliver(eventName, Event{}); }
    /// The payload lives as long as the dispatch, not longer.
    template <typename T>
    void dispatch(std::string_view eventName, const T& payload)
    {
        deliver(eventName, Event(payload));
    }
    void dispatchKeyRelease(Key key);

private:
    void deliver(std::string_view eventName, Event event);

    struct Channel;
    struct Channels;
    std::unique_ptr<Channels> channels;
};

[[nodiscard]] EventDispatcher& events();

} // namespace engine
