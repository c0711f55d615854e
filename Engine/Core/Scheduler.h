#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace engine {

/// Calls things later: on every frame, after some time, or on the main thread. Times are in seconds.
///
/// A timer is keyed by an owner, any address, and a name. Scheduling a key that is pending keeps the one timer with its
/// callback and its progress, and changes only its interval. Nothing runs inside the call that schedules it, and any
/// callback may schedule or cancel anything, itself included.
class Scheduler {
public:
    using Owner = const void*;

    static constexpr int kForever = -1;
    /// The priority of the engine's own update.
    static constexpr int kSystemPriority = -1000;

    Scheduler();
    ~Scheduler();

    /// Calls back once and then `repeats` times more. The callback is handed the interval, and catches up within a long
    /// frame; with an interval of 0 it runs once a frame and is handed the frame time.
    void schedule(Owner owner, std::string_view name, float interval, std::function<void(float)> callback,
                  int repeats = kForever);
    void scheduleOnce(Owner owner, std::string_view name, float delay, std::function<void()> callback);
    void cancel(Owner owner, std::string_view name);
    [[nodiscard]] bool isScheduled(Owner owner, std::string_view name) const;

    /// The owner's one per-frame update. Updates run before the timers, lower priorities first.
    void startUpdates(Owner owner, std::function<void(float)> update, int priority = 0);
    void stopUpdates(Owner owner);

    /// These act on the timers and the update that the owner has now.
    void cancelAll(Owner owner);
    void setPaused(Owner owner, bool paused);

    /// Cancels every timer and update of every owner, the action runner's too. Posted functions stay.
    void cancelEverything();

    /// Runs a function on the main thread, on a later frame. The one operation that any thread may call.
    void post(std::function<void()> function);
    void dropPosted();

    void advance(float seconds);

private:
    struct State;
    std::unique_ptr<State> state;
};

[[nodiscard]] Scheduler& scheduler();

} // namespace engine
