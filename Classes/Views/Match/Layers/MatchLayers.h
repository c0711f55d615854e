#pragma once

#include "Models/Match/MatchTypes.h"

namespace engine {
class Node;
}

namespace tavrun {

class GameConfig;
class GameHud;
class TauntLayer;

/// The layers that a board page lays over its board: the HUD along the top and the taunt panel under it. Either may
/// fail to build, and the match then goes on without it; the page reaches them only through here, where a layer that
/// is missing does nothing.
class MatchLayers {
public:
    /// Builds both onto the page. The taunt panel shows only where other people play: nobody hears a taunt in the
    /// tutorial, against the computer or on one device.
    void build(engine::Node& page, GameMode mode);
    /// At each start of a match.
    void startMatch(const GameConfig& config) const;
    /// Answers whether the back key closed an open panel, which is then all that it does.
    [[nodiscard]] bool closeOnBackKey() const;
    /// The match's chat has a new line.
    void chatLineAdded() const;

    /// Null when it did not build.
    [[nodiscard]] GameHud* hud() const { return gameHud; }
    [[nodiscard]] TauntLayer* tauntPanel() const { return taunts; }

private:
    GameHud* gameHud = nullptr;
    TauntLayer* taunts = nullptr;
};

} // namespace tavrun
