/*
 * Times 10,000 events on the program's own event bus against libsigc++ signals kept in a hash map.
 * Both sides run the same summing listener, so that the difference lies in finding and calling the
 * listeners. A further figure counts the allocations of our side alone.
 */
#include "Benchmarks/Figure.h"
#include "Core/Events/ZTEventListener.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"

#include <sigc++/signal.h>

#include <array>
#include <unordered_map>

namespace {

using namespace tavrun;

constexpr int kEvents = 10'000;
constexpr auto kPublished = Events::EVENT_USER_COIN_UPDATE;
/// What the puzzle screen listens to besides.
constexpr std::array kOtherEvents{
    Events::LOAD_NEW_PUZZLE,    Events::NEW_LETTER_TOUCHED,     Events::LETTER_UNTOUCHED,
    Events::SHUFFLE_LETTERS,    Events::UPDATE_LOADING_MESSAGE, Events::SHOW_HINT,
    Events::EXTRA_WORD_UPDATED, Events::EXTRA_WORD_COLLECTABLE, Events::EVENT_QUEUE_NOTIF,
};

/// The same listeners on our bus and on libsigc++ signals behind a string-keyed map.
class Buses {
public:
    explicit Buses(int listeners)
    {
        // One listener for each other name, so that both sides look up the published name among
        // several.
        for (const char* name : kOtherEvents) {
            listen(name);
        }
        for (int added = 0; added < listeners; ++added) {
            listen(kPublished);
        }
    }
    // The listeners hold `this`, so they must leave the bus before the object goes.
    ~Buses() { ZTEventListener::removeAllListenerForTarget(this); }

    static void publishOurs()
    {
        for (int number = 0; number < kEvents; ++number) {
            ZTEventPublisher::getInstance()->publishEvent(kPublished, number);
        }
    }

    void publishTheirs()
    {
        for (int number = 0; number < kEvents; ++number) {
            // The result of `find` is used unchecked: at least one listener for `kPublished` must
            // have been added.
            signals.find(kPublished)->second.emit(DynamicValue{number});
        }
    }

private:
    void listen(const char* name)
    {
        const auto add = [this](const DynamicValue& value) { sum += value.asInt(); };
        subscribe(this, name, add);
        signals[name].connect(add);
    }

    /// Keyed by views, so that the reference does not allocate either.
    std::unordered_map<std::string_view, sigc::signal<void(const DynamicValue&)>> signals;
    // Wide, since ten listeners add 499,950,000 in one run, and five such runs would overflow 32
    // bits.
    std::int64_t sum = 0;
};

bench::Reading publishTo(int listeners)
{
    Buses buses{listeners};
    return bench::compareTimes(Buses::publishOurs, [&buses] { buses.publishTheirs(); });
}

bench::Reading countAllocations()
{
    const Buses buses{10};
    // Makes sure that the publisher exists before the count begins, so that creating it is not
    // charged to the events.
    ZTEventPublisher::getInstance();
    const std::size_t before = bench::allocationCount();
    Buses::publishOurs();
    return {static_cast<double>(bench::allocationCount() - before)};
}

const bench::Figure oneListener{"publish 10,000 events to one listener (ms)", 1.0, [] { return publishTo(1); }};
const bench::Figure tenListeners{"publish 10,000 events to ten listeners (ms)", 1.0, [] { return publishTo(10); }};
const bench::Figure allocated{"publish 10,000 events (allocations)", 0, countAllocations};

} // namespace
