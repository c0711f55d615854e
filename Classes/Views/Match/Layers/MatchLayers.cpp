/*
 * Builds the HUD and the taunt panel onto a board page, then lets the game mode decide which of
 * them show and when the HUD is set up. The search layer comes and goes separately: `showSearch`
 * replaces an earlier one and `startMatch` removes it. The members are plain pointers, so the
 * layers have to stay on the page for as long as they are used here.
 */
#include "Views/Match/Layers/MatchLayers.h"

#include "Models/Match/Game.h"
#include "Models/Match/GameConfig.h"
#include "Views/Match/Layers/GameHud.h"
#include "Views/Match/Layers/MatchingLayer.h"
#include "Views/Match/Layers/TauntLayer.h"

namespace tavrun {
namespace {

/// The HUD lies over the taunt panel, whose chat reaches up to the HUD's strip. The search covers the board and the
/// taunt panel but leaves the HUD's menu, the way out of a search, in reach: it has the taunt panel's z-order and comes
/// after it.
constexpr int kHudZ = 100;
constexpr int kTauntZ = 99;
constexpr int kSearchZ = kTauntZ;

} // namespace

void MatchLayers::build(engine::Node& page)
{
    if ((gameHud = GameHud::createFromCSB()) != nullptr) {
        gameHud->initChildren();
        page.addChild(gameHud, kHudZ);
    }
    if ((taunts = TauntLayer::createFromCSB()) != nullptr) {
        taunts->initChildren();
        page.addChild(taunts, kTauntZ);
    }
}

void MatchLayers::initGame(const GameConfig& config)
{
    switch (config.gameMode) {
    case GameMode::PRIVATE_TABLE:
        return;
    case GameMode::TUTORIAL:
        for (engine::Node* layer : {static_cast<engine::Node*>(gameHud), static_cast<engine::Node*>(taunts)}) {
            if (layer != nullptr) {
                layer->setVisible(false);
            }
        }
        return;
    default:
        initialiseHud(config);
        if (config.gameMode == GameMode::LOCAL && taunts != nullptr) {
            taunts->setVisible(false);
        }
    }
}

void MatchLayers::initialiseHud(const GameConfig& config)
{
    // Both `initGame` and `startMatch` can get here, and the flag lets only the first call
    // through. `GameHud::initialise` shifts nodes relative to where they stand, so running it
    // again would move them further.
    if (!hudInitialised && gameHud != nullptr) {
        hudInitialised = true;
        gameHud->initialise(config);
    }
}

void MatchLayers::showSearch(engine::Node& page, const Game& game)
{
    // The earlier search goes first, so two never lie on top of each other. If the new one fails
    // to load, `searching` stays null.
    endSearch();
    engine::Ref<MatchingLayer> layer = engine::makeRef<MatchingLayer>();
    if (!layer->init()) {
        return;
    }
    layer->initialise(game.getGameConfig()->players);
    const int self = game.getSelfIndex();
    // Places are filled in the order of these calls, not by seat: with the own seat 2 and seats 0
    // and 3 taken, they get places 1, 2 and 3. A null player uses up no place.
    layer->setPlayer(game.getPlayer(self));
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (seat != self) {
            layer->setPlayer(game.getPlayer(seat));
        }
    }
    searching = layer.get();
    page.addChild(layer, kSearchZ);
}

void MatchLayers::endSearch()
{
    if (searching != nullptr) {
        searching->removeFromParent();
        // Cleared so that a second call does nothing instead of touching a removed layer.
        searching = nullptr;
    }
}

void MatchLayers::startMatch(const GameConfig& config)
{
    endSearch();
    if (config.gameMode == GameMode::PRIVATE_TABLE) {
        initialiseHud(config);
    }
}

bool MatchLayers::closeOnBackKey() const
{
    if (taunts == nullptr || !taunts->isViewExpanded()) {
        return false;
    }
    taunts->closeExpandedView();
    return true;
}

void MatchLayers::chatLineAdded() const
{
    if (taunts != nullptr) {
        taunts->setChatDirty();
    }
}

} // namespace tavrun
