#pragma once

#include "Views/Kit/BaseLayer.h"
#include "Views/Kit/View.h"

#include <cstdint>

namespace tavrun {

/// The lobby's top bar: the player's picture, name, level and progress in it, coins and gems, the lucky dice, the
/// free-coins badge and the XP booster. `HudController` keeps the one bar and moves it from page to page; it is built
/// only once the player's record is there.
class HudLayer final : public BaseLayer, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"HudLayer", "hud.csb", "Classes/Views/Layers/HudLayer",
                                           "entry,luckyDiceShine"};

    [[nodiscard]] static HudLayer* createFromCSB();
    /// Fills the bar once, and adds the booster's badge when the player has the booster.
    void initChildren() override;
    void onEnter() override;

    /// The entrance, each time the bar comes on screen and when the lobby changes its screen.
    void playShowAnim();

    void setCoinCount(std::int64_t coins);
    void setGemCount(int gems);
    void setLevel(int level);
    /// The XP within the level.
    void setCrown();
    void setPlayerName(std::string_view name);
    void updateProfilePic();
    void setLuckyDiceCount(int count);
    /// Gifts of the game service, unless the badge counts free coins.
    void setGiftCount(int count);
    /// The badge shows 1 while a video for coins may be watched.
    void updateAdCounter();
    [[nodiscard]] bool canShowPendingHudChange() const { return true; }

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

private:
    void entryDone();
    /// Once, where the XP text ends when the badge is added.
    void adjustBoosterPos();

    engine::Text* gemCount = nullptr;
    engine::Text* level = nullptr;
    engine::Text* crownCount = nullptr;
    engine::Text* coinCount = nullptr;
    engine::Text* playerName = nullptr;
    engine::Sprite* gemIcon = nullptr;
    engine::Sprite* coinIcon = nullptr;
    engine::Sprite* dpHolder = nullptr;
    engine::Node* luckyDiceCounter = nullptr;
    engine::Node* gemContainer = nullptr;
    engine::Node* coinContainer = nullptr;
    engine::Button* luckyDiceBtn = nullptr;
    engine::Button* contestBtn = nullptr;
    engine::Node* giftCounter = nullptr;
    engine::Node* boosterNodeHolder = nullptr;
    engine::Ref<engine::Timeline> timeline;
};

using HudLayerReader = ViewReader<HudLayer>;

} // namespace tavrun
