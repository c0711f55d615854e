#pragma once

#include "Core/Names/Protocol.h"
#include "Core/Values/FieldTable.h"
#include "Network/Packets/Packet.h"

namespace tavrun {

/// Makes a packet of a struct that names its type code in `kType` and lists its members in `fields()`
/// (Core/Values/FieldTable.h).
template <typename Self>
class TypedPacket : public Packet {
public:
    /// It lasts until the end of the frame.
    [[nodiscard]] static Self* createPacket(const DynamicValueMap& payload)
    {
        Self* packet = engine::create<Self>();
        packet->deserialize(payload);
        return packet;
    }

    [[nodiscard]] std::string_view getType() const final { return Self::kType; }

    [[nodiscard]] DynamicValueMap serialize() const final { return writeFields(static_cast<const Self&>(*this)); }

    bool deserialize(const DynamicValueMap& payload) override
    {
        readFields(static_cast<Self&>(*this), payload);
        return true;
    }

    static auto fields() { return std::tuple{}; }
};

} // namespace tavrun
