/*
 * Plans the local reminders on the device, or removes them, as the configuration says. A queue
 * request selects the checks to run, and the reminder check goes through the configured intervals
 * one by one, each with a message drawn at random. Nothing is remembered here between two runs, so
 * each run starts again from the configuration and the player's current setting.
 */
#include "Controllers/NotificationBuilder.h"

#include "Controllers/UserController.h"
#include "Core/Config/ConfigController.h"
#include "Core/Config/GameConstant.h"
#include "Core/Events/ZTEventListener.h"
#include "Core/Globals.h"
#include "Core/Names/ConfigNames.h"
#include "Core/Names/Events.h"
#include "Platform/NotificationInterface.h"

namespace tavrun {

void NotificationBuilder::initListeners()
{
    // Dropping the old subscription first keeps a repeated call from handling each request twice.
    removeListeners();
    subscribe(this, Events::EVENT_QUEUE_NOTIF, &NotificationBuilder::onEventQueueNotification);
}

void NotificationBuilder::removeListeners()
{
    ZTEventListener::removeAllListenerForTarget(this);
}

void NotificationBuilder::onEventQueueNotification(const DynamicValue& request)
{
    const bool all = request.asStringView() == "all";
    const std::string_view one = request["notification"].asStringView();
    if (all || one == "hourlyChest") {
        checkHourlyChestNotification(-1);
    }
    if (all || one == "lapserLocal") {
        checkLapserLocalNotification();
    }
}

void NotificationBuilder::checkLapserLocalNotification()
{
    const DynamicValue& plan =
        ConfigController::sharedController()->getValueRecursively("NOTIFICATION/1", ConfigNames::Constants);
    // Without a message list the plan is left alone altogether, and reminders that are already
    // queued stay.
    if (!plan["messages"].isList()) {
        return;
    }
    const DynamicValueList& messages = plan["messages"].asValueVector();
    const std::string gameName = GameConstant::getGameName();
    const NotificationInterface* device = NotificationInterface::getInstance();

    // A reminder's delay is its id too, so that planning again replaces it.
    for (const DynamicValue& interval : plan["intervals"].asValueVector()) {
        const int delay = interval.asInt();
        if (!UserController::sharedController()->isNotificationOn()) {
            // Withdrawing needs the same intervals as planning, since the delay is what identifies
            // a reminder.
            device->removeLocalNotification(delay);
        } else if (!messages.empty()) {
            // The draw is made for each interval, so one plan can mix several texts. The check for
            // an empty list above keeps this from indexing into nothing.
            const long pick = Globals::getRand(0, std::ssize(messages));
            const std::string message = Globals::replaceTokens(messages[pick].asString(), {{"%GAME_NAME%", gameName}});
            device->queueLocalNotification(delay, NotificationType::Lapser, delay, gameName, message,
                                           std::to_string(pick), "");
        }
    }
}

} // namespace tavrun
