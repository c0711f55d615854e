/*
 * Carries a turn through the match: it passes to a seat, the seat rolls, and a token moves by what
 * was rolled. Each action first checks that its message fits the match as it stands, then changes
 * the match, and publishes its board event last. The roll actions share the helpers above them and
 * accept only the seat on turn. Rolls dealt ahead are stored by `NextTurn` or an undo and drawn on
 * by `GetDiceRoll`, while the dice recorded by a roll are what `TokenMove` is checked against and
 * uses up.
 */
#include "Models/Match/Actions/TurnActions.h"

#include "Controllers/Match/GameController.h"
#include "Core/FPSController.h"
#include "Models/Match/Actions/GameEnd.h"
#include "Models/Match/BoardEvents.h"
#include "Models/Match/Game.h"
#include "Models/Match/PlayerInfo.h"
#include "Models/Rules/BoardHelper.h"

#include <numeric>

namespace tavrun {
namespace {

/// A device that was slowed down gets another try at the high frame rate after this many turns of its own.
constexpr int kRoundsBetweenRateResets = 15;

// A second die of 0 stands for a roll with one die: 5 and 0 is a roll of five. The first die has
// to be a face in either case.
bool isRoll(int firstDie, int secondDie)
{
    return isDieFace(firstDie) && (secondDie == 0 || isDieFace(secondDie));
}

void recordRoll(Game& game, int seat, int firstDie, int secondDie)
{
    if (secondDie == 0) {
        game.rollDice(seat, firstDie);
    } else {
        game.rollDice(seat, firstDie, secondDie);
    }
}

void showRoll(Game& game, int seat, int firstDie, int secondDie)
{
    game.setState(GameState::ROLLING);
    publish(board::DiceRoll{.seat = seat, .firstDie = firstDie, .secondDie = secondDie});
}

/// A roll is for the seat on turn; one that comes after the turn has moved on is of a turn that is over.
PlayerInfo* rollerIn(Game& game, int seat)
{
    return seat == game.getCurrentIndex() ? game.getPlayer(seat) : nullptr;
}

/// A die that the seat has rolled, all its dice at once (Parcheesi's move with both), or a Parcheesi bonus.
bool hasSteps(const PlayerInfo& player, int steps)
{
    const std::vector<int>& dice = player.getRolls();
    // With dice 3 and 5, 8 steps pass as well as 3 or 5. The size check also keeps an empty roll,
    // whose sum is 0, from allowing a move of 0 steps.
    const bool usesAllDice = dice.size() > 1 && steps == std::accumulate(dice.begin(), dice.end(), 0);
    return player.hasRoll(steps) || usesAllDice || steps == kCaptureBonus || steps == kGoalBonus;
}

bool isLegal(const TokenMove& move, const PlayerInfo& player, const PlayerInfo& owner)
{
    // Tokens count from 1 in a message and from 0 in the pieces. The caller must have checked the
    // range of `token` already.
    const Piece* const piece = owner.getPiece(move.token - 1);
    // A `fromSquare` of -1 skips the comparison of squares. Otherwise the piece must stand where
    // the message says, or the two boards have drifted apart. The dice are those of the seat on
    // turn, but the piece and the capture flag are the owner's.
    return hasSteps(player, move.steps) && (move.fromSquare == -1 || move.fromSquare == piece->getGlobalBoxIndex())
        && GameController::sharedController()->getBoardHelper()->canMove(piece, move.steps, owner.hasKilled());
}

} // namespace

GameAction::Outcome NextTurn::applyTo(Game& game, bool /*moreToCome*/)
{
    if (!game.isPlaying(seat)) {
        return Outcome::CutShort;
    }
    // The ending seat and its mover are read before `switchTurn`, which changes whose turn it is.
    // The event describes the turn that ends, not the one that begins.
    const int endingSeat = game.getCurrentIndex();
    const PlayerInfo* const mover = game.getMover(endingSeat);
    const board::SwitchTurn change{
        .seat = endingSeat, .owner = mover != nullptr ? mover->getIndex() : endingSeat, .timedOutSeat = timedOutSeat};
    game.switchTurn(seat, timedOutSeat);

    const GameMode mode = game.getGameConfig()->gameMode;
    // In these two modes the device itself must notice the end. The turn has been switched by now,
    // but the views are not told, as the end of the match follows instead.
    if ((mode == GameMode::COMPUTER || mode == GameMode::LOCAL) && game.isGameOver()) {
        GameEnd::declareLocally(game);
        return Outcome::CutShort;
    }
    if (PlayerInfo* const next = game.getPlayer(seat); next != nullptr && seat == game.getSelfIndex()) {
        // True at 0, 15, 30 rounds and so on, and looked at only when this device's own turn
        // begins.
        if (game.getRoundsPlayed() % kRoundsBetweenRateResets == 0) {
            FPSController::sharedController()->resetFPSLimit(true);
        }
        next->updatePreRoll(preRolls);
    }
    publish(change);
    return Outcome::Completed;
}

GameAction::Outcome DiceRoll::applyTo(Game& game, bool /*moreToCome*/)
{
    if (rollerIn(game, seat) == nullptr || !isRoll(firstDie, secondDie)) {
        // A late or malformed roll is dropped before it touches the dice or the state.
        return Outcome::CutShort;
    }
    recordRoll(game, seat, firstDie, secondDie);
    showRoll(game, seat, firstDie, secondDie);
    return Outcome::Completed;
}

GameAction::Outcome UndoDiceRoll::applyTo(Game& game, bool /*moreToCome*/)
{
    PlayerInfo* const player = rollerIn(game, seat);
    if (player == nullptr || !isRoll(firstDie, secondDie)) {
        return Outcome::CutShort;
    }
    // The dice and the streaks are put back to what the message gives before the new roll is
    // recorded, so that it counts from there. In the other order, restoring them would overwrite
    // what the new roll had just set.
    player->setRoll(rolls);
    player->setConsecutiveDouble(consecutiveDouble);
    player->setConsecutiveSix(consecutiveSix);
    recordRoll(game, seat, firstDie, secondDie);
    player->updatePreRoll(preRolls);
    showRoll(game, seat, firstDie, secondDie);
    return Outcome::Completed;
}

GameAction::Outcome GetDiceRoll::applyTo(Game& game, bool /*moreToCome*/)
{
    PlayerInfo* const player = rollerIn(game, seat);
    if (player == nullptr) {
        return Outcome::CutShort;
    }
    player->updatePreRoll(preRolls);
    // Parcheesi takes two dice and the other games one. If no roll is at hand, nothing is recorded
    // or shown.
    const std::vector<int> dice = player->getPreRoll(game.isGameType(GameType::PARCHEESI) ? 2 : 1);
    if (dice.empty()) {
        return Outcome::CutShort;
    }
    if (dice.size() == 1) {
        // The views get the value that `roll` returns, and 0 for the missing second die.
        showRoll(game, seat, player->roll(dice[0]), 0);
    } else {
        player->roll(dice[0], dice[1]);
        showRoll(game, seat, dice[0], dice[1]);
    }
    return Outcome::Completed;
}

GameAction::Outcome TokenMove::applyTo(Game& game, bool moreToCome)
{
    PlayerInfo* const player = game.getPlayer(seat);
    // The token may belong to another seat than the one on turn, so `owner` and `player` can
    // differ.
    PlayerInfo* const owner = game.getMover(seat);
    if (owner == nullptr || token < 1 || token > kTokenCount) {
        return Outcome::CutShort;
    }
    game.setFastMove(moreToCome);
    if (!isLegal(*this, *player, *owner)) {
        // In a real match, a move that does not fit this board means that the device is out of
        // step with the server, so it reconnects. In other matches the move is just dropped.
        if (game.isReal()) {
            GameController::sharedController()->reconnect();
        }
        return Outcome::CutShort;
    }

    // Bonus steps come from no die, so they leave the dice alone.
    if (steps != kCaptureBonus && steps != kGoalBonus) {
        player->useRoll(steps);
        // When the token is another seat's, the steps are used up on both seats.
        if (owner != player) {
            owner->useRoll(steps);
        }
    }
    game.setState(GameState::MOVING);
    // The path is worked out from where the piece stands now. Token 3 of the message goes out as
    // 2, the index that the pieces use.
    publish(board::MoveToken{.seat = seat,
                             .owner = ownerSeat,
                             .token = token - 1,
                             .path = owner->getPath(token - 1, steps),
                             .steps = steps});
    return Outcome::Completed;
}

} // namespace tavrun
