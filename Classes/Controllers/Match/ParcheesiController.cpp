/*
 * Plays out a Parcheesi turn with two dice and bonus steps. After a move, completeMove reports a
 * capture or arrival and hands on to resumeTurn, which tries the bonus first and then the dice
 * that are left. When the dice cannot be used either, trySwitch grants another roll or ends the
 * turn. The mover's state carries an earned bonus between these steps, so it matters when that
 * state is overwritten.
 */
#include "Controllers/Match/ParcheesiController.h"

#include "Controllers/Bots/ParcheesiBot.h"
#include "Core/FPSController.h"
#include "Models/Match/Game.h"
#include "Models/Match/PlayerInfo.h"
#include "Views/Kit/ViewUtils.h"

namespace tavrun {
namespace {

// Also tells tryMove to play the dice instead of a bonus.
constexpr int kNoBonus = 0;
/// No die shows it, so playing it uses up both.
constexpr int kAllDice = 0;

// Reads the bonus from the state the last move left behind. Starting a move or a choice replaces
// that state with WAITING or CHOOSING, so the same bonus is not granted twice.
int bonusOf(const PlayerInfo& mover)
{
    if (mover.getState() == PlayerState::CAPTURED) {
        return kCaptureBonus;
    }
    return mover.getState() == PlayerState::REACHED_GOAL ? kGoalBonus : kNoBonus;
}

void announceBrokenBarrier(const PlayerInfo& player)
{
    const std::string colour = ViewUtils::getSeatColourName(player.getIndex());
    publish(board::GameBoardMessage{ViewUtils::setLocalizedString("FORCE_BREAK_BLOCK", {{"%TOKEN%", colour}})});
}

} // namespace

void ParcheesiController::onGameOver()
{
    TurnController::onGameOver();
    ParcheesiBot::reset();
}

LocalBot& ParcheesiController::localServer() const
{
    return *ParcheesiBot::getInstance();
}

void ParcheesiController::playRoll(const Turn& turn, bool waitForUndo)
{
    turn.shareRolls();
    tryMove(turn, kNoBonus, waitForUndo);
}

void ParcheesiController::playHeldRoll(const Turn& turn)
{
    tryMove(turn, kNoBonus, false);
}

void ParcheesiController::resumeTurn(const Turn& turn)
{
    const int bonus = bonusOf(turn.mover);
    // A bonus that no token can use lapses, and the dice are tried at once. If the bonus did start
    // a move or a choice, the dice wait until that move is complete.
    if (bonus == kNoBonus || !tryMove(turn, bonus, false)) {
        tryMove(turn, kNoBonus, false);
    }
}

bool ParcheesiController::tryMove(const Turn& turn, int bonusSteps, bool waitForUndo)
{
    FPSController::sharedController()->onAnimStop();
    const DynamicValueIntKeyMap movable = turn.movableTokens(bonusSteps);
    if (movable.size() == 1) {
        const auto& [token, options] = *movable.begin();
        trySelect(turn, token, options.asIntKeyMap(), false, waitForUndo);
    } else if (!movable.empty()) {
        turn.setMoverState(PlayerState::CHOOSING);
        offerTokens(turn, movable);
        if (bonusSteps != kNoBonus) {
            publish(board::ShowRewardDice{.seat = turn.acting.getIndex(), .steps = bonusSteps});
        }
    } else if (bonusSteps == kNoBonus && !waitForUndo) {
        // Not reached with a bonus, because resumeTurn still has the dice to try before the turn
        // may end.
        trySwitch(turn);
    }
    return !movable.empty();
}

bool ParcheesiController::trySelect(const Turn& turn, int token, const DynamicValueIntKeyMap& options, bool sendMove,
                                    bool waitForUndo)
{
    if (options.size() != 1) {
        turn.setMoverState(PlayerState::CHOOSING);
        offerNumbers(turn, token, options);
        return false;
    }
    turn.setMoverState(PlayerState::WAITING);
    // The forced move is held before any die is used, so playHeldRoll can find it again.
    if (waitForUndo) {
        return false;
    }
    const int steps = options.begin()->first;
    const auto kind = static_cast<MoveKind>(options.begin()->second.asInt());
    if (sendMove) {
        reportMove(turn, token, steps);
    }
    // With dice of 3 and 4, a BOTH_DICE option of 7 uses up both, while an option of 3 uses only
    // that die. A bonus leaves the dice untouched for later.
    if (kind != MoveKind::BONUS) {
        turn.useRoll(kind == MoveKind::BOTH_DICE ? kAllDice : steps);
    }
    if (kind == MoveKind::MARKED) {
        announceBrokenBarrier(turn.acting);
    }
    startMove(turn, token, steps);
    return true;
}

void ParcheesiController::trySwitch(const Turn& turn)
{
    // A seat that is over ends its turn here even if a double would let it roll again.
    if (turn.acting.isGameOver() || !turn.acting.canRollDice()) {
        if (turn.acting.hasRolledConsecutive()) {
            punish(turn);
        }
        switchTurn(kNoSeat);
        return;
    }
    // Numbers that nothing could use are dropped, so they do not mix with the next roll.
    turn.useRoll(kAllDice);
    turn.setMoverState(PlayerState::ON_TURN);
    // A person's next roll lets the queue go on when the dice are tapped.
    if (!turn.acting.isHuman()) {
        game().setState(GameState::PLAYING);
    }
    publish(board::ExtraDiceRoll{turn.acting.getIndex()});
}

void ParcheesiController::punish(const Turn& turn)
{
    const int token = turn.mover.getPunishedPieceIndex();
    if (token == kNoToken) {
        return;
    }
    auto punishment = turn.about<board::Punish>();
    punishment.token = token;
    // Noted before updatePiece moves the token, or the event would give the home square instead of
    // the one it left.
    punishment.square = turn.mover.getPiece(token)->getGlobalBoxIndex();
    turn.mover.updatePiece(token, kHomeSquare);
    publish(punishment);
}

void ParcheesiController::completeMove(const Turn& turn, int token, int fromSquare)
{
    const int seat = turn.acting.getIndex();
    // A finished seat plays neither bonus nor leftover dice, so the turn passes without
    // resumeTurn.
    if (turn.mover.getState() == PlayerState::FINISHED) {
        publish(board::PieceGoalReached{.seat = seat, .token = token});
        finishSeat(turn);
        switchTurn(kNoSeat);
        return;
    }

    if (Piece* victim = victimOf(turn, token)) {
        board::PieceKilled capture = describeCapture(turn, *victim, fromSquare);
        sendHome(victim);
        // Asked after the victim has gone home, so that the answer fits the board on which
        // resumeTurn will try the bonus.
        capture.bonusPlayable = !turn.movableTokens(kCaptureBonus).empty();
        publish(capture);
    } else if (turn.mover.getState() == PlayerState::REACHED_GOAL) {
        publish(board::PieceGoalReached{.seat = seat, .bonusPlayable = !turn.movableTokens(kGoalBonus).empty()});
    }
    resumeTurn(turn);
}

} // namespace tavrun
