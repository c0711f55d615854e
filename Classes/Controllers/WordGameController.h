#pragma once

#include "Core/Singleton.h"

#include <memory>

namespace tavrun {

class WordGame;

/// Owns the one running word game, from the end of start-up until a full reload.
class WordGameController final : public engine::RefCounted, public Singleton<WordGameController> {
public:
    WordGameController();
    ~WordGameController() override;

    /// Starts a new game, in the place of any other, on the signed-in player's level. Without a player it does nothing.
    void startGame();
    /// Null before the first `startGame`.
    [[nodiscard]] WordGame* getCurrentGame() const { return currentGame.get(); }

private:
    std::unique_ptr<WordGame> currentGame;
};

} // namespace tavrun
