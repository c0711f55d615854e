#pragma once

#include "Engine/Animation/Timeline.h"
#include "Views/Kit/PopupLayer.h"
#include "Views/Kit/View.h"

namespace tavrun {

class MagicChest;
class TreasurePath;

/// Celebrates a cleared level and moves the treasure path on. The player leaves it, for the next level, by its button
/// or, after every fifth level, by collecting the chest.
class LevelEndPopup final : public PopupLayer, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"LevelEndPopup", "levelEndPopup.csb", "Classes/Views/Popups/LevelEndPopup",
                                           "levelChange"};
    LevelEndPopup() { stubborn = true; }

    [[nodiscard]] static LevelEndPopup* createFromCSB();
    void initChildren() override;
    void initialize(int nextLevel);
    void show() override;
    void hide() override;

    /// What a chest holds for a player of that level: a random multiple of ten, which grows every thirty levels.
    [[nodiscard]] static int drawChestCoins(int playerLevel);

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

private:
    void showComplete() override;
    void hideComplete() override;
    void hideWaysOut();

    void onNextLevel();
    void onChestOpen();
    /// Either way out ends here.
    void onChestOpened();

    engine::Node* starEmitter = nullptr;
    engine::ParticleSystem* dowryEffect = nullptr;
    engine::Ref<engine::Timeline> timeline;
    engine::Node* levelChangeNode = nullptr;
    TreasurePath* path = nullptr;
    MagicChest* chest = nullptr;
    engine::Button* nextLevelBtn = nullptr;
    /// The level that comes next.
    int level = 0;
};

using LevelEndPopupReader = ViewReader<LevelEndPopup>;

} // namespace tavrun
