/*
 * Runs the settings popup from two tables: one ties each check box to a getter and a setter of
 * UserController, the other ties a button's name to the function it runs. The stored state flows
 * into the check boxes and the login label while the children are set up. After that, presses flow
 * the other way, from the widget's name through the table to the controller. A name has to be the
 * same in the table and in the layout, or the press is only counted.
 */
#include "Views/Popups/SettingsPopup.h"

#include "Controllers/AnalyticsController.h"
#include "Controllers/PopupController.h"
#include "Controllers/SoundController.h"
#include "Controllers/UserController.h"
#include "Core/Names/Buttons.h"
#include "Core/Names/StatCounter.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Host/HostCall.h"
#include "Engine/Widgets/Button.h"
#include "Platform/FacebookInterface.h"
#include "Platform/GameServiceInterface.h"
#include "Startup/StateMachineController.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Popups/SupportMail.h"

namespace tavrun {
namespace {

struct Switch {
    std::string_view row;
    std::string_view checkBox;
    bool (UserController::*isOn)() const;
    void (UserController::*toggle)(bool);
};

// The row called "music" reads and writes the vibration setting.
constexpr std::array kSwitches{
    Switch{"sound", "soundCheckbox", &UserController::isSoundOn, &UserController::toggleSound},
    Switch{"notification", "notificationCheckbox", &UserController::isNotificationOn,
           &UserController::toggleNotification},
    Switch{"music", "musicCheckbox", &UserController::isVibrationOn, &UserController::toggleVibration},
};

// Goes by the stored flag and asks no service, so the button's label and its action rest on the
// same value.
bool isLoggedInSocially()
{
    return UserLocalStorage::getInstance()->isGameCentreEnabled();
}

// Logging out reloads the game. Logging in only shows the spinner and starts the request; its
// outcome is not handled here.
void logInOrOut()
{
    if (isLoggedInSocially()) {
        FacebookInterface::getInstance()->logout();
        // Later, because the reload destroys the button that is being pressed.
        engine::scheduler().post([] { StateMachineController::sharedController()->reloadGame(); });
    } else {
        PopupController::sharedController()->showSpinnerLayer("Connecting...");
        FacebookInterface::getInstance()->login(false);
    }
}

// Without a current user the press does nothing, although the address takes only the network's
// name.
void follow(std::string_view network)
{
    if (UserController::sharedController()->getCurrentUser() != nullptr) {
        engine::openAddress(User::getFollowURL(network));
    }
}

void showAchievements()
{
    const GameServiceInterface* service = GameServiceInterface::getInstance();
    if (service->isLoggedIn()) {
        service->showAchievements();
    } else {
        service->login(true);
    }
}

void askForSupport()
{
    writeToSupport("Word Tavrun Help", "<br> If you have a query... please write below. ");
}

struct Command {
    std::string_view button;
    void (*run)();
};

// The close button is handled apart, because closing needs the popup itself and these functions
// take no arguments to reach it by.
constexpr std::array kCommands{
    Command{Buttons::RATE_US_BTN, [] { PopupController::sharedController()->openRateUsPopup(); }},
    Command{"helpBtn", [] { PopupController::sharedController()->openGuidePopup(); }},
    Command{"fbLikeBtn", [] { follow("fb"); }},
    Command{"followTwitterBtn", [] { follow("twitter"); }},
    Command{"supportBtn", askForSupport},
    Command{"gameServiceBtn", showAchievements},
    Command{Buttons::FB_LOGIN_BTN, logInOrOut},
};

} // namespace

bool SettingsPopup::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    const MemberBinding offered{kView, name, node};
    return offered.bind("fbButton", fbButton) || offered.bind("mainContent", mainContent);
}

// Needs both members bound already. mainContent is used unchecked, so the layout must hold it,
// while a missing row or check box is passed over by initCheckbox.
void SettingsPopup::initChildren()
{
    PopupLayer::initChildren();
    const UserController* user = UserController::sharedController();
    for (const Switch& each : kSwitches) {
        initCheckbox(mainContent->child(each.row), each.checkBox, (user->*each.isOn)());
    }
    ViewUtils::findAndSetText(fbButton, "label", isLoggedInSocially() ? "LOGOUT" : "LOGIN");
}

void SettingsPopup::initCheckbox(const engine::Node* container, std::string_view name, bool selected)
{
    if (auto* checkBox = container != nullptr ? container->child<engine::CheckBox>(name) : nullptr) {
        checkBox->setChangeHandler(&SettingsPopup::selectedEvent);
        checkBox->setSelected(selected);
    }
}

// Static, and so without a popup to ask: the sender's name picks the table row. Any event but
// Selected switches the setting off.
void SettingsPopup::selectedEvent(engine::CheckBox* sender, engine::CheckBox::Event event)
{
    for (const Switch& each : kSwitches) {
        if (sender->name() == each.checkBox) {
            (UserController::sharedController()->*each.toggle)(event == engine::CheckBox::Event::Selected);
        }
    }
    // After the switch, so that turning the sound off is silent and turning it on is heard.
    SoundController::sharedController()->playSound("checkbox.mp3");
}

void SettingsPopup::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    AnalyticsController::sharedController()->count(StatCounter::Activity, 1, "settings", button->name());
    if (button->name() == Buttons::CLOSE_POPUP_BTN) {
        close();
    }
    for (const Command& command : kCommands) {
        if (button->name() == command.button) {
            command.run();
        }
    }
}

} // namespace tavrun
