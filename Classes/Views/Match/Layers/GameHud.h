#pragma once

#include "Core/Values/DynamicValue.h"
#include "Views/Kit/BaseLayer.h"
#include "Views/Kit/View.h"
#include "Views/Match/Layers/PotionLayer.h"

#include <array>

namespace tavrun {

class GameConfig;

/// The strip of controls over the top of the match screen: a menu (settings, how to play, leave), the prizes of the
/// first two places, the room's rules, and the gem count with the way to the gem store; in a pass-and-play match a
/// leave button and a way online instead. Each panel springs open, closes itself a little over 4 s later, and closes
/// the others; it only shows and asks, leaving goes through the match controller. Online, the potion beside the gem
/// count buys the undo of the own roll, as the own seat's undo button does, and pulses while an undo is on offer.
class GameHud final : public BaseLayer, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"GameHud", "game_hud.csb", "Classes/Views/Layers/GameHud"};
    enum class ViewType { None = 0, Rules = 1, Menu = 2, Prize = 3 };

    [[nodiscard]] static GameHud* createFromCSB();

    /// Once, with every panel closed.
    void initChildren() override;
    /// At each start of a match.
    void initialise(const GameConfig& config);
    /// Opens that panel, and closes the others.
    void setView(ViewType next);
    /// The prizes, which open by themselves, make way for a notice that the player has to read. A panel that the
    /// player opened stays.
    void closePrizes();

    void onEnter() override;

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

private:
    struct Panel {
        ViewType view;
        engine::Node* container;
        engine::Node* inner;
    };

    [[nodiscard]] std::array<Panel, 3> panels() const;
    [[nodiscard]] bool isOpen(ViewType panel) const;
    void toggle(ViewType panel);
    void showPrizes(const GameConfig& config);
    void showRules(const GameConfig& config);
    static void leaveGame();
    /// The gem count is the potion's: the gems are the potions, and it shows only where undo is offered.
    void showPotion();
    /// The own seat panel decides, charges and announces, as for a press of its own undo button.
    void usePotion(CustomButtonEvent event) const;
    void stopPotionPulse() const;

    engine::Node* menuContainer = nullptr;
    engine::Node* menuDrawer = nullptr;
    engine::Node* menuNodeTooltip = nullptr;
    engine::Node* prizeInfoContainer = nullptr;
    engine::Node* prizeinfoTooltip = nullptr;
    engine::Node* rank2Wrapper = nullptr;
    engine::Text* rank2WinAmount = nullptr;
    engine::Node* rulesInfoContainer = nullptr;
    engine::Button* rulesBtn = nullptr;
    engine::Button* openPrizeInfoBtn = nullptr;
    engine::Node* gemContainer = nullptr;
    engine::Node* offlineNodes = nullptr;
    engine::Ref<PotionLayer> potion;

    engine::Node* rulesTooltip = nullptr;
    engine::Node* rulesInfoContent = nullptr;
};

using GameHudReader = ViewReader<GameHud>;

} // namespace tavrun
