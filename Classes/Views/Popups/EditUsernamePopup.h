#pragma once

#include "Engine/Widgets/TextField.h"
#include "Views/Popups/SheetPopup.h"

namespace engine {
class Text;
}

namespace tavrun {

/// Lets the player type a new display name. Saving tells the server and changes the name at once, without waiting for
/// an answer.
class EditUsernamePopup final : public SheetPopup {
public:
    static constexpr PopupConfig kPolicy = PopupPolicy::kDark;
    EditUsernamePopup() : SheetPopup("editUsername.csb", 0.2f) {}

    void initialize();
    /// Any text will do; only its length is checked, while it is typed.
    [[nodiscard]] static bool isValidUsername(std::string_view /*name*/) { return true; }
    /// An empty message hides the line.
    void setError(std::string_view message);
    /// Lifts the sheet to the top of the screen, clear of the keyboard, or lowers it again.
    void togglePopupPosition(bool up);
    static void requestEditUsername(std::string_view name);

    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

private:
    void setUpButtonsAndInitVar(engine::Node* root) override;
    void onTextFieldEvent(engine::TextField* sender, engine::TextField::Event event);
    void checkTypedName();
    void save();

    engine::Text* mainMessage = nullptr;
    engine::Text* errorMessage = nullptr;
    engine::Widget* saveButton = nullptr;
    engine::TextField* nameField = nullptr;
};

} // namespace tavrun
