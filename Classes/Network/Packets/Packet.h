#pragma once

#include "Core/Values/DynamicValue.h"
#include "Engine/Core/Ref.h"

#include <string_view>

namespace tavrun {

/// A message of the user router as an object with typed fields. To send one, pass its `getType()` and `serialize()`
/// to `NetworkController::send`.
class Packet : public engine::RefCounted {
public:
    /// The packet of the incoming type that the payload names under "PTY", or null.
    [[nodiscard]] static engine::Ref<Packet> getPacket(const DynamicValueMap& payload);

    [[nodiscard]] virtual std::string_view getType() const = 0;
    [[nodiscard]] virtual DynamicValueMap serialize() const = 0;
    /// A field whose key is missing keeps its value, so this always succeeds.
    virtual bool deserialize(const DynamicValueMap& payload) = 0;
};

} // namespace tavrun
