#pragma once

#include "Engine/Scene/ParticleSystem.h"
#include "Views/Kit/PopupLayer.h"
#include "Views/Kit/View.h"

namespace engine {
class Timeline;
} // namespace engine

namespace tavrun {

class LuckyDiceInfo;

/// The lucky dice that friends send: each is rolled once, the server decides its number, and every three make a set
/// whose combination pays gems. From here the player also sends dice to friends and asks them for more.
class LuckyDicePopup final : public PopupLayer, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"LuckyDicePopup", "lucky_dice_popup.csb",
                                           "Classes/Views/Popups/LuckyDicePopup", "reward"};

    LuckyDicePopup() { stubborn = true; }
    [[nodiscard]] static LuckyDicePopup* createFromCSB();

    void initChildren() override;
    /// Draws the dice as they stand, and forgets a roll that was under way.
    void initialize();
    void show() override;
    void hide() override;
    void onEnter() override;
    void onExit() override;

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

private:
    void openGetDice();
    void roll();
    void animRollingTrajectory(int position);
    void land(engine::Sprite* die);
    void onServerResponse(const DynamicValue& value);
    void revealNumber();
    void showReward(int gems);
    void addFriend();
    void inviteFriend(const DynamicValue& value);

    [[nodiscard]] engine::Sprite* getDiceForPosition(int position);
    void setDiceForRewardNode(int position, int number);
    void setSenderName(const std::string& name);
    void updateAvailableCounter(int count);
    void toggleGameNode(bool game);
    void setMainRollingNode(bool canRoll);
    void setPointerAnimation(bool on);
    void initParticleEffects();
    void playEffects();

    [[nodiscard]] static LuckyDiceInfo* dice();

    engine::Node* background = nullptr;
    engine::Node* popupTitle = nullptr;
    engine::Node* middleNode = nullptr;
    engine::Sprite* templateDice = nullptr;
    engine::Button* mainRollBtn = nullptr;
    engine::Node* countContainer = nullptr;
    engine::Text* senderText = nullptr;
    engine::Sprite* spinner = nullptr;
    engine::Text* gemCount = nullptr;
    engine::Node* rewardNode = nullptr;
    engine::Text* maxRewardCount = nullptr;
    engine::Node* emitterHolder = nullptr;
    engine::Sprite* rollPointer = nullptr;
    engine::Node* explainNode = nullptr;
    engine::Node* gameNode = nullptr;

    bool rollRequested = false;
    bool answerArrived = false;
    bool rolling = false;

    engine::Ref<engine::Timeline> timeline;
    engine::Ref<engine::ParticleSystem> burst;
    engine::Ref<engine::ParticleSystem> snow;
};

using LuckyDicePopupReader = ViewReader<LuckyDicePopup>;

} // namespace tavrun
