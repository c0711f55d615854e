// How `NetworkController` sends a message, and finds the owner of one that arrives.

#include "Controllers/Match/GameController.h"
#include "Controllers/Social/FriendController.h"
#include "Controllers/Social/NotificationController.h"
#include "Controllers/Social/StatusController.h"
#include "Controllers/UserController.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Core/UserLocalStorage.h"
#include "Core/Values/ValueReading.h"
#include "Models/Match/Messages/GameMessages.h"
#include "Models/Player/User.h"
#include "Network/IPacket.h"
#include "Network/NetworkController.h"
#include "Network/Packets/Packet.h"

namespace tavrun {
namespace {

// Stores what the answer says about the dice, then publishes the answer. Without a current user
// there is nowhere to store it, and nothing is published.
void onLuckyDiceAnswer(const DynamicValueMap& answer)
{
    User* user = UserController::sharedController()->getCurrentUser();
    if (user == nullptr) {
        return;
    }
    LuckyDiceInfo* dice = user->getLuckyDiceInfo();
    // An answer with the error key may bring a list of dice. "LDA" is tried first, and "LDR" is
    // read only if that fails, so an answer with both changes only the available dice.
    if (answer.contains(FID::ERROR)) {
        if (DynamicValueList list; readInto(list, answer, "LDA")) {
            dice->setAvailableDice(std::move(list));
        } else if (readInto(list, answer, "LDR")) {
            dice->setRolledDice(std::move(list));
        }
        publish(Events::EVENT_USER_LUCKY_DICE_UPDATE);
    } else if (answer.contains("NM")) {
        dice->updateNumber(answer["NM"].asInt());
    }
    // Comes after the dice are updated, so that listeners who look at the user find the new state.
    publish(Events::EVENT_LUCKY_DICE_RESULT, answer);
}

void onInvitation(const DynamicValueMap& invitation)
{
    const auto invite = readFields<msg::Invitation>(invitation);
    // These four are dereferenced below, so an invitation that lacks one is dropped. The modes and
    // the stake are handed on as read, present or not.
    const bool complete = invite.roomId && invite.inviterSocialId && invite.inviterName && invite.roomType;
    if (complete && UserLocalStorage::getInstance()->isGameCentreEnabled()) {
        NotificationController::sharedController()->onGameInvite(*invite.roomId, *invite.inviterName,
                                                                 *invite.inviterSocialId, *invite.roomType,
                                                                 invite.roomMode, invite.gameMode, invite.stake);
    }
}

} // namespace

void NetworkController::send(std::string_view router, std::string_view type, DynamicValueMap payload)
{
    // Sequence 0 means that the envelope carries no "SQ".
    send(router, type, 0, std::move(payload));
}

void NetworkController::send(std::string_view router, std::string_view type, int sequence, DynamicValueMap payload)
{
    // The temporary reference keeps the packet alive until `sendPacket` returns, which is why a
    // raw pointer is enough.
    sendPacket(IPacket::createSendPacket(router, type, sequence, std::move(payload)).get());
}

void NetworkController::sendPacket(const IPacket* packet)
{
    // Does not ask for `joined`, because the join message itself takes this way.
    if (packet != nullptr && transport) {
        transport->send(packet->serialize());
    }
}

void NetworkController::sendHeartBeatAck()
{
    send(ROUTE_HEADER::HEARTBEAT_ACK, "", {});
}

// Picks one owner by the exact router type. An envelope with an unknown router is ignored, though
// `onMessage` has already counted it as a sign of life.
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
    } else if (router == ROUTE_HEADER::STATUS) {
        StatusController::sharedController()->onMessage(packet.getSeqId(), packet.getPayloadType(),
                                                        packet.getPayload());
    }
}

void NetworkController::processUserPacket(const IPacket* packet)
{
    const std::string& type = packet->getPayloadType();
    // A copy, since the packet is const. The envelope's type is written into it and replaces one
    // that the payload may hold: type "WH" with {"coins":-90} becomes {"coins":-90,"PTY":"WH"}.
    // `Packet::getPacket` finds the type there.
    DynamicValueMap typedPayload = packet->getPayload();
    typedPayload[PKT_FD::PACKET_TYPE] = type;

    // These checks come before the typed packets, and the order matters: the box result also has a
    // packet class, but is handed over here as a plain map.
    if (type == PKT_ID::BOX_OPEN_RESULT_PACKET || type == USER_URI::EMPTY_JAR || type == USER_URI::CLEAR_LEVEL) {
        UserController::sharedController()->onMessage(type, packet->getPayload());
    } else if (type == USER_URI::GIFT_REDEEMED) {
        FriendController::sharedController()->onGiftServerResponse(typedPayload);
    } else if (type == USER_URI::LUCKY_DICE_ROLL) {
        // The dice answer is published with its type included, since it gets the extended copy.
        onLuckyDiceAnswer(typedPayload);
    } else if (type == PKT_ID::REDEEM_REF_CODE_PACKET) {
        // The server answers under the code of the request, so this is told apart from
        // `RedeemRefCodeResult`, which has a code of its own.
        publish(Events::EVENT_REDEEM_CODE_RESULT, std::move(typedPayload));
    } else if (const engine::Ref<Packet> typed = Packet::getPacket(typedPayload)) {
        // Once set it stays set, so a later join does not ask for the record again.
        userRecordReceived = userRecordReceived || type == PKT_ID::USER_GET_RESPONSE_PACKET;
        UserController::sharedController()->onPacketReceive(typed);
    }
}

void NetworkController::processGamePacket(const IPacket* packet)
{
    // An invitation concerns no running match, so it goes to the notifications and not to the game
    // controller.
    if (packet->getPayloadType() == GAME_URI::INVITE) {
        onInvitation(packet->getPayload());
        return;
    }
    GameController::sharedController()->onMessage(packet->getSeqId(), packet->getPayloadType(), packet->getPayload());
}

} // namespace tavrun
