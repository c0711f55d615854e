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
    /// Builds both onto the page, shown.
    void build(engine::Node& page);
    /// At each laying out of the match. The HUD is set up for it once, except at a private table, whose HUD waits for
    /// the start; the tutorial shows neither layer, and a match on one device no taunt panel, as nobody there would
    /// hear a taunt.
    void initGame(const GameConfig& config);
    /// While matchmaking fills the table: the search shows the players seated so far, the own first, and rolls in the
    /// places still empty. Shown again whenever a player comes or goes, so that a place that was left rolls again.
    void showSearch(engine::Node& page, const Game& game);
    /// At each start of a match; the search is over, and a private table's HUD is set up for the players who came.
    void startMatch(const GameConfig& config);
    /// Answers whether the back key closed an open panel of the taunt panel, which is then all that it does, even over
    /// a popup.
    [[nodiscard]] bool closeOnBackKey() const;
    /// The match's chat has a new line.
    void chatLineAdded() const;

    /// Null when it did not build.
    [[nodiscard]] GameHud* hud() const { return gameHud; }
    [[nodiscard]] TauntLayer* tauntPanel() const { return taunts; }
    [[nodiscard]] MatchingLayer* search() const { return searching; }

private:
    void endSearch();
    void initialiseHud(const GameConfig& config);

    GameHud* gameHud = nullptr;
    TauntLayer* taunts = nullptr;
    MatchingLayer* searching = nullptr;
    /// A page shows one match, which starts anew after each reconnection; its HUD is laid out for it once.
    bool hudInitialised = false;
};

} // namespace tavrun
