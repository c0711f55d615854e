#include "Core/Events/ZTEventPublisher.h"

#include "Engine/Events/EventDispatcher.h"

namespace tavrun {

// The value is a copy because a listener may change, or destroy, whatever the publisher read it from.
void ZTEventPublisher::publishEvent(std::string_view name, DynamicValue value)
{
    engine::events().dispatch(name, value);
}

void publish(std::string_view name, DynamicValue value)
{
    ZTEventPublisher::getInstance()->publishEvent(name, std::move(value));
}

} // namespace tavrun
