// What the people say on their turn, and what a move does to the board.

#include "Core/Config/ConfigController.h"
#include "Core/Names/Protocol.h"
#include "Engine/Core/Log.h"
#include "Models/Rules/Moves.h"
#include "Server/Models/Table.h"
#include "Server/Network/Message.h"
#include "Server/Storage/PlayerStore.h"

#include <algorithm>
#include <array>

namespace tavrun::server {

namespace {

// Judges what a seated player asks for and carries each accepted move through to its end. The
// handler lets only the seat on turn make requests, and each request then checks what the table
// awaits and refuses the rest. A move, chosen by a player or by the server, goes through play()
// and completeMove(), which lead to a further move, another roll or the end of the turn. These
// steps share current, awaiting, pendingBonus and streak, so a message that names the seat on turn
// goes out before the step that may change it.
constexpr int kUndosPerMatch = 5;
/// In gems, by the undos used so far. The last price holds from there on.
constexpr std::array kUndoPrices{2, 6, 12, 20, 30, 50, 75, 100};

} // namespace

void Table::handle(std::int64_t playerId, const Message& message)
{
    const Rescheduling rescheduling{*this};
    Seat* seat = seatOfPlayer(playerId);
    if (seat == nullptr) {
        return;
    }
    const std::string& type = message.type;
    // Comes before the turn check, which turns away a seat on autoplay and so would never let its
    // player back in.
    if (type == GAME_URI::CONVERT_HUMAN) {
        takeBack(*seat);
        return;
    }
    // A game may finish its countdown before the server does: the first roll starts the first turn.
    if (currentPhase == Phase::Starting && type != GAME_URI::ROOM_JOIN_ACK) {
        // The message is then judged against the turn just started: a roll from the seat now on
        // turn counts, one from another is refused.
        startPlay();
    }
    constexpr std::array kRequests{GAME_URI::PRE_DICE_ROLL, GAME_URI::GET_DICE_ROLL, GAME_URI::UNDO_DICE_ROLL,
                                   GAME_URI::TOKEN_MOVE};
    if (std::ranges::find(kRequests, type) == kRequests.end()) {
        return;
    }
    // A game that believes the turn its own is put right.
    const bool isOnTurn = currentPhase == Phase::Playing && seat->info->getIndex() == current && !seat->autoplay;
    if (!isOnTurn) {
        refuse(*seat, type);
    } else if (type == GAME_URI::PRE_DICE_ROLL) {
        rollStands(*seat);
    } else if (type == GAME_URI::GET_DICE_ROLL) {
        askDice(*seat);
    } else if (type == GAME_URI::UNDO_DICE_ROLL) {
        undo(*seat);
    } else if (type == GAME_URI::TOKEN_MOVE) {
        move(*seat, message);
    }
}

// The player's game has rolled from the dice it was sent ahead, so the server takes the same ones
// from the front: with {4, 6, 1} and one die, it takes 4 and keeps {6, 1}.
void Table::rollStands(Seat& seat)
{
    if (awaiting != Awaiting::Roll) {
        refuse(seat, GAME_URI::PRE_DICE_ROLL);
        return;
    }
    const std::vector<int> dice = takeDice(seat);
    // Before rolled(), which may play a forced move and pass the turn on: rollOf() names the
    // current seat.
    sendToAll(rollOf(dice), &seat);
    rolled(dice);
}

void Table::askDice(Seat& seat)
{
    if (awaiting != Awaiting::Roll) {
        refuse(seat, GAME_URI::GET_DICE_ROLL);
        return;
    }
    seat.preRolls = rollAhead();
    send(seat,
         msg::DiceGiven{.seat = current, .preRolls = DynamicValueList(seat.preRolls.begin(), seat.preRolls.end())});
}

void Table::undo(Seat& seat)
{
    std::optional<PlayerRecord> record = players.find(seat.playerId);
    // The undos used so far are the index: the first undo costs 2 gems, the third 12. The cap
    // keeps the index inside the table even when the next check refuses.
    const int price = kUndoPrices[static_cast<std::size_t>(std::min<int>(seat.undos, kUndoPrices.size() - 1))];
    // All is checked before anything changes, so a refused undo costs neither gems nor dice.
    if (awaiting != Awaiting::Roll || seat.undos >= kUndosPerMatch || !record || record->gems < price) {
        refuse(seat, GAME_URI::UNDO_DICE_ROLL);
        return;
    }
    // The undone roll came from the front of the dice sent ahead; its replacement is new.
    takeDice(seat);
    record->gems -= price;
    static_cast<void>(players.atomically([&] { players.save(*record); }));
    seat.undos += 1;

    std::uniform_int_distribution<int> face(1, DiceNumber::SIX);
    std::vector<int> dice(static_cast<std::size_t>(diceCount()));
    std::ranges::generate(dice, [&] { return face(random); });
    const std::vector<int>& unplayed = seat.info->getRolls();
    const msg::DiceRoll roll = rollOf(dice);
    msg::DiceUndone answer;
    static_cast<msg::Dice&>(answer) = roll;
    answer.seat = current;
    answer.preRolls = DynamicValueList(seat.preRolls.begin(), seat.preRolls.end());
    answer.unplayed = DynamicValueList(unplayed.begin(), unplayed.end());
    // The streak as it stood before the new dice: the undone roll never reached rolled(), and the
    // new one is counted there below.
    answer.sixes = settings.gameType == GameType::LUDO ? streak : 0;
    answer.doubles = settings.gameType == GameType::PARCHEESI ? streak : 0;
    send(seat, answer);
    sendToAll(roll, &seat);
    rolled(dice);
}

void Table::move(Seat& seat, const Message& message)
{
    const Turn onTurn = turn();
    // Numbers beyond an int's range are none: cut down to one, they could name a token or a number of steps.
    const auto [seatNamed, number, steps, owner, from] = message.read<msg::TokenMove>();
    // The message counts tokens from 1.
    const int token = number && *number >= 1 && *number <= kTokenCount ? *number - 1 : kNoToken;
    // Empty unless a choice is awaited, so a move sent at any other time matches nothing and is
    // refused. With pendingBonus the offers are those that tryMove() found.
    const Moves movable =
        awaiting == Awaiting::Choice && !onTurn.mover.isGameOver() ? onTurn.mover.movablePieces(pendingBonus) : Moves{};
    // Named rather than a temporary, because options and the iterator offered point into it or
    // into movable until the end.
    const Moves::Options none;
    const Moves::Options& options = isTokenIndex(token) ? movable.of(token) : none;
    const auto offered = steps ? std::ranges::find(options, *steps, &Moves::Option::steps) : options.end();
    // The first test also guards getPiece(), as only a valid token index has options to match. The
    // starting square must agree too, which catches a game whose board differs from the server's.
    const bool isSound = offered != options.end() && owner == onTurn.mover.getIndex() && from
        && *from == onTurn.mover.getPiece(token)->getGlobalBoxIndex();
    if (!isSound) {
        refuse(seat, GAME_URI::TOKEN_MOVE);
        return;
    }
    sendToAll(msg::TokenMove{.seat = current, .token = token + 1, .steps = steps, .owner = owner, .fromSquare = from},
              &seat);
    if (settings.gameType == GameType::PARCHEESI && !onTurn.mover.isGameOver()) {
        onTurn.mover.setState(PlayerState::WAITING);
    }
    play(token, *steps, static_cast<int>(offered->kind));
}

void Table::takeBack(Seat& seat)
{
    if (!seat.autoplay || currentPhase != Phase::Playing) {
        return;
    }
    seat.autoplay = false;
    const bool isOnTurn = seat.info->getIndex() == current;
    if (isOnTurn) {
        restartClock();
    }
    send(seat, msg::HumanAgain{.timeLeft = timing.turnSeconds, .state = seat.info->getState()});
}

void Table::play(int token, int steps, int kind)
{
    const Turn onTurn = turn();
    const auto moveKind = static_cast<MoveKind>(kind);
    if (moveKind != MoveKind::BONUS) {
        // A number that no die shows, as both dice together, uses up all of them.
        const int used = moveKind == MoveKind::BOTH_DICE ? 0 : steps;
        // With 3 and 4 rolled, a move of 4 uses up the 4, while both together pass 0 instead of 7.
        onTurn.acting.useRoll(used);
        // The mover holds a copy of the rolls, given by rolled(), so both must spend them or a die
        // could be played twice.
        if (&onTurn.mover != &onTurn.acting) {
            onTurn.mover.useRoll(used);
        }
    }
    const Path path = rules->getPath(onTurn.mover.getPiece(token), steps, onTurn.mover.hasKilled());
    if (path.empty()) {
        engine::log::error("table {}: the rules offered a move without a way", tableId);
        endTurn(kNoSeat);
        return;
    }
    // Leaves in the mover's state what the move did, and completeMove() reads it from there, so
    // nothing may set the state in between.
    onTurn.mover.updatePiece(token, path.back());
    showFor(timing.rollShown + timing.stepShown * static_cast<double>(path.size()));
    completeMove(token);
}

void Table::completeMove(int token)
{
    const Turn onTurn = turn();
    const PlayerState outcome = onTurn.mover.getState();
    Piece* const piece = onTurn.mover.getPiece(token);
    Piece* const victim = outcome == PlayerState::CAPTURED ? rules->getKilledPiece(piece) : nullptr;
    // The acting seat's game credits a capture, or else a token's arrival, whoever's token it was.
    const bool arrived = outcome == PlayerState::REACHED_GOAL || outcome == PlayerState::FINISHED;
    if (victim != nullptr || arrived) {
        seatAt(current)->xpEarned += ConfigController::getXpReward(settings, victim != nullptr);
    }

    if (settings.gameType == GameType::PARCHEESI) {
        if (outcome == PlayerState::FINISHED) {
            finishSeat();
            endTurn(kNoSeat);
            return;
        }
        if (victim != nullptr) {
            rules->updatePiece(victim, kHomeSquare);
        }
        const int bonus = outcome == PlayerState::CAPTURED ? kCaptureBonus
            : outcome == PlayerState::REACHED_GOAL         ? kGoalBonus
                                                           : 0;
        // When a token can use the bonus, tryMove() has already played it or now awaits a choice,
        // and a second call would act twice. Only a bonus that no token can use goes on to the
        // dice left.
        if (bonus == 0 || !tryMove(bonus)) {
            tryMove(0);
        }
        return;
    }

    if (victim != nullptr) {
        rules->updatePiece(victim, kHomeSquare);
    } else if (outcome == PlayerState::FINISHED) {
        // Where one token is enough to finish, the other three leave the board.
        if (onTurn.mover.getMaxGoal() == 1) {
            for (Piece* other : onTurn.mover.getPieces()) {
                if (other->getPieceIndex() != token) {
                    rules->updatePiece(other, kHomeSquare);
                }
            }
        }
        finishSeat();
    }
    const bool rollsAgain = victim != nullptr || outcome == PlayerState::REACHED_GOAL;
    if (rollsAgain) {
        if (!onTurn.mover.isGameOver()) {
            onTurn.mover.setState(PlayerState::ON_TURN);
        }
        awaitRoll();
    }
    if (outcome == PlayerState::FINISHED) {
        endTurn(kNoSeat);
    } else if (!rollsAgain) {
        // Goes on with the rolls still unplayed; when no token can use them, tryMove() ends the
        // turn.
        tryMove(0);
    }
}

void Table::finishSeat()
{
    // The mover, not the seat on turn: the two differ when a player moves a partner's tokens.
    PlayerInfo& finished = turn().mover;
    Seat* partner = seatAt(oppositeSeat(finished.getIndex()));
    if (!isTeamRoom()) {
        finished.setRank(rules->getTopRank(true));
    } else if (partner != nullptr && partner->info->isPlayingPartner()) {
        // The partners are ranked in the order in which their tokens arrived, and both win.
        for (PlayerInfo* member : {partner->info.get(), &finished}) {
            member->setRank(rules->getTopRank(true));
            member->setState(PlayerState::FINISHED);
        }
    } else {
        // The first of a team to finish gets no rank yet. This state is what the branch above
        // looks for once the partner finishes too.
        finished.setState(PlayerState::PLAYING_PARTNER);
    }
}

} // namespace tavrun::server
