#pragma once

#include "Core/Singleton.h"
#include "Models/Match/Actions/GameAction.h"

#include <deque>
#include <memory>

namespace tavrun {

/// The match's actions, oldest first. The match controller takes one a tick, and none while the board is animating.
class GameActionManager final : public Singleton<GameActionManager> {
public:
    void queue(std::unique_ptr<GameAction> action);
    /// Applies the oldest action, if there is one. It may queue others, or end the match and this queue with it.
    void unqueue();
    void clear() { actions.clear(); }
    [[nodiscard]] bool isEmpty() const { return actions.empty(); }

private:
    std::deque<std::unique_ptr<GameAction>> actions;
};

} // namespace tavrun
