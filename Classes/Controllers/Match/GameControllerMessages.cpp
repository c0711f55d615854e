// `GameController` on the game route: what it sends, what it lets in, and the messages that need no queued action.

#include "Controllers/Match/GameController.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Core/Names/Protocol.h"
#include "Core/Values/ValueReading.h"
#include "Models/Match/BoardEvents.h"
#include "Models/Match/Game.h"
#include "Models/Match/Messages/GameMessages.h"
#include "Models/Match/PlayerInfo.h"
#include "Network/NetworkController.h"

#include <algorithm>
#include <array>

namespace tavrun {

// Guards the game route in both directions. Outgoing packets are numbered if asked and sent only
// while connected. An incoming message passes isExpected, then isInSequence, and then goes to the
// handler found in a fixed table. That order matters, as a message dropped by the first check must
// not advance the server's number. The handlers here change the game directly or publish an event,
// without queueing an action.
void GameController::sendPacket(std::string_view type, const DynamicValueMap& payload, bool numbered)
{
    int sequence = 0;
    if (numbered && currentGame) {
        // After client number 4 this packet is 5. The number is taken even when there is no
        // connection, and unnumbered packets carry 0.
        sequence = currentGame->getClientSeqId() + 1;
        currentGame->setClientSeqId(sequence);
    }
    if (NetworkController* network = NetworkController::sharedController(); network->isConnected()) {
        network->send(ROUTE_HEADER::GAME, type, sequence, payload);
    }
    leaveBreadcrumb("send: Reconnect [" + (currentGame ? " TY: " + std::string(type) + describeTurn() : "") + "]");
}

void GameController::onMessage(int sequence, std::string_view type, const DynamicValueMap& payload)
{
    if (!playing) {
        // Between matches a message matters only while reconnecting, and it goes to reconnectGame
        // without the checks below.
        if (reconnecting) {
            leaveBreadcrumb("Not playing reconnect start");
            reconnectGame(sequence, type, payload);
            leaveBreadcrumb("Not playing reconnect end");
        }
    } else if (isExpected(type) && isInSequence(sequence, type)) {
        // A type with no handler is ignored, but its number has already been counted, so the next
        // message is still in sequence.
        if (const Handler handler = handlerOf(type)) {
            (this->*handler)(payload);
        }
    }
}

bool GameController::isExpected(std::string_view type)
{
    const bool endsReconnection = type == GAME_URI::RECONNECT_ACK || type == GAME_URI::TAG_RECONNECT_ACK;
    const bool endsJoin = type == GAME_URI::ROOM_JOIN_ACK || type == GAME_URI::TAG_ROOM_JOIN_ACK;
    // While reconnecting, only the two reconnect answers pass. Before the room id is known, the
    // two join answers pass as well, so a USER_JOIN that comes early is dropped.
    if (!endsReconnection && (reconnecting || (currentGame->roomId.empty() && !endsJoin))) {
        return false;
    }
    if (!currentGame->isReal()) {
        // The server still has the player in an earlier match.
        send(msg::kLeaveGame);
        return false;
    }
    return true;
}

bool GameController::isInSequence(int sequence, std::string_view type)
{
    leaveBreadcrumb("msg type: " + std::string(type) + describeTurn());
    // The server starts again at 1 after each reconnection.
    if (sequence > 1 && sequence - 1 != currentGame->getServerSeqId()) {
        // The message that reveals the gap is dropped and the stored number stays as it was.
        reconnect();
        count("out_of_seq");
        return false;
    }
    // A message numbered 0 is let through without touching the stored number.
    if (sequence > 0) {
        currentGame->setServerSeqId(sequence);
    }
    return true;
}

GameController::Handler GameController::handlerOf(std::string_view type)
{
    struct Route {
        std::string_view type;
        Handler handler;
    };
    // A message type without a line here never reaches a handler. The table is built at compile
    // time and searched from the top, which is enough for so few entries.
    static constexpr auto kRoutes = std::to_array<Route>({
        {GAME_URI::ROOM_JOIN_ACK, &GameController::onRoomJoinAck},
        {GAME_URI::TAG_ROOM_JOIN_ACK, &GameController::onTagRoomJoinAck},
        {GAME_URI::RECONNECT_ACK, &GameController::onReconnectAck},
        {GAME_URI::TAG_RECONNECT_ACK, &GameController::onTagReconnectAck},
        {GAME_URI::USER_JOIN, &GameController::onUserJoin},
        {GAME_URI::LEFT, &GameController::onPlayerLeft},
        {GAME_URI::FORCE_START, &GameController::onForceStart},
        {GAME_URI::GAME_START, &GameController::onGameStart},
        {GAME_URI::NEXT_TURN, &GameController::onNextTurn},
        {GAME_URI::DICE_ROLL, &GameController::onDiceRoll},
        {GAME_URI::GET_DICE_ROLL, &GameController::onGetDiceRoll},
        {GAME_URI::UNDO_DICE_ROLL, &GameController::onUndoDiceRoll},
        {GAME_URI::TOKEN_MOVE, &GameController::onTokenMove},
        {GAME_URI::CONVERT_BOT, &GameController::onConvertBot},
        {GAME_URI::CONVERT_HUMAN, &GameController::onConvertHuman},
        {GAME_URI::GAME_OVER, &GameController::onGameOver},
        {GAME_URI::TAUNT, &GameController::onTaunt},
        {GAME_URI::GAME_MSG, &GameController::onChatLine},
        {GAME_URI::PLAYER_INFO, &GameController::onPlayerInfo},
    });
    const auto route = std::ranges::find(kRoutes, type, &Route::type);
    return route != kRoutes.end() ? route->handler : nullptr;
}

void GameController::onForceStart(const DynamicValueMap& payload)
{
    // A table is re-seated before its first turn; under way, it would move tokens in flight between seats.
    const auto started = readFields<msg::ForceStarted>(payload);
    // The comparison relies on the order of the GameState values: any state after STARTING counts
    // as under way.
    if (!started.players || currentGame->getState() > GameState::STARTING) {
        return;
    }
    currentGame->setNewPopulation(*started.players);
    for (const auto& [playerId, seat] : started.moves) {
        // Only a player whose old seat comes back is announced to the board; kNoSeat publishes
        // nothing.
        if (const int oldSeat = currentGame->updateIndex(playerId, seat.asInt()); oldSeat != kNoSeat) {
            publish(board::SwitchIndex{.oldSeat = oldSeat, .newSeat = seat.asInt()});
        }
    }
    count("force_start");
}

void GameController::onGameStart(const DynamicValueMap& payload)
{
    // A start message without the field leaves the current speed setting alone.
    if (const auto start = readFields<msg::GameStart>(payload); start.slowMode) {
        currentGame->setSlowMode(*start.slowMode);
    }
}

void GameController::onTaunt(const DynamicValueMap& payload)
{
    if (const auto taunt = readFields<msg::Taunt>(payload);
        currentGame->isInitialized() && taunt.seat && taunt.kind && taunt.id) {
        publish(fromPayload<board::NewTaunt>(payload));
    }
}

void GameController::onChatLine(const DynamicValueMap& payload)
{
    // Chat follows the same rule as taunts: an initialized game, a seat and a text, or nothing is
    // published.
    if (const auto line = readFields<msg::GameMsg>(payload); currentGame->isInitialized() && line.seat && line.text) {
        publish(fromPayload<board::GameMsg>(payload));
    }
}

void GameController::onPlayerInfo(const DynamicValueMap& payload)
{
    if (const auto card = readFields<msg::PlayerCard>(payload); card.userId) {
        // The stats are stored before the event, which carries only the user id, so a listener can
        // look them up in the game.
        currentGame->setPlayerStat(payload);
        publish(Events::EVENT_PLAYER_INFO, *card.userId);
    }
}

void GameController::onConvertBot(const DynamicValueMap& /*payload*/)
{
    // The payload is not read: the message always concerns the player's own seat, and does nothing
    // if there is none yet.
    if (PlayerInfo* self = ownSeat(); self != nullptr && currentGame->isInitialized()) {
        // The type changes before the button event, so listeners already find the seat on
        // autoplay.
        self->setPlayerType(PlayerType::SELF_AUTOPLAY);
        publish(board::ToggleAutoBtn{true});
    }
}

} // namespace tavrun
