/*
 * Forwards the free `publish` to the singleton, moving the value along.
 */
#include "Core/Events/ZTEventPublisher.h"

namespace tavrun {

void publish(std::string_view name, DynamicValue value)
{
    ZTEventPublisher::getInstance()->publishEvent(name, std::move(value));
}

} // namespace tavrun
