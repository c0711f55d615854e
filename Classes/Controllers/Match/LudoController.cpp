/*
 * Plays out a Ludo turn once the dice have settled. A roll either earns another or leads to
 * tryMove, which starts a lone move, offers a choice or ends the turn. After a move, completeMove
 * settles captures and arrivals, then grants a roll, passes the turn or goes on with the numbers
 * left. While an undo is possible, forced moves and the end of the turn are held until
 * playHeldRoll.
 */
#include "Controllers/Match/LudoController.h"

#include "Controllers/Bots/LudoBot.h"
#include "Core/FPSController.h"
#include "Models/Match/Game.h"
#include "Models/Match/PlayerInfo.h"

namespace tavrun {

void LudoController::onGameOver()
{
    TurnController::onGameOver();
    LudoBot::reset();
}

LocalBot& LudoController::localServer() const
{
    return *LudoBot::getInstance();
}

// With a 6 and then a 3, the first call only grants the extra roll. The second, with no roll owed,
// shares the rolls and looks for a move.
void LudoController::playRoll(const Turn& turn, bool waitForUndo)
{
    if (turn.acting.canRollDice()) {
        grantExtraRoll(turn);
    } else {
        turn.shareRolls();
        tryMove(turn, waitForUndo);
    }
}

void LudoController::playHeldRoll(const Turn& turn)
{
    // After a six the player has been asked to roll again already.
    if (!turn.acting.canRollDice()) {
        tryMove(turn, false);
    }
}

void LudoController::resumeTurn(const Turn& turn)
{
    tryMove(turn, false);
}

void LudoController::grantExtraRoll(const Turn& turn)
{
    turn.setMoverState(PlayerState::ON_TURN);
    game().setState(GameState::PLAYING);
    publish(board::ExtraDiceRoll{turn.acting.getIndex()});
}

bool LudoController::tryMove(const Turn& turn, bool waitForUndo)
{
    const DynamicValueIntKeyMap movable = turn.movableTokens();
    if (movable.size() == 1) {
        const auto& [token, options] = *movable.begin();
        trySelect(turn, token, options.asIntKeyMap(), false, waitForUndo);
    } else if (!movable.empty()) {
        offerTokens(turn, movable);
    } else if (!waitForUndo) {
        // The turn must not end while the roll can still be taken back. When the roll stands,
        // playHeldRoll comes here again with the flag off.
        switchTurn(kNoSeat);
    }
    return !movable.empty();
}

bool LudoController::trySelect(const Turn& turn, int token, const DynamicValueIntKeyMap& options, bool sendMove,
                               bool waitForUndo)
{
    if (options.size() != 1) {
        offerNumbers(turn, token, options);
        return false;
    }
    // A lone option would otherwise be played at once, leaving the player no time to undo. Nothing
    // has been reported or used up yet, so the same move is found again later.
    if (waitForUndo) {
        return false;
    }
    const int steps = options.begin()->first;
    if (sendMove) {
        reportMove(turn, token, steps);
    }
    turn.useRoll(steps);
    startMove(turn, token, steps);
    return true;
}

void LudoController::completeMove(const Turn& turn, int token, int fromSquare)
{
    // Kept as a copy, because grantExtraRoll sets the mover to ON_TURN before the outcome is
    // tested for the last time.
    const PlayerState outcome = turn.mover.getState();
    Piece* victim = victimOf(turn, token);
    if (victim != nullptr) {
        board::PieceKilled capture = describeCapture(turn, *victim, fromSquare);
        capture.capturingOwner = turn.mover.getIndex();
        publish(capture);
        sendHome(victim);
    } else if (outcome == PlayerState::REACHED_GOAL) {
        publish(board::PieceGoalReached{.seat = turn.acting.getIndex(), .token = token});
    } else if (outcome == PlayerState::FINISHED) {
        announceLastArrival(turn, token);
        finishSeat(turn);
    }

    // A capture and an arrival share this one flag, so a move earns one extra roll at most.
    const bool rollsAgain = victim != nullptr || outcome == PlayerState::REACHED_GOAL;
    if (rollsAgain) {
        grantExtraRoll(turn);
    }
    FPSController::sharedController()->onAnimStop();
    if (outcome == PlayerState::FINISHED) {
        switchTurn(kNoSeat);
    } else if (!rollsAgain) {
        tryMove(turn, false);
    }
}

void LudoController::announceLastArrival(const Turn& turn, int token)
{
    board::PieceGoalReached arrival{.seat = turn.acting.getIndex(), .token = token};
    // Where one token is enough to finish, the other three leave the board.
    if (turn.mover.getMaxGoal() == 1) {
        for (Piece* other : turn.mover.getPieces()) {
            if (other->getPieceIndex() != token) {
                sendHome(other);
            }
        }
        arrival.lastToken = true;
        arrival.owner = turn.mover.getIndex();
    }
    publish(arrival);
}

} // namespace tavrun
