#include "Engine/Animation/ActionRunner.h"

#include "Engine/Core/BetweenCallbacks.h"
#include "Engine/Core/Immortal.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Scene/Node.h"

namespace engine {

bool ActionRun::isInterrupted() const
{
    betweenCallbacks();
    return stopped || !node->isOnStage();
}

void ActionRunner::registerWithScheduler()
{
    scheduler().startUpdates(
        this, [this](float seconds) { advance(seconds); }, Scheduler::kSystemPriority);
}

void ActionRunner::start(Node& node, const Ref<Action>& action, int tag)
{
    stopIf(node, [&action](const Entry& entry) { return entry.action == action; });
    action->start(node);
    entries.push_back(std::make_unique<Entry>(Entry{{&node}, action, tag}));
    ++node.runningActions;
}

void ActionRunner::stop(Node& node, int tag)
{
    stopIf(node, [tag](const Entry& entry) { return entry.tag == tag; });
}

void ActionRunner::stopAll(Node& node)
{
    stopIf(node, [](const Entry&) { return true; });
}

template <typename Predicate>
void ActionRunner::stopIf(Node& node, Predicate predicate)
{
    for (auto entry = entries.rbegin(); entry != entries.rend() && node.hasActions(); ++entry) {
        if ((*entry)->node == &node && !(*entry)->stopped && predicate(**entry)) {
            finish(**entry);
        }
    }
}

void ActionRunner::finish(Entry& entry)
{
    entry.stopped = true;
    needsSweep = true;
    --entry.node->runningActions;
    entry.action->stop(*entry.node);
    // The action may be the one that is running, and may hold nodes whose destructors come back here.
    keepForThisFrame(entry.action);
    entry.action.reset();
}

void ActionRunner::advance(float seconds)
{
    ++passes;
    // An action that is started on the way takes its first step on the next frame.
    for (std::size_t index = 0, count = entries.size(); index < count; ++index) {
        // The memory of the steps ahead is asked for in time: thousands of small actions otherwise wait for each entry,
        // then its action, then its node. The entry four ahead, and what the one two ahead points to.
        if (index + 4 < count) {
            __builtin_prefetch(entries[index + 4].get());
        }
        if (index + 2 < count) {
            const Entry& ahead = *entries[index + 2];
            __builtin_prefetch(ahead.action.get());
            __builtin_prefetch(ahead.node);
        }
        Entry& entry = *entries[index];
        entry.pass = passes;
        if (!entry.isInterrupted() && entry.action->advance(entry, seconds).isOver() && !entry.stopped) {
            finish(entry);
        }
    }
    if (std::exchange(needsSweep, false)) {
        std::erase_if(entries, [](const std::unique_ptr<Entry>& entry) { return entry->stopped; });
    }
}

ActionRunner& actionRunner()
{
    return immortal<ActionRunner>();
}

} // namespace engine
