#include "Views/Match/Layers/MatchLayers.h"

#include "Models/Match/Game.h"
#include "Models/Match/GameConfig.h"
#include "Views/Match/Layers/GameHud.h"
#include "Views/Match/Layers/MatchingLayer.h"
#include "Views/Match/Layers/TauntLayer.h"

namespace tavrun {
namespace {

/// The HUD lies over the taunt panel, whose chat reaches up to the HUD's strip. The search covers the board and the
/// taunt panel but leaves the HUD's menu, the way out of a search, in reach.
constexpr int kHudZ = 100;
constexpr int kSearchZ = 99;
constexpr int kTauntZ = 98;

} // namespace

void MatchLayers::build(engine::Node& page, GameMode mode)
{
    if ((gameHud = GameHud::createFromCSB()) != nullptr) {
        gameHud->initChildren();
        page.addChild(gameHud, kHudZ);
    }
    if ((taunts = TauntLayer::createFromCSB()) != nullptr) {
        taunts->initChildren();
        taunts->setVisible(isOnline(mode));
        page.addChild(taunts, kTauntZ);
    }
}

void MatchLayers::showSearch(engine::Node& page, const Game& game)
{
    endSearch();
    engine::Ref<MatchingLayer> layer = engine::makeRef<MatchingLayer>();
    if (!layer->init()) {
        return;
    }
    layer->initialise(game.getGameConfig()->players);
    const int self = game.getSelfIndex();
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
        searching = nullptr;
    }
}

void MatchLayers::startMatch(const GameConfig& config)
{
    endSearch();
    if (gameHud != nullptr) {
        gameHud->initialise(config);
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
