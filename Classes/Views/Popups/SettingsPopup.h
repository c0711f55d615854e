#pragma once

#include "Engine/Widgets/CheckBox.h"
#include "Views/Kit/PopupLayer.h"
#include "Views/Kit/View.h"

namespace tavrun {

/// The three switches, the social login, and the ways to help, support and the game's pages. It reads the stored state
/// only once: nothing else flips the switches, and logging in or out reloads the game.
class SettingsPopup final : public PopupLayer, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"SettingsPopup", "settingsPopup.csb", "Classes/Views/Popups/SettingsPopup"};
    [[nodiscard]] static SettingsPopup* createFromCSB() { return loadView<SettingsPopup>(); }

    void initChildren() override;
    void initialize(bool /*flag*/) {}

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

private:
    static void initCheckbox(const engine::Node* container, std::string_view name, bool selected);
    static void selectedEvent(engine::CheckBox* sender, engine::CheckBox::Event event);

    engine::Button* fbButton = nullptr;
    engine::Node* mainContent = nullptr;
};

using SettingsPopupReader = ViewReader<SettingsPopup>;

} // namespace tavrun
