#pragma once

#include "Core/Singleton.h"
#include "Core/Values/DynamicValue.h"
#include "Engine/Scene/Node.h"

namespace tavrun {

class HudLayer;

/// The lobby's top bar, one for the whole run: built at the lobby's first entry, then only moved from page to page, and
/// kept current from the player's events. It also opens the level-up popup when the level rises, bar or no bar. Only
/// the board games create it: the word game announces a level-up at every puzzle.
class HudController final : public engine::Node, public Singleton<HudController> {
public:
    HudController();
    ~HudController() override;

    /// The bar, built on the first call; null when its layout does not load.
    [[nodiscard]] HudLayer* getHudLayer();
    /// The bar as it is, without building it.
    [[nodiscard]] HudLayer* existingHudLayer() const { return hudLayer.get(); }
    /// The free-coins badge after the contest popup has closed.
    void updateFreeCounter();

    void update(float seconds) override;

private:
    void initListeners();
    /// Each does nothing before the bar is built, or without a player.
    void onUserCoinUpdate();
    void onUserXpUpdate();
    void onUserPotionUpdate();
    static void onUserLevelUp(const DynamicValue& level);
    void onUserAliasUpdate();
    void onUserLuckyDiceUpdate();
    void onUserAvatarUpdate();
    void onGiftCountUpdated(const DynamicValue& count);
    /// The bar, when it is there to be changed.
    [[nodiscard]] HudLayer* barWithPlayer() const;

    engine::Ref<HudLayer> hudLayer;
};

} // namespace tavrun
