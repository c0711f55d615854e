#include "Engine/Events/EventDispatcher.h"

#include "Engine/Core/Immortal.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

/// No name that the game could choose for an event of its own.
constexpr std::string_view kKeyReleased = "\nkey released";

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

} // namespace

/// The listeners of one event. While it is being dispatched its list keeps its length: a removed listener leaves a dead
/// slot, and a new one waits.
struct EventDispatcher::Channel {
    struct Slot {
        Ref<EventListener> listener;
        EventListener::Delivery delivery = nullptr;
        int priority = 0;
        bool alive = true;
    };

    void tidy()
    {
        if (depth > 0 || !untidy) {
            return;
        }
        untidy = false;
        // The living keep their order, the waiting join them after their equals, and the lists keep their room, so
        // that listening and leaving take no allocation once a channel has known as many listeners.
        std::size_t kept = 0;
        for (Slot& slot : slots) {
            if (!slot.alive) {
                dying.push_back(std::move(slot));
            } else if (Slot& place = slots[kept++]; &place != &slot) {
                place = std::move(slot);
            }
        }
        slots.resize(kept);
        for (Slot& slot : waiting) {
            if (!slot.alive) {
                dying.push_back(std::move(slot));
            } else {
                slots.insert(std::ranges::upper_bound(slots, slot.priority, {}, &Slot::priority), std::move(slot));
            }
        }
        waiting.clear();
        // The dead go last, once the list is whole again: their destructors may come back to the dispatcher.
        while (!dying.empty()) {
            const Slot gone = std::move(dying.back());
            dying.pop_back();
        }
    }

    /// Null stands for every listener.
    void remove(const EventListener* listener)
    {
        for (auto* list : {&slots, &waiting}) {
            for (Slot& slot : *list) {
                if (slot.alive && (listener == nullptr || slot.listener.get() == listener)) {
                    slot.alive = false;
                    slot.listener->registered = false;
                }
            }
        }
        untidy = true;
        tidy();
    }

    std::vector<Slot> slots;
    std::vector<Slot> waiting;
    /// Removed, and let go of once the lists are whole.
    std::vector<Slot> dying;
    int depth = 0;
    bool untidy = false;
};

/// A channel is never erased, so that one being dispatched stays where it is.
struct EventDispatcher::Channels : std::unordered_map<std::string, Channel, NameHash, std::equal_to<>> {
    /// Null if the event has no channel. The game names its events with constants, so a name mostly comes from where
    /// it came from last time: the channels last found are kept by that place, and then only the text is compared.
    Channel* channelOf(std::string_view name)
    {
        Recent& recent = recentByPlace[placeOf(name)];
        if (recent.name == name.data() && recent.key != nullptr && *recent.key == name) {
            return recent.channel;
        }
        const auto found = find(name);
        if (found == end()) {
            return nullptr;
        }
        recent = {.name = name.data(), .key = &found->first, .channel = &found->second};
        return recent.channel;
    }

private:
    struct Recent {
        const char* name = nullptr;
        /// The channel's own, which lives as long as the channel.
        const std::string* key = nullptr;
        Channel* channel = nullptr;
    };

    static std::size_t placeOf(std::string_view name)
    {
        constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15;
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(name.data()) * kSpread) >> 60);
    }

    std::array<Recent, 16> recentByPlace{};
};

CallbackListener::CallbackListener(std::string_view eventName, std::function<void()> callback)
    : EventListener(eventName), callback(std::move(callback))
{
}

void CallbackListener::onEvent(Event& /*event*/)
{
    callback();
}

KeyListener::KeyListener(std::function<void(Key)> onRelease)
    : EventListener(kKeyReleased), onRelease(std::move(onRelease))
{
}

void KeyListener::onEvent(Event& event)
{
    if (onRelease) {
        if (const Key* key = event.payload<Key>()) {
            onRelease(*key);
        }
    }
}

EventDispatcher::EventDispatcher() : channels(std::make_unique<Channels>()) {}

EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::add(const Ref<EventListener>& listener, int priority)
{
    if (!listener || std::exchange(listener->registered, true)) {
        return;
    }
    Channel& channel = (*channels)[listener->eventName()];
    channel.waiting.push_back({listener, listener->delivery, priority});
    channel.untidy = true;
    channel.tidy();
}

void EventDispatcher::remove(EventListener* listener)
{
    if (listener != nullptr && listener->registered) {
        (*channels)[listener->eventName()].remove(listener);
    }
}

void EventDispatcher::removeAll()
{
    for (auto& [name, channel] : *channels) {
        channel.remove(nullptr);
    }
}

void EventDispatcher::deliver(std::string_view eventName, Event event)
{
    Channel* const found = channels->channelOf(eventName);
    if (found == nullptr) {
        return;
    }
    Channel& channel = *found;
    ++channel.depth;
    for (const Channel::Slot& slot : channel.slots) {
        if (slot.alive && !event.stopped) {
            slot.delivery(*slot.listener, event);
        }
    }
    --channel.depth;
    if (channel.untidy) {
        channel.tidy();
    }
}

void EventDispatcher::dispatchKeyRelease(Key key)
{
    dispatch(kKeyReleased, key);
}

EventDispatcher& events()
{
    return immortal<EventDispatcher>();
}

} // namespace engine
