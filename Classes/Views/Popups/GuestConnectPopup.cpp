/*
 * Offers a guest the social-network login and locks the login button while an attempt is under
 * way. The click counts the attempt, starts the login and disables the button; the login-failed
 * event enables it again.
 */
#include "Views/Popups/GuestConnectPopup.h"

#include "Controllers/AnalyticsController.h"
#include "Core/Names/Buttons.h"
#include "Core/Names/Events.h"
#include "Core/Names/StatCounter.h"
#include "Engine/Widgets/Button.h"
#include "Platform/FacebookInterface.h"
#include "Views/Kit/ViewUtils.h"

namespace tavrun {

bool GuestConnectPopup::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    const MemberBinding offered{kView, name, node};
    return offered.bind("clipContent", clipContent) || offered.bind("loginBtn", loginButton);
}

void GuestConnectPopup::initChildren()
{
    ViewUtils::formPopupDesign(clipContent);
    PopupLayer::initChildren();
}

void GuestConnectPopup::onEnter()
{
    PopupLayer::onEnter();
    // The handler uses the button without a null check, so the layout must contain "loginBtn".
    subscribe(this, Events::EVENT_FACEBOOK_LOGIN_FAILED, [this] { loginButton->setEnabled(true); });
}

void GuestConnectPopup::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    if (button->name() == "loginBtn") {
        AnalyticsController::sharedController()->count(StatCounter::Activity, 1, "guest_connect", "fb_login");
        FacebookInterface::getInstance()->login(false);
        button->setEnabled(false);
    } else if (button->name() == Buttons::CLOSE_POPUP_BTN) {
        // Closing does not depend on the login button, so the guest can leave during an attempt.
        close();
    }
}

} // namespace tavrun
