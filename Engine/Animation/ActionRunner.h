#pragma once

#include "Engine/Animation/Action.h"

#include <memory>
#include <vector>

namespace engine {

/// Advances the actions of every node on stage, in the order they were started. Nodes are its front; the game meets it
/// only to set it going again after `Scheduler::cancelEverything`.
class ActionRunner {
public:
    /// Has the scheduler advance the actions on every frame, ahead of all other updates.
    void registerWithScheduler();

    void start(Node& node, const Ref<Action>& action, int tag);
    void stop(Node& node, int tag);
    void stopAll(Node& node);

private:
    struct Entry : ActionRun {
        Ref<Action> action;
        int tag = 0;
    };

    void advance(float seconds);
    template <typename Predicate>
    void stopIf(Node& node, Predicate predicate);
    void finish(Entry& entry);

    /// Stopped entries stay until the next sweep, as one of them may be the one that is running.
    std::vector<std::unique_ptr<Entry>> entries;
    bool needsSweep = false;
    unsigned passes = 0;
};

[[nodiscard]] ActionRunner& actionRunner();

} // namespace engine
