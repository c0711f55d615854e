/*
 * Runs the sheet in which the player changes their name. The text field drives it: keyboard events
 * move the sheet, and its other events check the typed name and switch the save button. Length is
 * judged only in that check, and save() relies on the button's state for it. Saving sends the
 * request, changes the local user, closes the sheet and then broadcasts a confirmation.
 */
#include "Views/Popups/EditUsernamePopup.h"

#include "Controllers/AnalyticsController.h"
#include "Controllers/PopupController.h"
#include "Controllers/UserController.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Buttons.h"
#include "Core/Names/Events.h"
#include "Core/Names/StatCounter.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Widgets/Text.h"
#include "Network/NetworkController.h"
#include "Network/Packets/UserPackets.h"
#include "Views/Kit/ViewUtils.h"

namespace tavrun {
namespace {

using engine::TextField;

constexpr auto kSaveButton = "saveChangesBtn";
constexpr auto kInstruction = "Change your name by entering the new name and saving it.";
constexpr auto kTooShort = "Choose a name longer that 4 character";
constexpr auto kEmpty = "Your name cannot be empty.";
constexpr auto kConfirmation = "Your name was successfully changed.";

// Counted in bytes, not in letters: "Anna" has 4 and is refused, "Annas" has 5 and passes, and a
// letter stored in two bytes counts twice.
constexpr std::size_t kShortestNameBytes = 5;
// Marks the sheet's own move, so that a new move can stop the old one by tag.
constexpr int kLiftTag = 10;
constexpr float kLiftSeconds = 0.2f;

} // namespace

void EditUsernamePopup::setUpButtonsAndInitVar(engine::Node* root)
{
    nameField = root->child<TextField>("usernameTextField");
    if (nameField != nullptr) {
        nameField->setChangeHandler(std::bind_front(&EditUsernamePopup::onTextFieldEvent, this));
        nameField->setColor(engine::kWhite);
    }
    wireButtons(root, {kSaveButton, Buttons::CLOSE_POPUP_BTN});
    mainMessage = root->child<engine::Text>("mainMessage");
    errorMessage = root->child<engine::Text>("errorMessage");
    saveButton = root->child<engine::Widget>(kSaveButton);
}

void EditUsernamePopup::initialize()
{
    const User* user = UserController::sharedController()->getCurrentUser();
    if (user != nullptr && nameField != nullptr) {
        nameField->setText(user->getAlias());
        // An error still on show would belong to the text just replaced.
        setError("");
    }
}

void EditUsernamePopup::setError(std::string_view message)
{
    if (errorMessage != nullptr) {
        errorMessage->setVisible(!message.empty());
        errorMessage->setText(message);
    }
}

void EditUsernamePopup::togglePopupPosition(bool up)
{
    // With a visible height of 1280 and a sheet 500 high, the sheet would rise to y = 780; 0 is
    // its lowered place.
    const float y = up ? engine::stage().visibleSize().height - kSheetHeight : 0;
    // A keyboard that opens and closes within the 0.2 seconds would otherwise leave two moves
    // pulling at the sheet at once.
    stopActions(kLiftTag);
    run(engine::actions::moveTo(kLiftSeconds, {0, y}), kLiftTag);
}

void EditUsernamePopup::onTextFieldEvent(TextField* /*sender*/, TextField::Event event)
{
    if (event == TextField::Event::KeyboardAttached || event == TextField::Event::KeyboardDetached) {
        togglePopupPosition(event == TextField::Event::KeyboardAttached);
    } else {
        checkTypedName();
    }
}

void EditUsernamePopup::checkTypedName()
{
    // Reached only from the field's own change handler, so the field is known to exist here.
    const bool isLongEnough = nameField->text().size() >= kShortestNameBytes;
    const bool canSave = isLongEnough && isValidUsername(nameField->text());
    ViewUtils::setButtonState(saveButton, canSave);
    if (!canSave) {
        setError(isLongEnough ? kEmpty : kTooShort);
        return;
    }
    if (mainMessage != nullptr) {
        mainMessage->setText(kInstruction);
    }
    setError("");
}

void EditUsernamePopup::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    if (button->name() == kSaveButton && nameField != nullptr) {
        save();
    } else if (button->name() == Buttons::CLOSE_POPUP_BTN) {
        PopupController::sharedController()->closePopup(true);
    }
}

void EditUsernamePopup::save()
{
    const std::string name = nameField->text();
    User* user = UserController::sharedController()->getCurrentUser();
    // With no current user or an empty field, nothing is counted, sent or changed, and the sheet
    // stays open.
    if (user == nullptr || name.empty() || !isValidUsername(name)) {
        return;
    }
    AnalyticsController::sharedController()->count(StatCounter::Engagement, 1, "nameupdate");
    requestEditUsername(name);
    user->updateUsername(name);
    nameField->detachKeyboard();
    PopupController::sharedController()->closePopup(false);
    publish(Events::EVENT_SHOW_BROADCAST_MSG, kConfirmation);
}

void EditUsernamePopup::requestEditUsername(std::string_view name)
{
    EditUsername packet;
    packet.username = name;
    NetworkController::sharedController()->send(ROUTE_HEADER::USER, packet.getType(), packet.serialize());
}

} // namespace tavrun
