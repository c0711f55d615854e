#include "Views/Match/Layers/MatchLayers.h"

#include "Models/Match/GameConfig.h"
#include "Views/Match/Layers/GameHud.h"
#include "Views/Match/Layers/TauntLayer.h"

namespace tavrun {
namespace {

/// The HUD lies over the taunt panel, whose chat reaches up to the HUD's strip.
constexpr int kHudZ = 100;
constexpr int kTauntZ = 99;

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

void MatchLayers::startMatch(const GameConfig& config) const
{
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
