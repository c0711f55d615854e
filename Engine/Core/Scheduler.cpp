/*
 * Keeps timers and per-frame updates in one list sorted by priority, and runs those that are due
 * once a frame. `advance` drives it all: it takes the posted functions, walks the list, sweeps out
 * what was cancelled, and only then runs what it took. Calls that schedule or cancel merely add a
 * task or set a flag, so a callback may make them in the middle of the walk. The task list has no
 * lock and belongs to one thread; the mutex guards the posted functions alone.
 */
#include "Engine/Core/Scheduler.h"

#include "Engine/Core/BetweenCallbacks.h"
#include "Engine/Core/Immortal.h"
#include "Engine/Core/Time.h"

#include <algorithm>
#include <limits>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr int kTimerPriority = std::numeric_limits<int>::max();

/// A timer or, without a name, an owner's per-frame update.
struct Task {
    Scheduler::Owner owner = nullptr;
    std::optional<std::string> name;
    std::function<void(float)> callback;
    int priority = kTimerPriority;
    float interval = 0;
    // Runs left after the next one: 2 gives three runs, 0 gives one. `kForever` is not counted
    // down.
    int repeats = Scheduler::kForever;
    // Time not yet handed to the callback. It can dip just below zero, since a run may come up to
    // `kTimeSlack` early.
    float elapsed = 0;
    /// Scheduled since this frame's pass began.
    bool fresh = true;
    bool paused = false;
    bool cancelled = false;

    // With an interval of 0.5, a frame of 1.2 s runs the callback twice, handing it 0.5 each time,
    // and carries 0.2 over. `isDue` is asked before each run, so a callback that cancels or pauses
    // its own task also ends the catching up.
    void advance(float seconds)
    {
        elapsed += seconds;
        while (isDue()) {
            const float handed = interval > 0 ? interval : elapsed;
            elapsed -= handed;
            // The last run finds its key free, and so can schedule it anew.
            cancelled = repeats != Scheduler::kForever && repeats-- == 0;
            callback(handed);
            // An interval of 0 is due at any elapsed time, so without this the loop would not end.
            if (interval <= 0) {
                break;
            }
        }
    }

    [[nodiscard]] bool isDue() const
    {
        betweenCallbacks();
        return !cancelled && !paused && elapsed + kTimeSlack >= interval;
    }
};

} // namespace

/// A cancelled task stays in the list until the sweep at the end of a pass, since it may be the one that is running.
struct Scheduler::State {
    // A null name matches only the owner's update, while an empty one still means a timer.
    // Cancelled tasks are passed over, which frees their key before the sweep.
    Task* find(Owner owner, std::optional<std::string_view> name)
    {
        const auto found = std::ranges::find_if(
            tasks, [&](const Task& task) { return task.owner == owner && !task.cancelled && task.name == name; });
        return found != tasks.end() ? &*found : nullptr;
    }

    // Goes in before the first task with a higher number, hence behind its equals. Insertion
    // leaves the iterators of a list valid, which the walk in `advance` relies on.
    void add(Task task)
    {
        const auto later =
            std::ranges::find_if(tasks, [&task](const Task& old) { return old.priority > task.priority; });
        tasks.insert(later, std::move(task));
    }

    void sweep()
    {
        // Destroyed only after the walk: what a callback holds may cancel more as it goes.
        std::list<Task> gone;
        for (auto task = tasks.begin(); task != tasks.end();) {
            const auto current = task++;
            if (current->cancelled) {
                gone.splice(gone.end(), tasks, current);
            }
        }
    }

    // The caller runs or destroys the functions after the lock is gone; under it, one that posts
    // again would deadlock.
    std::vector<std::function<void()>> takePosted()
    {
        const std::scoped_lock lock(postedGuard);
        return std::exchange(posted, {});
    }

    std::list<Task> tasks;
    bool inPass = false;
    std::mutex postedGuard;
    std::vector<std::function<void()>> posted;
};

Scheduler::Scheduler() : state(std::make_unique<State>()) {}

Scheduler::~Scheduler() = default;

void Scheduler::schedule(Owner owner, std::string_view name, float interval, std::function<void(float)> callback,
                         int repeats)
{
    // The new callback and `repeats` are dropped. A timer 0.8 s into 1 s that is set to 0.5 s
    // comes due in the next pass, unless paused.
    if (Task* pending = state->find(owner, name)) {
        pending->interval = interval;
        return;
    }
    state->add({.owner = owner,
                .name = std::string(name),
                .callback = std::move(callback),
                .interval = interval,
                .repeats = repeats});
}

void Scheduler::scheduleOnce(Owner owner, std::string_view name, float delay, std::function<void()> callback)
{
    schedule(
        owner, name, delay, [callback = std::move(callback)](float) { callback(); }, 0);
}

void Scheduler::cancel(Owner owner, std::string_view name)
{
    if (Task* timer = state->find(owner, name)) {
        timer->cancelled = true;
    }
}

bool Scheduler::isScheduled(Owner owner, std::string_view name) const
{
    return state->find(owner, name) != nullptr;
}

void Scheduler::startUpdates(Owner owner, std::function<void(float)> update, int priority)
{
    if (state->find(owner, std::nullopt) == nullptr) {
        state->add({.owner = owner, .callback = std::move(update), .priority = priority});
    }
}

void Scheduler::stopUpdates(Owner owner)
{
    if (Task* update = state->find(owner, std::nullopt)) {
        update->cancelled = true;
    }
}

void Scheduler::cancelAll(Owner owner)
{
    for (Task& task : state->tasks) {
        task.cancelled = task.cancelled || task.owner == owner;
    }
}

void Scheduler::setPaused(Owner owner, bool paused)
{
    for (Task& task : state->tasks) {
        if (task.owner == owner) {
            task.paused = paused;
        }
    }
}

void Scheduler::cancelEverything()
{
    for (Task& task : state->tasks) {
        task.cancelled = true;
    }
    // During a pass this is left to `advance`, as the running callback is itself in the list.
    if (!state->inPass) {
        state->sweep();
    }
}

void Scheduler::post(std::function<void()> function)
{
    const std::scoped_lock lock(state->postedGuard);
    state->posted.push_back(std::move(function));
}

void Scheduler::dropPosted()
{
    state->takePosted();
}

void Scheduler::advance(float seconds)
{
    // Taken before the pass, so that what a callback posts now waits for the next frame.
    const std::vector<std::function<void()>> posted = state->takePosted();

    state->inPass = true;
    // Tasks added from here on stay fresh and are skipped by the walk; otherwise they would be
    // charged for a frame that they did not wait through.
    for (Task& task : state->tasks) {
        task.fresh = false;
    }
    for (Task& task : state->tasks) {
        if (!task.fresh && !task.paused) {
            task.advance(seconds);
        }
    }
    state->inPass = false;
    state->sweep();

    for (const auto& function : posted) {
        betweenCallbacks();
        function();
    }
}

Scheduler& scheduler()
{
    return immortal<Scheduler>();
}

} // namespace engine
