#pragma once

#include "Engine/Widgets/CheckBox.h"
#include "Views/Popups/SheetPopup.h"

namespace tavrun {

/// A question with four answers, of which the player ticks one. Submitting counts the answer chosen last, even if its
/// tick has been cleared since; 0 when there never was one.
class FeedbackPopup final : public SheetPopup {
public:
    FeedbackPopup() : SheetPopup("feedbackPopup.csb", 0.3f) {}

    void initialize() { selectInCheckbox(0); }
    /// Ticks the option of that number, from 1, and no other.
    void selectInCheckbox(int option);
    [[nodiscard]] int getSelectedOption() const { return selectedOption; }

    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

private:
    void setUpButtonsAndInitVar(engine::Node* root) override;
    /// Null when there is no such box.
    engine::CheckBox* initCheckbox(const engine::Node* parent, std::string_view name, bool selected);
    void selectedEvent(engine::CheckBox* sender, engine::CheckBox::Event event);

    int selectedOption = 0;
    std::vector<engine::CheckBox*> checkBoxes;
};

} // namespace tavrun
