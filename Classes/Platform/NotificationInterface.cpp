/*
 * Turns requests to queue or remove a device notification into calls to the host, which knows each
 * one by its id.
 */
#include "Platform/NotificationInterface.h"

#include "Engine/Host/HostCall.h"
#include "Platform/HostClasses.h"

#include <algorithm>
#include <limits>

namespace tavrun {

using engine::tellHost;
using HostClasses::kNotification;

void NotificationInterface::queueLocalNotification(int id, NotificationType type, long delay, std::string_view title,
                                                   std::string_view message, std::string_view firstExtra,
                                                   std::string_view secondExtra) const
{
    if (delay > 0) {
        // The host gets an int, but a long has 64 bits on some platforms. There, a delay of
        // 3,000,000,000 goes out as 2,147,483,647 instead of wrapping round.
        const int hostDelay = static_cast<int>(std::min<long>(delay, std::numeric_limits<int>::max()));
        tellHost(kNotification, "queueLocalNotif", id, static_cast<int>(type), hostDelay, title, message, firstExtra,
                 secondExtra);
    }
}

void NotificationInterface::removeLocalNotification(int id) const
{
    tellHost(kNotification, "removeLocalNotif", id);
}

} // namespace tavrun
