/*
 * Applies the changes in who plays to the match first, and only then tells the views or opens a
 * popup, so that listeners find the seats already up to date. Leaving has two paths, one for a
 * plain leave and one for missed turns, and `Left` picks between them by whether a timed-out seat
 * was given.
 */
#include "Models/Match/Actions/SeatActions.h"

#include "Core/Language/LocalizedString.h"
#include "Core/Values/ValueReading.h"
#include "Models/Match/BoardEvents.h"
#include "Models/Match/Game.h"
#include "Models/Match/MatchOutcomes.h"
#include "Models/Match/PlayerInfo.h"

namespace tavrun {
namespace {

void removeForMissedTurns(Game& game, int seat)
{
    game.timeUp(seat);
    game.leave(seat);
    // Other seats are removed without a popup, since the match goes on for this device.
    if (seat == game.getSelfIndex()) {
        const Globals::Tokens misses{{"%COUNT%", std::to_string(game.getMaxTurnMisses())}};
        MatchOutcomes::current().dismissFromMatch("GAME_OVER", LocalizedString::withTokens("CONTINOUS_MISS", misses));
    }
}

void letLeave(Game& game, int seat)
{
    game.leave(seat);
    // At a private table somebody else can still be invited in the partner's place.
    if (game.getState() == GameState::WAITING && game.isTeamRoom() && seat == oppositeSeat(game.getSelfIndex())
        && game.getGameConfig()->gameMode != GameMode::PRIVATE_TABLE) {
        // Reached only before the match has started: once it is running, a partner's leaving
        // brings up no popup here.
        MatchOutcomes::current().dismissFromMatch("CANT_START", "PARTNER_LEFT");
    }
}

} // namespace

GameAction::Outcome UserJoin::applyTo(Game& game, bool /*moreToCome*/)
{
    // A map without a seat gives `kNoSeat`, and nothing is published unless `addPlayer` returns a
    // player.
    const int seat = readOr(seatMap, PlayerInfo::kSeat, kNoSeat);
    if (game.addPlayer(seat, seatMap) == nullptr) {
        return Outcome::CutShort;
    }
    publish(board::PlayerJoin{seat});
    return Outcome::Completed;
}

GameAction::Outcome Left::applyTo(Game& game, bool /*moreToCome*/)
{
    // A seat that is no longer playing is passed over, and the action still counts as completed.
    if (timedOutSeat == kNoSeat && game.isPlaying(seat)) {
        letLeave(game, seat);
    } else if (game.isPlaying(timedOutSeat)) {
        removeForMissedTurns(game, timedOutSeat);
    }
    return Outcome::Completed;
}

GameAction::Outcome ConvertHuman::applyTo(Game& game, bool /*moreToCome*/)
{
    PlayerInfo* const self = game.getPlayer(game.getSelfIndex());
    if (self == nullptr) {
        return Outcome::CutShort;
    }
    self->setPlayerType(PlayerType::SELF);
    self->setState(state);
    publish(board::ToggleAutoBtn{false});
    // The time left belongs to the running turn, so it is set only if that turn is the player's
    // own.
    if (game.getCurrentIndex() == game.getSelfIndex()) {
        game.setTimeLeft(timeLeft);
        publish(board::GameStartImplement{});
    }
    return Outcome::Completed;
}

} // namespace tavrun
