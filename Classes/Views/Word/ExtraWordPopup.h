#pragma once

#include "Views/Kit/PopupLayer.h"
#include "Views/Kit/View.h"

namespace tavrun {

/// The extra-word jar: how full the bottle is or, once it is full, the coins it pays.
class ExtraWordPopup final : public PopupLayer, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"ExtraWordPopup", "extraWordPopup.csb",
                                           "Classes/Views/Popups/ExtraWordPopup"};
    ExtraWordPopup() { stubborn = true; }

    [[nodiscard]] static ExtraWordPopup* createFromCSB();
    /// Shows the jar as it is now; the popup does not follow later changes.
    void initialize();
    void show() override { playEntrance(1); }

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

private:
    void emptyJar();

    engine::Node* fillNode = nullptr;
    engine::Node* completeNode = nullptr;
    engine::Text* extraWordCount = nullptr;
    engine::LoadingBar* extraWordLoadingBar = nullptr;
    engine::Text* rewardCount = nullptr;
};

using ExtraWordPopupReader = ViewReader<ExtraWordPopup>;

} // namespace tavrun
