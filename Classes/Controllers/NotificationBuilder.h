#pragma once

#include "Core/Singleton.h"
#include "Core/Values/DynamicValue.h"

namespace tavrun {

/// Plans the reminders for a player who stops playing, anew at every `Events::EVENT_QUEUE_NOTIF`, or withdraws them
/// when notifications are switched off. A full reload keeps it.
class NotificationBuilder final : public Singleton<NotificationBuilder> {
public:
    NotificationBuilder() { initListeners(); }
    ~NotificationBuilder() { removeListeners(); }

    /// Subscribes, once however often it is called. A full reload removes every listener, so start-up calls it again.
    void initListeners();
    void removeListeners();

    /// Takes "all", or a map whose "notification" is "hourlyChest" or "lapserLocal".
    void onEventQueueNotification(const DynamicValue& request);
    void checkLapserLocalNotification();
    /// The free chest has no reminder.
    void checkHourlyChestNotification(int /*secondsLeft*/) {}
};

} // namespace tavrun
