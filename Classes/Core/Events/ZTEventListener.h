#pragma once

#include "Core/Values/DynamicValue.h"
#include "Engine/Events/EventDispatcher.h"
#include "Engine/Scene/Node.h"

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
class ZTEventListener final : public engine::EventListener {
public:
    /// A callback that wants to change the value takes it by value, and so gets a copy of its own.
    using Callback = std::function<void(const DynamicValue&)>;
    using Target = ListenerTarget;

    ZTEventListener(std::string_view eventName, Callback callback, bool stopsPropagation);

    /// A listener that is recorded but not yet added to the dispatcher; `subscribe` does both.
    [[nodiscard]] static ZTEventListener* create(std::string_view eventName, Callback callback, Target target,
                                                 bool stopsPropagation);
    [[nodiscard]] static engine::KeyListener* createKeyListener(std::function<void(engine::Key)> onRelease,
                                                                Target target);

    /// Both are safe during a delivery, and after the dispatcher has been emptied.
    static void removeAllListenerForTarget(Target target);
    static void removeAllListener();

    /// A listener without a callback may be registered too; it does nothing.
    [[nodiscard]] static constexpr bool checkAvailable() { return true; }

    void onEvent(engine::Event& event) override;

private:
    Callback callback;
    bool stopsPropagation;
};

/// Hears the event, at the usual priority, until `ZTEventListener::removeAllListenerForTarget(target)`, which a view
/// with the `Listening` base does itself when it leaves the screen.
void subscribe(ZTEventListener::Target target, std::string_view eventName, ZTEventListener::Callback callback);
void subscribe(ZTEventListener::Target target, std::string_view eventName, std::function<void()> callback);

/// The same with a member function of the target: `subscribe(this, Events::SHOW_HINT, &GamePage::onShowHint)`.
template <typename Owner, typename Base, typename... Payload>
void subscribe(Owner* target, std::string_view eventName, void (Base::*handler)(Payload...))
{
    subscribe(target, eventName,
              [target, handler](const std::remove_cvref_t<Payload>&... value) { (target->*handler)(value...); });
}

void subscribeBackKey(ZTEventListener::Target target, std::function<void()> callback);

} // namespace tavrun
