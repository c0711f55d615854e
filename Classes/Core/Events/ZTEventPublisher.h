#pragma once

#include "Core/Singleton.h"
#include "Core/Values/DynamicValue.h"
#include "Engine/Events/EventDispatcher.h"

#include <string_view>

namespace tavrun {

/// The sending side of the event bus. The listeners are the engine's to keep, so resetting this loses none of them.
class ZTEventPublisher final : public Singleton<ZTEventPublisher> {
public:
    /// Every listener of that name has run when this returns. A listener may publish in its turn. The value is a copy
    /// because a listener may change, or destroy, whatever the publisher read it from.
    void publishEvent(std::string_view name, DynamicValue value = {}) { engine::events().dispatch(name, value); }
};

/// Short for `ZTEventPublisher::getInstance()->publishEvent(name, value)`.
void publish(std::string_view name, DynamicValue value = {});

} // namespace tavrun
