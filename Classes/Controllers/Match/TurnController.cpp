// The life of a room controller, and a turn up to the choice of a move: the dice, the undo window and the clock.

#include "Controllers/Match/TurnController.h"

#include "Controllers/Bots/LocalBot.h"
#include "Controllers/Match/FtueController.h"
#include "Controllers/Match/GameController.h"
#include "Controllers/Match/LudoController.h"
#include "Controllers/Match/ParcheesiController.h"
#include "Core/Names/Protocol.h"
#include "Engine/Core/Scheduler.h"
#include "Models/Match/Game.h"
#include "Models/Match/Messages/GameMessages.h"
#include "Models/Match/PlayerInfo.h"

namespace tavrun {
namespace {

constexpr auto kAddBotTimer = "addBot";
constexpr float kSecondsBetweenBots = 3;
constexpr auto kUndoTimer = "UNDO";
constexpr float kUndoSeconds = 2;

} // namespace

// Answers null for a game type without a room controller, so the result has to be checked.
TurnController* TurnController::of(GameType type)
{
    if (type == GameType::LUDO) {
        return LudoController::sharedController();
    }
    return type == GameType::PARCHEESI ? ParcheesiController::sharedController() : nullptr;
}

TurnController::~TurnController()
{
    // The timer callbacks capture this, so none of them may outlive the object.
    removeListeners();
    engine::scheduler().cancelAll(this);
}

void TurnController::onBoardReady(const GameConfig& config)
{
    if (config.gameMode == GameMode::COMPUTER && config.players >= 2) {
        // The last argument counts the repeats after the first run. Four players give 2, so the
        // timer fires three times, once for each seat besides the player's. The check for two
        // players keeps the count from going negative.
        engine::scheduler().schedule(
            this, kAddBotTimer, kSecondsBetweenBots, [this](float) { localServer().addBot(); }, config.players - 2);
    }
    initListeners();
}

// The room controllers are shared and outlive a match. Listeners and timers left over from this
// one would still act in the next.
void TurnController::onGameOver()
{
    removeListeners();
    engine::scheduler().cancelAll(this);
}

void TurnController::initListeners()
{
    subscribe(this, &TurnController::diceRollComplete);
    subscribe(this, &TurnController::timeUpInternal);
    subscribe(this, &TurnController::dicePressed);
    subscribe(this, &TurnController::tokenPressed);
    subscribe(this, &TurnController::tokenMoved);
    subscribe(this, &TurnController::toolTipSelected);
    subscribe(this, &TurnController::undoPressed);
    subscribe(this, &TurnController::gameReconnect);
}

void TurnController::removeListeners()
{
    ZTEventListener::removeAllListenerForTarget(this);
}

// May be called only while there is a match. The event handlers make sure of that by asking turnOf
// first.
Game& TurnController::game()
{
    return *GameController::sharedController()->getCurrentGame();
}

// The acting player sits in the seat, while the mover is the one whose tokens are played and can
// be somebody else. That is why events name an owner besides the seat. Without a match or a mover
// there is no turn.
std::optional<TurnController::Turn> TurnController::turnOf(int seat)
{
    const Game* match = GameController::sharedController()->getCurrentGame();
    PlayerInfo* mover = match != nullptr ? match->getMover(seat) : nullptr;
    if (mover == nullptr) {
        return std::nullopt;
    }
    return Turn{*match->getPlayer(seat), *mover};
}

// Does nothing in a match without a server, so callers need not check for one.
void TurnController::sendToServer(std::string_view type, const DynamicValueMap& payload, bool numbered)
{
    if (game().isReal()) {
        GameController::sharedController()->sendPacket(type, payload, numbered);
    }
}

bool TurnController::isTutorial()
{
    return game().getGameConfig()->gameMode == GameMode::TUTORIAL;
}

// In a real match only the state changes here, because the server decides who is next. Otherwise
// the tutorial or the local bot passes the turn on. A turn that did not run out of time comes with
// kNoSeat.
void TurnController::switchTurn(int timedOutSeat)
{
    game().setState(GameState::PLAYING);
    if (isTutorial()) {
        FtueController::sharedController()->switchTurn(timedOutSeat);
    } else if (!game().isReal()) {
        localServer().switchTurn(timedOutSeat);
    }
}

void TurnController::timeUpInternal(const board::PlayerTimeUp& timeUp)
{
    const std::optional<Turn> turn = turnOf(timeUp.seat);
    if (!turn) {
        return;
    }
    // At this stage of the tutorial the clock does not take the turn away.
    if (isTutorial()
        && FtueController::sharedController()->getControlTuteStage()
            == FtueController::ControlTuteStage::ChooseNumber) {
        return;
    }
    auto withdrawal = turn->about<board::UnhighlightTokens>();
    withdrawal.turnOver = true;
    publish(withdrawal);
    switchTurn(timeUp.seat);
}

void TurnController::gameReconnect(const board::GameReconnect& reconnect)
{
    if (const std::optional<Turn> turn = turnOf(reconnect.seat)) {
        resumeTurn(*turn);
    }
}

void TurnController::dicePressed(const board::DicePressed& press)
{
    const std::optional<Turn> turn = turnOf(press.seat);
    // A tap that reaches us after the turn has moved on would roll for the seat that lost it.
    if (!turn || press.seat != game().getCurrentIndex()) {
        return;
    }
    if (game().isReal()) {
        // In Ludo a six lets the player roll again while its undo window is still open. That
        // window has to close first, or its timer would play the old roll in the middle of the new
        // one.
        closeUndoWindow(turn->acting);
        rollOnline(turn->acting);
        return;
    }
    game().setState(GameState::PLAYING);
    if (isTutorial()) {
        FtueController::sharedController()->rollDice(press.seat);
    } else {
        localServer().rollDice(press.seat);
    }
}

void TurnController::rollOnline(PlayerInfo& player) const
{
    // The server sends dice ahead, so that a roll can be shown without waiting for it.
    const std::vector<int> dice = player.getPreRoll(diceCount());
    // With no dice in hand, the server is asked and no roll is shown from here.
    if (dice.empty()) {
        game().setState(GameState::PLAYING);
        sendToServer(msg::kGetDiceRoll);
        return;
    }
    const bool isPair = dice.size() == 2;
    if (isPair) {
        player.roll(dice[0], dice[1]);
    } else {
        player.roll(dice[0]);
    }
    game().setState(GameState::ROLLING);
    publish(board::DiceRoll{.seat = player.getIndex(), .firstDie = dice[0], .secondDie = isPair ? dice[1] : 0});
}

void TurnController::diceRollComplete(const board::DiceRollComplete& report)
{
    const std::optional<Turn> turn = turnOf(report.seat);
    // The server ends turns by itself, also while the dice roll: the seat that lost its turn has nothing to move.
    if (!turn || report.seat != game().getCurrentIndex()) {
        return;
    }
    PlayerInfo& player = turn->acting;
    // Only a person in a real match can take a roll back. With one undo left and no earlier offer,
    // the window opens; with none left, the roll stands at once. For other players neither
    // happens.
    const bool mayTakeBack = player.isHuman() && player.canUndo() && game().isReal();
    const bool isOffered = mayTakeBack && player.getUndoLeft() > 0 && !report.undoOffered.has_value();
    if (isOffered) {
        openUndoWindow(player.getIndex());
    } else if (mayTakeBack) {
        letRollStand(player);
    }
    // While the offer is open, choices are already shown, but a forced move waits for
    // playHeldRoll.
    playRoll(*turn, isOffered);
}

void TurnController::undoPressed(const board::UndoPressed& answer)
{
    const std::optional<Turn> turn = turnOf(answer.seat);
    if (!turn) {
        return;
    }
    // The timer stops whatever the answer is, so it cannot play the roll while the player is still
    // being asked.
    cancelUndoWindow();
    game().setState(GameState::PLAYING);

    // An event without an answer means that the undo was bought. QuestionShown only takes the
    // highlights away and leaves the roll open until another event; Declined keeps the roll and
    // plays it.
    const bool isBought = !answer.answer.has_value();
    const board::UndoAnswer choice = answer.answer.value_or(board::UndoAnswer::Unknown);
    if (isBought || choice == board::UndoAnswer::QuestionShown) {
        publish(board::UnhighlightTokens{
            .seat = answer.seat, .owner = turn->mover.getIndex(), .undoAnswer = answer.answer});
    }
    if (isBought) {
        turn->acting.undo(diceCount());
        sendToServer(msg::kUndoDiceRoll);
    } else if (choice == board::UndoAnswer::Declined) {
        letRollStand(turn->acting);
        playHeldRoll(*turn);
    }
}

// The timer keeps the seat number and looks the turn up again, because the match may have ended by
// the time it fires. If it runs out, the offer is hidden and the roll stands and is played.
void TurnController::openUndoWindow(int seat)
{
    engine::scheduler().scheduleOnce(this, kUndoTimer, kUndoSeconds, [this, seat] {
        if (const std::optional<Turn> turn = turnOf(seat)) {
            publish(board::HideUndo{seat});
            letRollStand(turn->acting);
            playHeldRoll(*turn);
        }
    });
}

// Unlike the timer, this does not play the held roll, since the player is about to roll again.
// Without an open window it does nothing, so a roll that already stands is not confirmed a second
// time.
void TurnController::closeUndoWindow(PlayerInfo& player)
{
    if (engine::scheduler().isScheduled(this, kUndoTimer)) {
        cancelUndoWindow();
        publish(board::HideUndo{player.getIndex()});
        letRollStand(player);
    }
}

// Stops the timer and no more. Hiding the offer and settling the roll are left to the caller.
void TurnController::cancelUndoWindow()
{
    engine::scheduler().cancel(this, kUndoTimer);
}

// A roll that could have been undone becomes final here, whether the player declined, ran out of
// time, rolled again or had no undo left.
void TurnController::letRollStand(PlayerInfo& player)
{
    player.preRoll();
    sendToServer(msg::kPreDiceRoll);
}

} // namespace tavrun
