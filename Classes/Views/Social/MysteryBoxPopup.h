#pragma once

#include "Models/Player/Reward.h"
#include "Views/Kit/PopupLayer.h"
#include "Views/Kit/View.h"

namespace engine {
class Timeline;
} // namespace engine

namespace tavrun {

/// The magic box: one free box whenever its countdown has run out, and any that the player bought. The server decides
/// what a box holds; the popup opens it, reveals one reward or two and credits them. Without a box it counts down to
/// the next free one and sells one.
class MysteryBoxPopup final : public PopupLayer, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"MysteryBoxPopup", "magicbox.csb", "Classes/Views/Popups/MysteryBoxPopup",
                                           "entry,collect_1,collect_2,collect_2_ext,boxReady"};

    MysteryBoxPopup() { stubborn = true; }
    [[nodiscard]] static MysteryBoxPopup* createFromCSB();

    void initChildren() override;
    /// Forgets a box that was closed while it opened, so that the next one cannot reveal what it held.
    void initialize();
    void show() override;
    void hide() override;
    void onEnter() override;
    void onExit() override;
    void update(float seconds) override;

    /// The server's answer to an opening: "co" coins and "po" gems. It is credited even while the popup is closed.
    void onServerResponse(const DynamicValueMap& result);
    /// The purchase of that product failed, so a paid box can be bought again.
    void activateBuyButton(std::string_view productId);

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

    [[nodiscard]] static std::string_view paidBoxProduct();

private:
    void showComplete() override;
    void openBox();
    void beforeBoxRewardOpen();
    void onFirstRewardShown();
    void onSecondRewardShown();
    void waitForResult();
    void updateBoxCount();
    void updateTimer();
    void checkShowOpenNextBtn();
    void onChestTimeOver();
    void onUpdatePaidMysteryBox();
    void enableBuyButton();
    /// The pose of an idle box, or of none.
    void restAt(bool boxHeld);
    void restartTimeline();

    engine::Node* countContainer = nullptr;
    engine::Text* nextBoxTime = nullptr;
    engine::Image* spinner = nullptr;
    engine::Node* bottomMenu = nullptr;
    engine::Image* reward1Icon = nullptr;
    engine::Image* reward2Icon = nullptr;
    engine::Button* openNextBtn = nullptr;
    engine::Node* smokeHolder = nullptr;
    engine::Node* content = nullptr;
    engine::Sprite* buyBtnSpinner = nullptr;
    engine::Button* buyBtn = nullptr;
    engine::Button* checkOpenBtn = nullptr;
    engine::Button* collectBtn = nullptr;
    engine::Node* background = nullptr;

    engine::Ref<engine::Timeline> timeline;
    Reward storedReward;
    /// The box is open and the server has not answered yet.
    bool waiting = false;
    /// From the start of the opening to the end of the reveal.
    bool opening = false;
};

using MysteryBoxPopupReader = ViewReader<MysteryBoxPopup>;

} // namespace tavrun
