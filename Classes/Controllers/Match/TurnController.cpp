// The life of a room controller, and a turn up to the choice of a move: the dice, the undo window and the clock.

#include "Controllers/Match/TurnController.h"

#include "Controllers/Bots/LocalBot.h"
#include "Controllers/Match/FtueController.h"
#include "Controllers/Match/GameController.h"
#include "Controllers/Match/LudoController.h"
#include "Controllers/Match/ParcheesiController.h"
#include "Core/Events/ZTEventListener.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Core/Names/Protocol.h"
#include "Core/Values/ValueReading.h"
#include "Engine/Runtime/Scheduler.h"
#include "Models/Match/Game.h"
#include "Models/Match/PlayerInfo.h"

namespace tavrun {
namespace {

constexpr auto kAddBotTimer = "addBot";
constexpr float kSecondsBetweenBots = 3;
constexpr auto kUndoTimer = "UNDO";
constexpr float kUndoSeconds = 2;

/// The seat panel's "UN". Without one, the undo has been paid for.
enum class UndoAnswer { Unknown = 0, QuestionShown = 1, Declined = 2 };

} // namespace

TurnController* TurnController::of(GameType type)
{
    if (type == GameType::LUDO) {
        return LudoController::sharedController();
    }
    return type == GameType::PARCHEESI ? ParcheesiController::sharedController() : nullptr;
}

TurnController::~TurnController()
{
    removeListeners();
    engine::scheduler().cancelAll(this);
}

void TurnController::onBoardReady(const GameConfig& config)
{
    if (config.gameMode == GameMode::COMPUTER && config.players >= 2) {
        engine::scheduler().schedule(
            this, kAddBotTimer, kSecondsBetweenBots, [this](float) { localServer().addBot(); }, config.players - 2);
    }
    initListeners();
}

void TurnController::onGameOver()
{
    removeListeners();
    engine::scheduler().cancelAll(this);
}

void TurnController::initListeners()
{
    subscribe(this, Events::EVENT_DICE_ROLL_COMPLETE, &TurnController::diceRollComplete);
    subscribe(this, Events::EVENT_PLAYER_TIME_UP, &TurnController::timeUpInternal);
    subscribe(this, Events::EVENT_DICE_PRESSED, &TurnController::dicePressed);
    subscribe(this, Events::EVENT_TOKEN_PRESSED, &TurnController::tokenPressed);
    subscribe(this, Events::EVENT_TOKEN_MOVED, &TurnController::tokenMoved);
    subscribe(this, Events::EVENT_TOOLTIP_SELECTED, &TurnController::toolTipSelected);
    subscribe(this, Events::EVENT_UNDO_PRESSED, &TurnController::undoPressed);
    subscribe(this, Events::EVENT_GAME_RECONNECT, &TurnController::gameReconnect);
}

void TurnController::removeListeners()
{
    ZTEventListener::removeAllListenerForTarget(this);
}

Game& TurnController::game()
{
    return *GameController::sharedController()->getCurrentGame();
}

std::optional<TurnController::Turn> TurnController::turnOf(int seat)
{
    const Game* match = GameController::sharedController()->getCurrentGame();
    PlayerInfo* mover = match != nullptr ? match->getMover(seat) : nullptr;
    if (mover == nullptr) {
        return std::nullopt;
    }
    return Turn{*match->getPlayer(seat), *mover};
}

void TurnController::sendToServer(std::string_view type, const DynamicValueMap& payload)
{
    if (game().isReal()) {
        GameController::sharedController()->sendPacket(type, payload, true);
    }
}

bool TurnController::isTutorial()
{
    return game().getGameConfig()->gameMode == GameMode::TUTORIAL;
}

void TurnController::switchTurn(int timedOutSeat)
{
    game().setState(GameState::PLAYING);
    if (isTutorial()) {
        FtueController::sharedController()->switchTurn(timedOutSeat);
    } else if (!game().isReal()) {
        localServer().switchTurn(timedOutSeat);
    }
}

void TurnController::timeUpInternal(const DynamicValue& seat)
{
    const std::optional<Turn> turn = turnOf(seat.asInt());
    if (!turn) {
        return;
    }
    if (isTutorial()
        && FtueController::sharedController()->getControlTuteStage()
            == FtueController::ControlTuteStage::ChooseNumber) {
        return;
    }
    DynamicValueMap seats = turn->seats();
    seats["PD"] = 1;
    publish(Events::EVENT_UNHIGHLIGHT_TOKENS, std::move(seats));
    switchTurn(seat.asInt());
}

void TurnController::gameReconnect(const DynamicValue& seat)
{
    if (const std::optional<Turn> turn = turnOf(seat.asInt())) {
        resumeTurn(*turn);
    }
}

void TurnController::dicePressed(const DynamicValue& seat)
{
    const std::optional<Turn> turn = turnOf(seat.asInt());
    if (!turn) {
        return;
    }
    if (game().isReal()) {
        closeUndoWindow(turn->acting);
        rollOnline(turn->acting);
        return;
    }
    game().setState(GameState::PLAYING);
    if (isTutorial()) {
        FtueController::sharedController()->rollDice(seat.asInt());
    } else {
        localServer().rollDice(seat.asInt());
    }
}

void TurnController::rollOnline(PlayerInfo& player) const
{
    // The server sends dice ahead, so that a roll can be shown without waiting for it.
    const std::vector<int> dice = player.getPreRoll(diceCount());
    if (dice.empty()) {
        game().setState(GameState::PLAYING);
        sendToServer(GAME_URI::GET_DICE_ROLL);
        return;
    }
    const bool isPair = dice.size() == 2;
    if (isPair) {
        player.roll(dice[0], dice[1]);
    } else {
        player.roll(dice[0]);
    }
    game().setState(GameState::ROLLING);
    publish(Events::EVENT_DICE_ROLL,
            DynamicValueMap{{"IN", player.getIndex()}, {"NM1", dice[0]}, {"NM2", isPair ? dice[1] : 0}});
}

void TurnController::diceRollComplete(const DynamicValue& report)
{
    const std::optional<Turn> turn = turnOf(readOr(report.asValueMap(), "IN", kNoSeat));
    if (!turn) {
        return;
    }
    PlayerInfo& player = turn->acting;
    const bool mayTakeBack = player.isHuman() && player.canUndo() && game().isReal();
    // The seat panel adds "UN" when it makes no offer.
    const bool isOffered = mayTakeBack && player.getUndoLeft() > 0 && !report.asValueMap().contains("UN");
    if (isOffered) {
        openUndoWindow(player.getIndex());
    } else if (mayTakeBack) {
        letRollStand(player);
    }
    playRoll(*turn, isOffered);
}

void TurnController::undoPressed(const DynamicValue& answer)
{
    DynamicValueMap fields = answer.asValueMap();
    const std::optional<Turn> turn = turnOf(readOr(fields, "IN", kNoSeat));
    if (!turn) {
        return;
    }
    cancelUndoWindow();
    game().setState(GameState::PLAYING);

    const bool isBought = !fields.contains("UN");
    const UndoAnswer choice = readOr(fields, "UN", UndoAnswer::Unknown);
    if (isBought || choice == UndoAnswer::QuestionShown) {
        fields["PI"] = turn->mover.getIndex();
        publish(Events::EVENT_UNHIGHLIGHT_TOKENS, std::move(fields));
    }
    if (isBought) {
        turn->acting.undo(diceCount());
        sendToServer(GAME_URI::UNDO_DICE_ROLL);
    } else if (choice == UndoAnswer::Declined) {
        letRollStand(turn->acting);
        playHeldRoll(*turn);
    }
}

void TurnController::openUndoWindow(int seat)
{
    engine::scheduler().scheduleOnce(this, kUndoTimer, kUndoSeconds, [this, seat] {
        if (const std::optional<Turn> turn = turnOf(seat)) {
            publish(Events::EVENT_HIDE_UNDO, seat);
            letRollStand(turn->acting);
            playHeldRoll(*turn);
        }
    });
}

void TurnController::closeUndoWindow(PlayerInfo& player)
{
    if (engine::scheduler().isScheduled(this, kUndoTimer)) {
        cancelUndoWindow();
        publish(Events::EVENT_HIDE_UNDO, player.getIndex());
        letRollStand(player);
    }
}

void TurnController::cancelUndoWindow()
{
    engine::scheduler().cancel(this, kUndoTimer);
}

void TurnController::letRollStand(PlayerInfo& player)
{
    player.preRoll();
    sendToServer(GAME_URI::PRE_DICE_ROLL);
}

} // namespace tavrun
