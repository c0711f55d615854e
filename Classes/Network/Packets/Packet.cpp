/*
 * Builds the typed packet for an incoming payload: `getPacket` looks its type code up in a table,
 * makes an empty packet and lets it read its fields.
 */
#include "Network/Packets/Packet.h"

#include "Network/Packets/UserPackets.h"
#include "Network/Packets/WordDuelPackets.h"

#include <algorithm>
#include <array>

namespace tavrun {
namespace {

struct IncomingType {
    std::string_view code;
    engine::Ref<Packet> (*make)();
};

// Pairs each class's `kType` with a function that makes one.
template <typename... Packets>
constexpr std::array kTypesOf{
    IncomingType{Packets::kType, []() -> engine::Ref<Packet> { return engine::makeRef<Packets>(); }}...};

// A new incoming packet must be added here, or `getPacket` returns null for its code.
constexpr auto& kIncomingTypes =
    kTypesOf<UserGetResponsePkt, PurchaseAckPacket, BoxOpenResultPkt, RedeemRefCodeResult, RoomFindResult,
             GameJoinAckPkt, GameStartPkt, GameReconnectPkt, WordListPkt, OppScoredPkt, GameResultPkt>;

} // namespace

engine::Ref<Packet> Packet::getPacket(const DynamicValueMap& payload)
{
    const auto type =
        std::ranges::find(kIncomingTypes, payload[PKT_FD::PACKET_TYPE].asStringView(), &IncomingType::code);
    if (type == kIncomingTypes.end()) {
        return nullptr;
    }
    engine::Ref<Packet> packet = type->make();
    packet->deserialize(payload);
    return packet;
}

} // namespace tavrun
