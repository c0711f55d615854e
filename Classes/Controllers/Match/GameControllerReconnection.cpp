// How `GameController` finds back into an online match: after a broken line, a lost message or a cold start.

#include "Controllers/Match/GameController.h"
#include "Controllers/Match/MatchDialogs.h"
#include "Controllers/Match/TurnController.h"
#include "Controllers/PopupController.h"
#include "Core/Events/ZTEventListener.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Core/Names/Protocol.h"
#include "Core/Values/ValueReading.h"
#include "Engine/Core/Scheduler.h"
#include "Models/Match/Actions/GameActionManager.h"
#include "Models/Match/Actions/GameEnd.h"
#include "Models/Match/Game.h"
#include "Models/Match/Messages/GameMessages.h"
#include "Models/Match/Messages/RoomData.h"
#include "Models/Match/PlayerInfo.h"

namespace tavrun {
namespace {

constexpr auto kReconnection = "reconnect";
constexpr auto kReconnectionAtLaunch = "reconnect_launch";

GameState roomStateOf(const DynamicValueMap& roomData)
{
    return readFields<msg::RoomData>(roomData).state.value_or(GameState::NEW);
}

bool hasPlayerLeft(const msg::ReconnectAnswer& answer)
{
    return answer.playerState.value_or(PlayerState::WAITING) == PlayerState::LEFT;
}

} // namespace

void GameController::initListeners()
{
    subscribe(this, Events::EVENT_ROUTER_OPEN, &GameController::routerConnect);
    subscribe(this, Events::EVENT_ROUTER_RECONNECT, &GameController::routerDisconnect);
}

void GameController::removeListeners()
{
    ZTEventListener::removeAllListenerForTarget(this);
}

bool GameController::followsConnection() const
{
    if (!playing || ended || !currentGame || !currentGame->isReal()) {
        return false;
    }
    // A join is retried by its own timer. Only a team that waits for its room has nothing else to wake it.
    return !joining || (!tagJoining && currentGame->isTeamRoom());
}

void GameController::routerConnect(const DynamicValue& /*value*/)
{
    if (followsConnection()) {
        // A request that is outstanding went down with the old line.
        reconnecting = false;
        reconnect();
    }
}

void GameController::routerDisconnect(const DynamicValue& attempt)
{
    if (!followsConnection()) {
        return;
    }
    // A short gap during somebody else's turn need not be noticed.
    if (attempt.asInt() > 0 || currentGame->getCurrentIndex() == currentGame->getSelfIndex()) {
        PopupController::sharedController()->showSpinnerLayer("Connecting...");
    }
    reconnect();
}

void GameController::applicationWillEnterForeground()
{
    if (followsConnection()) {
        reconnect();
    }
}

void GameController::reconnect()
{
    if (reconnecting) {
        return;
    }
    if (currentGame) {
        currentGame->setServerSeqId(0);
        currentGame->markInitialized(false);
        cancelUndoWindow();
    }
    reconnecting = true;
    reconnectRetries = 0;
    send(msg::kReconnect);

    // The timer of an earlier request would run out before the retries do, and so never give up.
    engine::scheduler().cancel(this, kReconnectTimer);
    engine::scheduler().schedule(
        this, kReconnectTimer, kRetryInterval, [this](float) { retryReconnection(); }, kMostRetries);
}

void GameController::retryReconnection()
{
    if (!reconnecting) {
        return;
    }
    if (reconnectRetries < kMostRetries) {
        ++reconnectRetries;
        send(msg::kReconnect);
    } else {
        finishReconnection();
    }
}

void GameController::finishReconnection()
{
    engine::scheduler().cancel(this, kReconnectTimer);
    reconnecting = false;
    PopupController::sharedController()->hideSpinnerLayer();
}

void GameController::cancelUndoWindow() const
{
    if (TurnController* room = TurnController::of(currentGame->getGameConfig()->gameType)) {
        room->cancelUndoWindow();
    }
}

void GameController::onTagReconnectAck(const DynamicValueMap& /*payload*/)
{
    finishReconnection();
}

void GameController::onReconnectAck(const DynamicValueMap& payload)
{
    const auto answer = readFields<msg::ReconnectAnswer>(payload);
    const bool isOver = roomStateOf(payload) == GameState::OVER;
    if (isOver && !answer.result) {
        return;
    }
    finishReconnection();
    cancelUndoWindow();
    GameActionManager::getInstance()->clear();

    const bool isShutOut = hasPlayerLeft(answer) || answer.error;
    if (!canPlayRoom(payload) || (isShutOut && !isOver)) {
        MatchDialogs::explainFailedReconnection(answer.error.value_or(""));
        count(kReconnection, "error");
        return;
    }
    if (isShutOut) {
        initGame(payload, true);
    } else {
        resumeMatch(payload);
    }
    if (isOver) {
        // The tick applies nothing to a match that is over.
        ended = true;
        GameEnd end;
        end.result = answer.result->asValueMap();
        end.apply(false);
    }
    count(kReconnection, isShutOut ? "game_over" : "success");
}

void GameController::resumeMatch(const DynamicValueMap& roomData)
{
    initGame(roomData, joining);
    // The countdown may have passed while the line was down. The stake is paid by now, so the match has to count.
    if (currentGame->getState() > GameState::STARTING) {
        started = true;
    }
    if (joining) {
        engine::scheduler().cancel(this, kJoinTimer);
        moveToGameScene();
        joining = false;
        send(msg::kRoomJoinAck);
        publish(Events::EVENT_ROOM_JOIN_ACK, readFields<msg::RoomCode>(roomData).roomId.value_or(""));
    }
}

void GameController::reconnectGame(int /*sequence*/, std::string_view type, const DynamicValueMap& payload)
{
    if (type != GAME_URI::RECONNECT_ACK) {
        send(msg::kLeaveGame);
        return;
    }
    reconnecting = false;
    engine::scheduler().cancel(this, kReconnectTimer);

    const auto answer = readFields<msg::ReconnectAnswer>(payload);
    GameConfig config;
    config.readRoomSettings(readFields<msg::RoomData>(payload).settings.value_or(DynamicValueMap{}));
    if (roomStateOf(payload) == GameState::OVER) {
        count(kReconnectionAtLaunch, "game_over");
    } else if (hasPlayerLeft(answer)) {
        count(kReconnectionAtLaunch, "player_left");
    } else if (answer.error || !config.isOnline() || !hasRules(config.gameType)) {
        count(kReconnectionAtLaunch, "error");
    } else {
        rebuildMatch(config, payload);
        count(kReconnectionAtLaunch, "success");
    }
}

void GameController::rebuildMatch(const GameConfig& config, const DynamicValueMap& roomData)
{
    beginMatch(config);
    currentGame->setServerSeqId(1);
    // The player's record has paid for a match that is under way.
    stakeCharged = roomStateOf(roomData) > GameState::WAITING;
    initGame(roomData, true);
    moveToGameScene();
    initListeners();

    started = ownSeat() == nullptr || !ownSeat()->isGameOver();
    send(msg::kRoomJoinAck);
}

} // namespace tavrun
