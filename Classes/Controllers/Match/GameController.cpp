// The life of `GameController`, the helpers that it picks for a match, and the match tick.

#include "Controllers/Match/GameController.h"

#include "Controllers/AnalyticsController.h"
#include "Controllers/Bots/ParcheesiBot.h"
#include "Controllers/Match/TurnController.h"
#include "Controllers/PopupController.h"
#include "Controllers/SceneController.h"
#include "Controllers/SoundController.h"
#include "Controllers/UserController.h"
#include "Core/Names/PageNames.h"
#include "Core/Names/StatCounter.h"
#include "Core/Values/Amounts.h"
#include "Engine/Core/Scheduler.h"
#include "Models/Match/Actions/GameActionManager.h"
#include "Models/Match/BoardEvents.h"
#include "Models/Match/Game.h"
#include "Models/Match/PlayerInfo.h"
#include "Models/Rules/RoomRules.h"
#include "Platform/DeviceInfoInterface.h"

namespace tavrun {
namespace {

constexpr auto kTickTimer = "refresh";
constexpr float kTickInterval = 0.15f;
constexpr float kCountdown = 1;

std::string_view pageOf(GameType type)
{
    switch (type) {
    case GameType::LUDO:
        return PageNames::PAGE_LUDO;
    case GameType::SAANP_SEEDHI:
        return PageNames::PAGE_SAANP_SEEDHI;
    case GameType::PARCHEESI:
        return PageNames::PAGE_PARCHEESI;
    // The other types have no page here and give an empty name.
    default:
        return {};
    }
}

} // namespace

GameController::GameController() = default;

GameController::~GameController()
{
    // Only an unfinished pass-and-play match is saved. This has to be read while the match still
    // exists.
    if (currentGame && !currentGame->isGameOver() && currentGame->getGameConfig()->gameMode == GameMode::LOCAL) {
        currentGame->save();
    }
    removeListeners();
    // The tick captures this, so it must stop before the object goes.
    engine::scheduler().cancelAll(this);
    GameActionManager::reset();
}

bool GameController::hasRules(GameType type)
{
    return type == GameType::LUDO || type == GameType::PARCHEESI;
}

PlayerInfo* GameController::ownSeat() const
{
    return currentGame ? currentGame->getPlayer(currentGame->getSelfIndex()) : nullptr;
}

RoomController* GameController::getRoomController() const
{
    return currentGame ? TurnController::of(currentGame->getGameConfig()->gameType) : nullptr;
}

Bot* GameController::getBotController() const
{
    return currentGame && currentGame->isGameType(GameType::PARCHEESI) ? ParcheesiBot::getInstance() : nullptr;
}

BoardHelper* GameController::getBoardHelper(const DynamicValueMap& roomRules)
{
    // The match reads the room's settings just before it asks, so a room of another type gets its own rules; the
    // seats are placed anew on them.
    if (currentGame && (!boardHelper || rulesRoomType != currentGame->getGameConfig()->roomType)) {
        rulesRoomType = currentGame->getGameConfig()->roomType;
        boardHelper = makeBoardHelper(*currentGame->getGameConfig(), roomRules);
    }
    // Without a match nothing is built, and the held rules are returned as they are, which may be
    // null.
    return boardHelper.get();
}

void GameController::initGame(const DynamicValueMap& roomData, bool quiet)
{
    PopupController::sharedController()->hideSpinnerLayer();
    countdownElapsed = 0;
    // Actions still queued belong to the state before this load and must not be applied on top of
    // the new room data. The caller must have put currentGame in place, since it is used unchecked
    // from here on.
    GameActionManager::getInstance()->clear();

    // Read before init replaces it, because the board is told which state it comes from.
    const GameState earlierState = currentGame->getState();
    if (currentGame->isReal()) {
        currentGame->init(roomData);
        // A room that is past waiting may already be in play and never reach the countdown here,
        // so the stake is taken now. chargeStake sees to it that the countdown does not take it
        // again.
        if (currentGame->getState() > GameState::WAITING) {
            chargeStake();
        }
    } else {
        currentGame->initFake(roomData);
    }

    if (!quiet) {
        publish(board::GameInit{earlierState});
        // refresh does nothing until the match is marked, so a quiet load leaves the marking to
        // others.
        currentGame->markInitialized(true);
    }
    engine::scheduler().schedule(this, kTickTimer, kTickInterval, [this](float seconds) { refresh(seconds); });
}

void GameController::moveToGameScene()
{
    // A copy, so the scene change does not depend on the match staying in place.
    const GameConfig config = *currentGame->getGameConfig();
    SceneController::sharedController()->moveToScene(pageOf(config.gameType), config, true);
    SoundController::sharedController()->preloadSoundsGame();
}

void GameController::refresh(float seconds)
{
    if (!currentGame || !currentGame->isInitialized()) {
        return;
    }
    // In every other state something is being shown or chosen, and the next action must not overtake it.
    const GameState state = currentGame->getState();
    if (state == GameState::STARTING) {
        countDown(seconds);
    } else if (state == GameState::WAITING || state == GameState::PLAYING) {
        GameActionManager::getInstance()->unqueue();
    }
    // Runs down in every state, whether or not an action was applied, and can fall below zero.
    timeLeft -= seconds;
}

void GameController::countDown(float seconds)
{
    // The first tick finds 0 and announces the countdown. With ticks of 0.15 seconds, seven of
    // them add up to 1.05, so the eighth starts the match.
    if (countdownElapsed == 0) {
        publish(board::GameCountdownStart{});
    } else if (countdownElapsed >= kCountdown) {
        // Set first, so that the first turn and the listeners find the match in play, and the next
        // tick goes to the action queue instead of coming back here.
        currentGame->setState(GameState::PLAYING);
        chargeStake();
        if (PlayerInfo* first = currentGame->getPlayer(currentGame->getCurrentIndex())) {
            first->turnStart();
        }
        started = true;
        // Carries the state that the match has just left.
        publish(board::GameStart{GameState::STARTING});
    }
    countdownElapsed += seconds;
}

void GameController::chargeStake()
{
    // exchange sets the flag and returns its old value, so only the first call for a match goes
    // on; initGame and countDown may both come here.
    if (std::exchange(stakeCharged, true)) {
        return;
    }
    if (User* user = UserController::sharedController()->getCurrentUser()) {
        // The coins change by a negative amount: a stake of 500 gives -500.
        user->updateCoinCount(cappedDifference<std::int64_t>(0, currentGame->getGameConfig()->stake), true);
    }
}

void GameController::leaveBreadcrumb(std::string_view text)
{
    DeviceInfoInterface::getInstance()->sendCrashlyticsLog(text);
}

void GameController::count(std::string_view event, std::string_view detail) const
{
    const AnalyticsController* analytics = AnalyticsController::sharedController();
    // Events may be counted between matches, and then the label is empty. The label goes last,
    // after the detail if there is one.
    const std::string label = currentGame ? currentGame->getTrackingData() : "";
    if (detail.empty()) {
        analytics->count(StatCounter::Game, 1, event, label);
    } else {
        analytics->count(StatCounter::Game, 1, event, detail, label);
    }
}

std::string GameController::describeTurn() const
{
    // Needs a match, unlike count. The leading space lets the text be appended to a breadcrumb.
    return " TR: " + currentGame->getTrackingData() + " IN:" + std::to_string(currentGame->getCurrentIndex());
}

} // namespace tavrun
