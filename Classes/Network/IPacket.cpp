/*
 * Converts between the server's JSON envelope and an object with a router, a type, a sequence
 * number and a payload. An outgoing packet is filled by `init` and turned into text by
 * `serialize`; an incoming one is parsed, checked by `deserialize` and filled by the same `init`.
 */
#include "Network/IPacket.h"

#include "Core/Names/Protocol.h"
#include "Core/Values/JsonController.h"
#include "Engine/Core/Log.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace tavrun {
namespace {

constexpr auto kSequenceKey = "SQ";

} // namespace

engine::Ref<IPacket> IPacket::createSendPacket(std::string_view router, std::string_view type, int sequence,
                                               DynamicValueMap content)
{
    auto packet = engine::makeRef<IPacket>();
    packet->init(router, type, sequence, std::move(content));
    return packet;
}

engine::Ref<IPacket> IPacket::createReceivedPacket(std::string_view text)
{
    DynamicValue document = JsonController::getValueFromOutsideJson(text);
    auto packet = engine::makeRef<IPacket>();
    // A failed parse and a rejected envelope both end in null, so a caller never sees a
    // half-filled packet.
    if (document.isNull() || !packet->deserialize(std::move(document))) {
        return nullptr;
    }
    return packet;
}

void IPacket::init(std::string_view router, std::string_view type, int sequence, DynamicValueMap content)
{
    routerType = router;
    payloadType = type;
    seqId = sequence;
    payload = std::move(content);
}

std::string IPacket::serialize() const
{
    rapidjson::StringBuffer buffer;
    JsonController::Writer writer(buffer);
    const auto write = [&writer](const char* key, const DynamicValue& value) {
        writer.Key(key);
        JsonController::recurseRapidJson(writer, value);
    };

    writer.StartObject();
    write(MID::ROUTE_HEADER, routerType);
    write(MID::PAYLOAD_URI, payloadType);
    // Zero stands for no sequence and is left out. The reader gives 0 for a missing "SQ", so such
    // a packet comes back the same.
    if (seqId > 0) {
        write(kSequenceKey, seqId);
    }
    write(MID::PAYLOAD, payload);
    writer.EndObject();
    return {buffer.GetString(), buffer.GetSize()};
}

bool IPacket::deserialize(DynamicValue document)
{
    if (!document.isMap()) {
        engine::log::warning("invalid params packet");
        return false;
    }
    if (!document[MID::ROUTE_HEADER].isString()) {
        engine::log::warning("invalid route header type");
        return false;
    }
    // Only an integer counts: 7 is kept, while "7" as text gives 0. The document must live until
    // `init` has copied the router and type, and only the payload is moved out of it.
    const DynamicValue& sequence = document[kSequenceKey];
    init(document[MID::ROUTE_HEADER].asStringView(), document[MID::PAYLOAD_URI].asStringView(),
         sequence.getType() == DynamicValue::Type::Int ? sequence.asInt() : 0,
         std::move(document.asValueMap()[MID::PAYLOAD]).asValueMap());
    return true;
}

} // namespace tavrun
