// The second half of a turn: the choice of a token and a number, the move, and a seat that finishes with it.

#include "Controllers/Bots/LocalBot.h"
#include "Controllers/Match/FtueController.h"
#include "Controllers/Match/GameController.h"
#include "Controllers/Match/TurnController.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Core/Names/Protocol.h"
#include "Core/Values/ValueReading.h"
#include "Models/Match/Game.h"
#include "Models/Match/PlayerInfo.h"
#include "Models/Rules/BoardHelper.h"

namespace tavrun {
namespace {

int takeTopRank()
{
    return GameController::sharedController()->getBoardHelper()->getTopRank(true);
}

void announceRank(const PlayerInfo& player, int rank)
{
    publish(Events::EVENT_GAME_COMPLETE, DynamicValueMap{{"IN", player.getIndex()}, {"RK", rank}});
}

/// The partners are ranked in the order in which their tokens arrived, but both are shown as winners.
void finishTeam(PlayerInfo& first, PlayerInfo& second)
{
    for (PlayerInfo* partner : {&first, &second}) {
        partner->setRank(takeTopRank());
        partner->setState(PlayerState::FINISHED);
    }
    announceRank(second, 1);
    announceRank(first, 1);
}

} // namespace

DynamicValueMap TurnController::Turn::seats() const
{
    return {{"IN", acting.getIndex()}, {"PI", mover.getIndex()}};
}

DynamicValueIntKeyMap TurnController::Turn::movableTokens(int bonusSteps) const
{
    return mover.isGameOver() ? DynamicValueIntKeyMap{} : mover.getMovablePieces(bonusSteps);
}

void TurnController::Turn::useRoll(int number) const
{
    acting.useRoll(number);
    if (&mover != &acting) {
        mover.useRoll(number);
    }
}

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

std::optional<TurnController::Turn> TurnController::turnOfMove(const DynamicValueMap& move)
{
    const std::optional<Turn> turn = turnOf(readOr(move, "IN", kNoSeat));
    PlayerInfo* owner = turn ? game().getPlayer(readOr(move, "PI", kNoSeat)) : nullptr;
    if (owner == nullptr || !isTokenIndex(readOr(move, "TK", kNoToken))) {
        return std::nullopt;
    }
    return Turn{turn->acting, *owner};
}

void TurnController::offerTokens(const Turn& turn, const DynamicValueIntKeyMap& movable)
{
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
        DynamicValueMap offer = turn.seats();
        offer["MP"] = movable;
        publish(Events::EVENT_HIGHLIGHT_TOKENS, std::move(offer));
    }
}

void TurnController::offerNumbers(const Turn& turn, int token, const DynamicValueIntKeyMap& options)
{
    DynamicValueMap offer = turn.seats();
    offer["TK"] = token;
    offer["OP"] = options;
    game().setState(turn.acting.isHuman() ? GameState::CHOOSING : GameState::PLAYING);
    if (turn.acting.isHuman()) {
        publish(Events::EVENT_SELECT_TOKEN, std::move(offer));
    } else if (turn.acting.isBot()) {
        localServer().selectToken(offer);
    }
}

void TurnController::tokenPressed(const DynamicValue& tap)
{
    const std::optional<Turn> turn = turnOf(readOr(tap.asValueMap(), "PI", kNoSeat));
    const int token = readOr(tap.asValueMap(), "TK", kNoToken);
    const DynamicValueIntKeyMap& options = tap["OP"].asIntKeyMap();
    if (!turn || !isTokenIndex(token) || options.empty()) {
        return;
    }
    closeUndoWindow(turn->acting);
    if (isTutorial()) {
        FtueController::sharedController()->tokenSelected(token);
    }
    trySelect(*turn, token, options, true, false);
}

void TurnController::toolTipSelected(const DynamicValue& choice)
{
    const std::optional<Turn> turn = turnOfMove(choice.asValueMap());
    if (!turn) {
        return;
    }
    const int token = choice["TK"].asInt();
    const int steps = choice["NM"].asInt();
    turn->setMoverState(PlayerState::WAITING);
    closeUndoWindow(turn->acting);
    reportMove(*turn, token, steps);
    turn->useRoll(steps);
    startMove(*turn, token, steps, choice.asValueMap());
}

void TurnController::reportMove(const Turn& turn, int token, int steps)
{
    sendToServer(GAME_URI::TOKEN_MOVE,
                 {{"TK", token + 1},
                  {"NM", steps},
                  {"PI", turn.mover.getIndex()},
                  {"SP", turn.mover.getPiece(token)->getGlobalBoxIndex()}});
}

void TurnController::startMove(const Turn& turn, int token, int steps, DynamicValueMap details)
{
    details.merge(turn.seats());
    details["TK"] = token;
    details["PT"] = turn.mover.getPath(token, steps);
    details["DL"] = steps;
    game().setState(GameState::MOVING);
    publish(Events::EVENT_MOVE_TOKEN, std::move(details));
}

void TurnController::tokenMoved(const DynamicValue& arrival)
{
    const std::optional<Turn> turn = turnOfMove(arrival.asValueMap());
    if (!turn) {
        return;
    }
    const int token = arrival["TK"].asInt();
    const int fromSquare = turn->mover.getPiece(token)->getGlobalBoxIndex();
    turn->mover.updatePiece(token, arrival["FP"].asInt());
    completeMove(*turn, token, fromSquare);
}

Piece* TurnController::victimOf(const Turn& turn, int token)
{
    if (turn.mover.getState() != PlayerState::CAPTURED) {
        return nullptr;
    }
    return GameController::sharedController()->getBoardHelper()->getKilledPiece(turn.mover.getPiece(token));
}

DynamicValueMap TurnController::describeCapture(const Turn& turn, const Piece& victim, int fromSquare)
{
    return {
        {"SIN", turn.acting.getIndex()}, {"IN", victim.getIndex()}, {"TK", victim.getPieceIndex()}, {"PP", fromSquare}};
}

void TurnController::sendHome(Piece* token)
{
    GameController::sharedController()->getBoardHelper()->updatePiece(token, kHomeSquare);
}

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
        publish(Events::EVENT_UPDATE_DICE_SHARE, DynamicValueMap{{"IN", finished.getIndex()}});
    }
}

} // namespace tavrun
