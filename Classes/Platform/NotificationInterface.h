#pragma once

#include "Core/Singleton.h"

#include <string_view>

namespace tavrun {

enum class NotificationType { Lapser = 1 };

/// The notifications that the device shows while the game is not running.
class NotificationInterface final : public Singleton<NotificationInterface> {
public:
    /// A delay below 1 queues nothing.
    void queueLocalNotification(int id, NotificationType type, long delay, std::string_view title,
                                std::string_view message, std::string_view firstExtra,
                                std::string_view secondExtra) const;
    void removeLocalNotification(int id) const;
};

} // namespace tavrun
