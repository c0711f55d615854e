// How `NetworkController` sends a message, and finds the owner of one that arrives.

#include "Controllers/UserController.h"
#include "Core/Events.h"
#include "Core/ZTEventPublisher.h"
#include "Network/IPacket.h"
#include "Network/NetworkController.h"
#include "Network/Packets/Packet.h"

namespace tavrun {
namespace {

constexpr auto kLuckyDiceRoll = "CLLD";

void onLuckyDiceAnswer(const DynamicValueMap& answer)
{
    if (UserController::sharedController()->getCurrentUser() == nullptr) {
        return;
    }
    if (answer.contains(FID::ERROR)) {
        publish(Events::EVENT_USER_LUCKY_DICE_UPDATE);
    }
    publish(Events::EVENT_LUCKY_DICE_RESULT, answer);
}

} // namespace

void NetworkController::send(std::string_view router, std::string_view type, DynamicValueMap payload)
{
    send(router, type, 0, std::move(payload));
}

void NetworkController::send(std::string_view router, std::string_view type, int sequence, DynamicValueMap payload)
{
    sendPacket(IPacket::createSendPacket(router, type, sequence, std::move(payload)).get());
}

void NetworkController::sendPacket(const IPacket* packet)
{
    if (packet != nullptr && transport) {
        transport->send(packet->serialize());
    }
}

void NetworkController::sendHeartBeatAck()
{
    send(ROUTE_HEADER::HEARTBEAT_ACK, "", {});
}

void NetworkController::route(const IPacket& packet)
{
    const std::string& router = packet.getRouterType();
    if (router == ROUTE_HEADER::JOIN_ACK) {
        onJoinAcknowledged();
    } else if (router == ROUTE_HEADER::HEARTBEAT) {
        sendHeartBeatAck();
    } else if (router == ROUTE_HEADER::CONNECTION_REFUSED) {
        onRefused();
    } else if (router == ROUTE_HEADER::USER) {
        processUserPacket(&packet);
    } else if (router == ROUTE_HEADER::GAME) {
        processGamePacket(&packet);
    }
}

void NetworkController::processUserPacket(const IPacket* packet)
{
    const std::string& type = packet->getPayloadType();
    DynamicValueMap typedPayload = packet->getPayload();
    typedPayload[PKT_FD::PACKET_TYPE] = type;

    if (type == PKT_ID::BOX_OPEN_RESULT_PACKET) {
        UserController::sharedController()->onMessage(type, packet->getPayload());
    } else if (type == kLuckyDiceRoll) {
        onLuckyDiceAnswer(typedPayload);
    } else if (type == PKT_ID::REDEEM_REF_CODE_PACKET) {
        publish(Events::EVENT_REDEEM_CODE_RESULT, std::move(typedPayload));
    } else if (const engine::Ref<Packet> typed = Packet::getPacket(typedPayload)) {
        userRecordReceived = userRecordReceived || type == PKT_ID::USER_GET_RESPONSE_PACKET;
        UserController::sharedController()->onPacketReceive(typed);
    }
}

void NetworkController::processGamePacket(const IPacket* /*packet*/) {}

} // namespace tavrun
