#include "Models/Match/Actions/GameActionManager.h"

namespace tavrun {

void GameActionManager::queue(std::unique_ptr<GameAction> action)
{
    actions.push_back(std::move(action));
}

void GameActionManager::unqueue()
{
    if (actions.empty()) {
        return;
    }
    const std::unique_ptr<GameAction> action = std::move(actions.front());
    actions.pop_front();
    // One action waiting is the usual pace of a match; two are a backlog.
    action->apply(actions.size() >= 2);
}

} // namespace tavrun
