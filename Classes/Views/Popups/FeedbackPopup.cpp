/*
 * Makes four separate check boxes act as one choice and counts the answer on submit. Each box
 * carries its option number, 1 to 4, as its tag; the change handler stores that number and then
 * sets the ticks of all the boxes from it.
 */
#include "Views/Popups/FeedbackPopup.h"

#include "Controllers/AnalyticsController.h"
#include "Controllers/PopupController.h"
#include "Core/Names/Buttons.h"
#include "Core/Names/StatCounter.h"

namespace tavrun {
namespace {

using engine::CheckBox;

constexpr auto kSubmitButton = "submitBtn";
constexpr int kOptions = 4;

} // namespace

void FeedbackPopup::setUpButtonsAndInitVar(engine::Node* root)
{
    wireButtons(root, {Buttons::CLOSE_POPUP_BTN, kSubmitButton});
    for (int option = 1; option <= kOptions; ++option) {
        // A box that is not found is left out of the list, so the code goes by tag and not by
        // position.
        if (CheckBox* box = initCheckbox(root->child("options"), "option" + std::to_string(option), false)) {
            box->setTag(option);
            checkBoxes.push_back(box);
        }
    }
}

CheckBox* FeedbackPopup::initCheckbox(const engine::Node* parent, std::string_view name, bool selected)
{
    CheckBox* box = parent != nullptr ? parent->child<CheckBox>(name) : nullptr;
    if (box != nullptr) {
        box->setChangeHandler(std::bind_front(&FeedbackPopup::selectedEvent, this));
        box->setSelected(selected);
    }
    return box;
}

void FeedbackPopup::selectInCheckbox(int option)
{
    for (CheckBox* box : checkBoxes) {
        box->setSelected(box->tag() == option);
    }
}

void FeedbackPopup::selectedEvent(CheckBox* sender, CheckBox::Event event)
{
    if (event == CheckBox::Event::Selected) {
        // Stored before the ticks are reset: when the choice goes from 2 to 3, an untick event
        // from box 2 no longer matches it and is ignored.
        selectedOption = sender->tag();
        selectInCheckbox(selectedOption);
    } else if (sender->tag() == selectedOption) {
        // No box has the tag 0, so this clears all the ticks.
        selectInCheckbox(0);
    }
}

void FeedbackPopup::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    if (button->name() == kSubmitButton) {
        AnalyticsController::sharedController()->count(StatCounter::Funnel, selectedOption, "feedback1");
    } else if (button->name() != Buttons::CLOSE_POPUP_BTN) {
        return;
    }
    PopupController::sharedController()->closePopup(true);
}

} // namespace tavrun
