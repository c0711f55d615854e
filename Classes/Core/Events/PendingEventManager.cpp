/*
 * Queues events and callbacks and hands them out from the head, at most one for each check of the
 * scheduler. Both `addNewEvent` forms build an entry and pass it to `queue`, which also counts it
 * by type. `tryUnqueue` asks `isReady` about the head alone, so three entries that are all ready
 * still take three checks. Entries and counts have to change together, as the invite count is read
 * from the counts.
 */
#include "Core/Events/PendingEventManager.h"

#include "Core/Events/ZTEventPublisher.h"
#include "Core/Globals.h"
#include "Engine/Core/Immortal.h"
#include "Engine/Core/Scheduler.h"

#include <algorithm>
#include <vector>

namespace tavrun {
namespace {

constexpr float kCheckInterval = 1.0f;

/// Registered before `main`, and still asked at exit, by whatever a singleton's end delivers.
struct Holds : std::vector<PendingEventManager::Hold> {};

Holds& holds()
{
    return engine::immortal<Holds>();
}

bool isReady(const PendingEventData& entry)
{
    // The comparison is strict because the clock counts whole seconds: an entry queued at 100 with
    // a delay of 5 is due at 106, never a fraction early.
    const bool isDue = entry.delay <= 0 || Globals::secondNow() > entry.queuedAt + entry.delay;
    return isDue && std::ranges::none_of(holds(), [&entry](PendingEventManager::Hold hold) { return hold(entry); });
}

} // namespace

void PendingEventManager::addHold(Hold hold)
{
    holds().push_back(hold);
}

PendingEventManager::PendingEventManager()
{
    engine::scheduler().schedule(this, "tryUnqueue", kCheckInterval, [this](float elapsed) { tryUnqueue(elapsed); });
}

PendingEventManager::~PendingEventManager()
{
    // The scheduled check captures a bare `this`, so it must not outlive the manager.
    engine::scheduler().cancelAll(this);
}

void PendingEventManager::addNewEvent(std::string_view eventName, DynamicValue value, std::string_view page,
                                      bool waitForNoPopup, PendingEventType type)
{
    queue({.page = std::string(page),
           .eventName = std::string(eventName),
           .waitForNoPopup = waitForNoPopup,
           .value = std::move(value),
           .type = type});
}

void PendingEventManager::addNewEvent(std::function<void()> callback, int delaySeconds, std::string_view page,
                                      bool waitForNoPopup, PendingEventType type, State requiredState)
{
    queue({.page = std::string(page),
           .waitForNoPopup = waitForNoPopup,
           .queuedAt = Globals::secondNow(),
           .delay = delaySeconds,
           .callback = std::move(callback),
           .type = type,
           .requiredState = requiredState != State::None ? std::optional(requiredState) : std::nullopt});
}

// The time is not stamped here: an entry with a delay must arrive with `queuedAt` already set.
void PendingEventManager::queue(PendingEventData entry)
{
    updateTypeCount(entry.type, 1);
    entries.push_back(std::move(entry));
}

void PendingEventManager::clear()
{
    entries.clear();
    typeCounts.clear();
}

int PendingEventManager::countGameInviteInQueue() const
{
    const auto count = typeCounts.find(PendingEventType::GameInvite);
    return count != typeCounts.end() ? count->second : 0;
}

void PendingEventManager::updateTypeCount(PendingEventType type, int change)
{
    typeCounts[type] += change;
}

void PendingEventManager::tryUnqueue(float /*elapsed*/)
{
    if (entries.empty() || !isReady(entries.front())) {
        return;
    }
    // What is delivered may clear the queue, or reset it.
    const engine::Ref<PendingEventManager> self = this;
    // Taken out before delivery, so that a callback may queue or clear without touching the entry
    // in use.
    const PendingEventData entry = std::move(entries.front());
    entries.pop_front();
    if (entry.callback) {
        entry.callback();
    } else {
        publish(entry.eventName, entry.value);
    }
    // The entry still counts while it is being delivered. If the callback cleared the queue, the
    // count is already zero and must not fall below it.
    if (typeCounts[entry.type] > 0) {
        updateTypeCount(entry.type, -1);
    }
}

} // namespace tavrun
