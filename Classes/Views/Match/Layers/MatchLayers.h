#pragma once

#include "Models/Match/MatchTypes.h"

namespace engine {
class Node;
}

namespace tavrun {

class Game;
class GameConfig;
class GameHud;
class MatchingLayer;
class TauntLayer;

/// The layers that a board page lays over its board: the HUD along the top and the taunt panel under it, and while an
/// online match is being found, the search between them. Any may fail to build, and the match then goes on without
/// it; the page reaches them only through here, where a layer that is missing does nothing.
class MatchLayers {
public:
    /// Builds both onto the page. The taunt panel shows only where other people play: nobody hears a taunt in the
    /// tutorial, against the computer or on one device.
    void build(engine::Node& page, GameMode mode);
    /// While matchmaking fills the table: the search shows the players seated so far, the own first, and rolls in the
    /// places still empty. Shown again whenever a player comes or goes, so that a place that was left rolls again.
    void showSearch(engine::Node& page, const Game& game);
    /// At each start of a match; the search is over.
    void startMatch(const GameConfig& config);
    /// Answers whether the back key closed an open panel, which is then all that it does.
    [[nodiscard]] bool closeOnBackKey() const;
    /// The match's chat has a new line.
    void chatLineAdded() const;

    /// Null when it did not build.
    [[nodiscard]] GameHud* hud() const { return gameHud; }
    [[nodiscard]] TauntLayer* tauntPanel() const { return taunts; }
    [[nodiscard]] MatchingLayer* search() const { return searching; }

private:
    void endSearch();

    GameHud* gameHud = nullptr;
    TauntLayer* taunts = nullptr;
    MatchingLayer* searching = nullptr;
};

} // namespace tavrun
