// The second half of a turn: the choice of a token and a number, the move, and a seat that finishes with it.

#include "Controllers/Bots/LocalBot.h"
#include "Controllers/Match/FtueController.h"
#include "Controllers/Match/GameController.h"
#include "Controllers/Match/TurnController.h"
#include "Core/Names/Protocol.h"
#include "Models/Match/Game.h"
#include "Models/Match/Messages/GameMessages.h"
#include "Models/Match/PlayerInfo.h"
#include "Models/Rules/BoardHelper.h"

namespace tavrun {
namespace {

// `finishTeam` asks for this once for each partner, `finishSeat` once for a player without one.
int takeTopRank()
{
    return GameController::sharedController()->getBoardHelper()->getTopRank(true);
}

void announceRank(const PlayerInfo& player, int rank)
{
    publish(board::GameComplete{.seat = player.getIndex(), .rank = rank});
}

/// The partners are ranked in the order in which their tokens arrived, but both are shown as winners.
void finishTeam(PlayerInfo& first, PlayerInfo& second)
{
    // Both partners have their rank and state before either is announced, so whoever handles the
    // first announcement finds the whole team finished. The stored ranks still differ, although
    // both announcements say 1.
    for (PlayerInfo* partner : {&first, &second}) {
        partner->setRank(takeTopRank());
        partner->setState(PlayerState::FINISHED);
    }
    announceRank(second, 1);
    announceRank(first, 1);
}

} // namespace

int TurnController::Turn::actingSeat() const
{
    return acting.getIndex();
}

int TurnController::Turn::moverSeat() const
{
    return mover.getIndex();
}

DynamicValueIntKeyMap TurnController::Turn::movableTokens(int bonusSteps) const
{
    return mover.isGameOver() ? DynamicValueIntKeyMap{} : mover.getMovablePieces(bonusSteps);
}

// After `shareRolls` the two players hold the dice separately, so a used number has to go from
// both. The address check matters when they are the same player: with 3 and 5 rolled, a second
// `useRoll(3)` would find no 3 left and use up the 5 as well.
void TurnController::Turn::useRoll(int number) const
{
    acting.useRoll(number);
    if (&mover != &acting) {
        mover.useRoll(number);
    }
}

// The mover is asked for its movable tokens without being handed any dice, so it must have been
// given the acting seat's roll before that.
void TurnController::Turn::shareRolls() const
{
    if (&mover != &acting) {
        mover.setRoll(acting.getRolls());
    }
}

void TurnController::Turn::setMoverState(PlayerState state) const
{
    if (!mover.isGameOver()) {
        mover.setState(state);
    }
}

// The acting player comes from `turnOf`, but the mover is the owner that the report names.
// `player` stays null both without a turn and with an empty owner's seat, so one check covers the
// two before `turn` is read.
std::optional<TurnController::Turn> TurnController::turnOfMove(int seat, int owner, int token)
{
    const std::optional<Turn> turn = turnOf(seat);
    PlayerInfo* player = turn ? game().getPlayer(owner) : nullptr;
    if (player == nullptr || !isTokenIndex(token)) {
        return std::nullopt;
    }
    return Turn{turn->acting, *player};
}

void TurnController::offerTokens(const Turn& turn, const DynamicValueIntKeyMap& movable)
{
    // Only a bot is handed the choice here. A remote player's turn just goes to PLAYING and stays
    // there until the server names the move. The state is set first, so that a bot that answers at
    // once does not have its MOVING overwritten.
    if (!turn.acting.isHuman()) {
        game().setState(GameState::PLAYING);
        if (turn.acting.isBot()) {
            localServer().moveToken(turn.acting.getIndex(), movable);
        }
        return;
    }
    game().setState(GameState::CHOOSING);
    if (isTutorial()) {
        FtueController::sharedController()->highlightTokens();
    } else {
        auto offer = turn.about<board::HighlightTokens>();
        offer.movable = movable;
        publish(offer);
    }
}

void TurnController::offerNumbers(const Turn& turn, int token, const DynamicValueIntKeyMap& options)
{
    auto offer = turn.about<board::SelectToken>();
    offer.token = token;
    offer.options = options;
    game().setState(turn.acting.isHuman() ? GameState::CHOOSING : GameState::PLAYING);
    if (turn.acting.isHuman()) {
        publish(offer);
    } else if (turn.acting.isBot()) {
        localServer().selectToken(offer);
    }
}

void TurnController::tokenPressed(const board::TokenPressed& tap)
{
    const std::optional<Turn> turn = turnOf(tap.seat);
    const int token = tap.token;
    const DynamicValueIntKeyMap& options = tap.options;
    if (!turn || !isTokenIndex(token) || options.empty()) {
        return;
    }
    // Picking a token gives up the undo. The window is closed before the selection, which is why
    // `trySelect` is told not to wait for it.
    closeUndoWindow(turn->acting);
    if (isTutorial()) {
        FtueController::sharedController()->tokenSelected(token);
    }
    trySelect(*turn, token, options, true, false);
}

void TurnController::toolTipSelected(const board::ToolTipSelected& choice)
{
    const std::optional<Turn> turn = turnOfMove(choice.seat, choice.owner, choice.token);
    if (!turn) {
        return;
    }
    const int token = choice.token;
    const int steps = choice.number;
    // `completeMove` reads the outcome of a move from the mover's state, so what the last move
    // left there, such as CAPTURED, is cleared before the next one begins.
    turn->setMoverState(PlayerState::WAITING);
    closeUndoWindow(turn->acting);
    reportMove(*turn, token, steps);
    // The number is used up before the board hears of the move, so the dice are already right when
    // the arrival is reported. The steps then go to `startMove` twice, the second time to mark
    // them as the chooser's pick.
    turn->useRoll(steps);
    startMove(*turn, token, steps, steps);
}

// The message counts tokens from 1, so token 0 goes out as 1. The owner is the mover's seat, which
// differs from the acting seat when a partner's token moves. The square is where the token stands
// now, so this has to be called before the token is placed.
void TurnController::reportMove(const Turn& turn, int token, int steps)
{
    sendToServer(msg::TokenMove{.token = token + 1,
                                .steps = steps,
                                .owner = turn.mover.getIndex(),
                                .fromSquare = turn.mover.getPiece(token)->getGlobalBoxIndex()});
}

// This only starts the animation: the token is placed in the model when the board answers with
// `tokenMoved`. MOVING is set before the event goes out, so that its listeners already see it.
void TurnController::startMove(const Turn& turn, int token, int steps, std::optional<int> chosenNumber)
{
    auto move = turn.about<board::MoveToken>();
    move.token = token;
    move.path = turn.mover.getPath(token, steps);
    move.steps = steps;
    move.chosenNumber = chosenNumber;
    game().setState(GameState::MOVING);
    publish(move);
}

void TurnController::tokenMoved(const board::TokenMoved& arrival)
{
    const std::optional<Turn> turn = turnOfMove(arrival.seat, arrival.owner, arrival.token);
    if (!turn) {
        return;
    }
    const int token = arrival.token;
    // The old square must be read before `updatePiece` overwrites it, because `completeMove` needs
    // both the old and the new position.
    const int fromSquare = turn->mover.getPiece(token)->getGlobalBoxIndex();
    turn->mover.updatePiece(token, arrival.square);
    completeMove(*turn, token, fromSquare);
}

// The answer rests on the mover's state, so it has to be asked for after the token is placed and
// before that state is changed again.
Piece* TurnController::victimOf(const Turn& turn, int token)
{
    if (turn.mover.getState() != PlayerState::CAPTURED) {
        return nullptr;
    }
    return GameController::sharedController()->getBoardHelper()->getKilledPiece(turn.mover.getPiece(token));
}

// The seat and the token are the victim's. The capture is credited to the seat that acts, even if
// a partner's token made it.
board::PieceKilled TurnController::describeCapture(const Turn& turn, const Piece& victim, int fromSquare)
{
    return {.seat = victim.getIndex(),
            .token = victim.getPieceIndex(),
            .actingSeat = turn.acting.getIndex(),
            .square = fromSquare};
}

void TurnController::sendHome(Piece* token)
{
    GameController::sharedController()->getBoardHelper()->updatePiece(token, kHomeSquare);
}

// The seat that finishes is the mover's, not necessarily the acting one. In a team, suppose A
// finishes first: A becomes PLAYING_PARTNER and gets no rank yet. When B's last token arrives, A
// is found in that state, and `finishTeam` ranks A before B. A team seat with nobody opposite
// takes the same path as A.
void TurnController::finishSeat(const Turn& turn)
{
    PlayerInfo& finished = turn.mover;
    PlayerInfo* partner = game().getPlayer(oppositeSeat(finished.getIndex()));
    if (!game().isTeamRoom()) {
        finished.setRank(takeTopRank());
        announceRank(finished, finished.getRank());
    } else if (partner != nullptr && partner->isPlayingPartner()) {
        finishTeam(*partner, finished);
    } else {
        finished.setState(PlayerState::PLAYING_PARTNER);
        publish(board::UpdateDiceShare{finished.getIndex()});
    }
}

} // namespace tavrun
