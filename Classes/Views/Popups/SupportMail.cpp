/*
 * Composes the body from the game's name, the sender and the prompt, and passes it with the
 * subject to the platform's mail call.
 */
#include "Views/Popups/SupportMail.h"

#include "Controllers/UserController.h"
#include "Core/Config/Deployment.h"
#include "Core/Config/GameConstant.h"
#include "Platform/DeviceInfoInterface.h"
#include "Platform/InviteInterface.h"

#include <fmt/core.h>

namespace tavrun {

void writeToSupport(std::string_view subject, std::string_view prompt)
{
    const User* user = UserController::sharedController()->getCurrentUser();
    // A player whose pid is 42 gives "UserId: [42]"; the device's id is asked for only without a
    // player.
    const std::string sender = user != nullptr
        ? fmt::format("UserId: [{}]", user->getPid())
        : fmt::format("DeviceId: [{}]", DeviceInfoInterface::getInstance()->getUniqueDeviceId());
    const std::string body = fmt::format("** {} *** <br> {}{}", GameConstant::getGameName(), sender, prompt);
    InviteInterface::getInstance()->initiateEmail(subject, body, deployment().supportEmail);
}

} // namespace tavrun
