#pragma once

#include "Core/Names/Protocol.h"
#include "Core/Values/ValueReading.h"
#include "Network/Packets/Packet.h"

#include <tuple>

namespace tavrun {

/// A member of a packet, with the key that it is read from and the one that it is written under. An empty key leaves
/// that direction out.
template <typename Owner, typename Value>
struct PacketField {
    void read(Owner& packet, const DynamicValueMap& payload) const
    {
        if (!readKey.empty()) {
            readInto(packet.*member, payload, readKey);
        }
    }

    void write(const Owner& packet, DynamicValueMap& payload) const
    {
        if (!writeKey.empty()) {
            payload[writeKey] = packet.*member;
        }
    }

    Value Owner::*member;
    std::string_view readKey;
    std::string_view writeKey;
};

/// Makes a packet of a struct that names its type code in `kType` and lists its members in `fields()`.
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

    [[nodiscard]] DynamicValueMap serialize() const final
    {
        DynamicValueMap payload;
        std::apply([&](const auto&... each) { (each.write(static_cast<const Self&>(*this), payload), ...); },
                   Self::fields());
        return payload;
    }

    bool deserialize(const DynamicValueMap& payload) override
    {
        std::apply([&](const auto&... each) { (each.read(static_cast<Self&>(*this), payload), ...); }, Self::fields());
        return true;
    }

    static auto fields() { return std::tuple{}; }

protected:
    template <typename Value>
    static PacketField<Self, Value> field(Value Self::*member, std::string_view key)
    {
        return {member, key, key};
    }

    template <typename Value>
    static PacketField<Self, Value> renamed(Value Self::*member, std::string_view readKey, std::string_view writeKey)
    {
        return {member, readKey, writeKey};
    }

    template <typename Value>
    static PacketField<Self, Value> readOnly(Value Self::*member, std::string_view key)
    {
        return {member, key, {}};
    }

    template <typename Value>
    static PacketField<Self, Value> writeOnly(Value Self::*member, std::string_view key)
    {
        return {member, {}, key};
    }
};

} // namespace tavrun
