#pragma once

#include "Core/Singleton.h"
#include "Core/StartupState.h"
#include "Core/Values/DynamicValue.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tavrun {

enum class PendingEventType { Plain = 0, GameInvite = 2 };

/// An event or a callback that waits its turn, and what it waits for.
struct PendingEventData {
    /// Empty for any page.
    std::string page;
    std::string eventName;
    /// Counts only when there is no delay.
    bool waitForNoPopup = false;
    DynamicValue value;
    /// In whole seconds.
    std::int64_t queuedAt = 0;
    std::int64_t delay = 0;
    /// When set, it is called and no event is published.
    std::function<void()> callback;
    PendingEventType type = PendingEventType::Plain;
    std::optional<State> requiredState;
};

/// A queue of announcements that must not interrupt: each waits for its page, its start-up state, its delay or the
/// last popup to close, and all wait while a match is being joined. Once a second the entry at the head is delivered
/// if its time has come; until then it holds back everything behind it.
class PendingEventManager final : public engine::RefCounted, public Singleton<PendingEventManager> {
public:
    /// Whether something other than its delay holds the entry back. The services that know of popups, pages, start-up
    /// states and matches register theirs, once for the program (Controllers/PendingHolds.cpp), so that the queue
    /// knows none of them. They are asked in the order of registration, after the delay.
    using Hold = bool (*)(const PendingEventData& entry);
    static void addHold(Hold hold);

    PendingEventManager();
    ~PendingEventManager() override;

    void addNewEvent(std::string_view eventName, DynamicValue value, std::string_view page, bool waitForNoPopup,
                     PendingEventType type);
    /// The state `None` asks for no particular state.
    void addNewEvent(std::function<void()> callback, int delaySeconds, std::string_view page, bool waitForNoPopup,
                     PendingEventType type, State requiredState);
    void queue(PendingEventData entry);

    /// Drops every entry undelivered.
    void clear();
    [[nodiscard]] bool isEmpty() const { return entries.empty(); }

    [[nodiscard]] int countGameInviteInQueue() const;
    void updateTypeCount(PendingEventType type, int change);

    /// The check that runs every second.
    void tryUnqueue(float elapsed);

private:
    std::deque<PendingEventData> entries;
    std::map<PendingEventType, int> typeCounts;
};

} // namespace tavrun
