#pragma once

#include "Core/Values/DynamicValue.h"
#include "Engine/Core/Ref.h"

#include <string>
#include <string_view>

namespace tavrun {

/// The envelope of every message to or from the server, written as `{"RH":"us","PU":"WH","PY":{"coins":-90}}`: who it
/// is for, what it is, its payload and, where it has one, its sequence number "SQ".
class IPacket final : public engine::RefCounted {
public:
    /// A sequence number below 1 is not sent.
    [[nodiscard]] static engine::Ref<IPacket> createSendPacket(std::string_view router, std::string_view type,
                                                               int sequence, DynamicValueMap content);
    /// Null unless the text is one JSON object with a router type.
    [[nodiscard]] static engine::Ref<IPacket> createReceivedPacket(std::string_view text);

    void init(std::string_view router, std::string_view type, int sequence, DynamicValueMap content);

    [[nodiscard]] std::string serialize() const;
    /// Any member but the router type may be missing or of the wrong kind, and then reads as empty.
    bool deserialize(DynamicValue document);

    [[nodiscard]] const std::string& getRouterType() const { return routerType; }
    [[nodiscard]] const std::string& getPayloadType() const { return payloadType; }
    [[nodiscard]] int getSeqId() const { return seqId; }
    [[nodiscard]] const DynamicValueMap& getPayload() const { return payload; }
    [[nodiscard]] const DynamicValue& getPayload(std::string_view key) const { return payload.get(key); }

private:
    std::string routerType;
    std::string payloadType;
    int seqId = 0;
    DynamicValueMap payload;
};

} // namespace tavrun
