/*
 * Answers the requests of a local match by filling message structs, turning them into fields and
 * handing them to the handlers of `GameController`. `addBot` does so at once; the others go
 * through the scheduler, under a timer name for each kind of request. A match can end while a
 * timer runs, so the callbacks ask for the current match again when they fire. After a removal the
 * turn can be passed on by `afterRemoval` or, later, by `passOverOnceGone`, and both end in
 * `switchTurn`.
 */
#include "Controllers/Bots/LocalBot.h"

#include "Controllers/Match/GameController.h"
#include "Core/Config/ConfigController.h"
#include "Core/Globals.h"
#include "Core/Values/ValueReading.h"
#include "Engine/Core/Scheduler.h"
#include "Models/Match/Actions/GameActionManager.h"
#include "Models/Match/Actions/GameEnd.h"
#include "Models/Match/Game.h"
#include "Models/Match/Messages/GameMessages.h"
#include "Models/Match/Messages/RoomData.h"
#include "Models/Match/PlayerInfo.h"

namespace tavrun {
namespace {

constexpr float kNextFrame = 0.0F;
constexpr float kTurnChangeSeconds = 0.2F;
constexpr float kThinkingSeconds = 0.5F;

constexpr long kLowestGuestId = 1000;
// The upper bound of `getRand` is left out, so ids run from 1000 to 49999.
constexpr long kGuestIdLimit = 50000;
constexpr long kHighestGuestLevel = 7;

GameController& controller()
{
    return *GameController::sharedController();
}

// False without a match too, so callers need no check of their own before they answer.
bool isSeated(int seat)
{
    const Game* const game = controller().getCurrentGame();
    return game != nullptr && game->isPlaying(seat);
}

/// Two players with one id would be taken for the same.
std::string drawUnusedId(const Game& game)
{
    std::string id;
    do {
        id = std::to_string(Globals::getRand(kLowestGuestId, kGuestIdLimit));
    } while (game.getPlayer(id) != nullptr);
    return id;
}

/// A face of the game's own, told by the id, so that it takes no draw of the generator that deals the dice; none that
/// another player at the table wears while others are left.
std::string faceFor(const Game& game, const std::string& id)
{
    std::vector<std::string> worn;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (const PlayerInfo* player = game.getPlayer(seat)) {
            worn.push_back(player->getAvatarId());
        }
    }
    // `std::stoul` throws on text that is not a number, so the id has to be one from
    // `drawUnusedId`.
    return ConfigController::sharedController()->getAvatarFor(std::stoul(id), worn);
}

} // namespace

LocalBot::~LocalBot()
{
    // The callbacks hold `this`, so none may fire after the bot is gone.
    engine::scheduler().cancelAll(this);
}

int LocalBot::addBot()
{
    const Game* const game = controller().getCurrentGame();
    // The table is full once the match has as many players as its configuration asks for.
    if (game == nullptr || game->getPlayerCount() >= game->getGameConfig()->players) {
        return kNoSeat;
    }
    const int seat = game->getAvailableIndex();
    // The seat offered is checked again: one out of range or already taken would put the guest in
    // another player's place.
    if (!isSeatIndex(seat) || game->isPlaying(seat)) {
        return kNoSeat;
    }
    const std::string id = drawUnusedId(*game);
    const auto level = static_cast<int>(Globals::getRand(1, kHighestGuestLevel + 1));
    const msg::SeatCard guest{.playerType = PlayerType::COMPUTER,
                              .name = "Guest" + id,
                              .level = level,
                              .avatarId = faceFor(*game, id),
                              .userId = id,
                              .seat = seat};
    controller().onUserJoin(writeFields(msg::UserJoin{.seatMap = writeFields(guest)}));
    return seat;
}

void LocalBot::rollDice(int seat)
{
    engine::scheduler().scheduleOnce(this, "rollDice", kNextFrame, [this, seat] {
        if (isSeated(seat)) {
            msg::DiceRoll roll;
            // Only the dice part of the message is assigned, so which die fields are filled is up
            // to the game's own `throwDice`; the seat is added after.
            static_cast<msg::Dice&>(roll) = throwDice();
            roll.seat = seat;
            controller().onDiceRoll(writeFields(roll));
        }
    });
}

void LocalBot::switchTurn(int timedOutSeat)
{
    engine::scheduler().scheduleOnce(this, "switchTurn", kTurnChangeSeconds, [timedOutSeat] {
        Game* const game = controller().getCurrentGame();
        if (game == nullptr) {
            return;
        }
        // Asked only when the delay is over, so a match that ended in the meantime is closed and
        // gets no further turn.
        if (game->isGameOver()) {
            GameEnd::declareLocally(*game);
        } else {
            controller().onNextTurn(
                writeFields(msg::NextTurn{.seat = game->getNextIndex(), .timedOutSeat = timedOutSeat}));
        }
    });
}

void LocalBot::removePlayer(int seat)
{
    engine::scheduler().scheduleOnce(this, "removePlayer", kNextFrame, [this, seat] {
        if (isSeated(seat)) {
            // The leaving is handed over first, since both steps after it count on its being in
            // the queue.
            controller().onPlayerLeft(writeFields(msg::Left{.seat = seat}));
            afterRemoval(*controller().getCurrentGame(), seat);
            passOverOnceGone(seat);
        }
    });
}

void LocalBot::passOverOnceGone(int seat)
{
    const Game* const match = controller().getCurrentGame();
    // The seat is part of the timer's name, as in "passOver2", so that two seats leaving together
    // are each watched. `match` is only compared, never followed, as it may be gone by then.
    engine::scheduler().scheduleOnce(this, "passOver" + std::to_string(seat), kNextFrame, [this, seat, match] {
        const Game* const game = controller().getCurrentGame();
        // Another match has begun or there is none: the watch ends.
        if (game == nullptr || game != match) {
            return;
        }
        const PlayerInfo* const player = game->getPlayer(seat);
        if ((player != nullptr && !player->isGameOver()) || !GameActionManager::getInstance()->isEmpty()) {
            // Looks again on a later frame, for as long as the player is still in the match or
            // actions are waiting.
            passOverOnceGone(seat);
        } else if (game->getState() != GameState::OVER && game->getCurrentIndex() == seat) {
            // Reached only if the turn still rests with the empty seat, where nobody would play
            // it.
            switchTurn(kNoSeat);
        }
    });
}

void LocalBot::afterRemoval(Game& game, int seat)
{
    if (seat == game.getCurrentIndex()) {
        switchTurn(kNoSeat);
    }
}

void LocalBot::selectToken(const board::SelectToken& choice)
{
    playHighest("selectToken", choice.seat, choice.token, choice.options);
}

void LocalBot::moveToken(int seat, const DynamicValue& movableTokens)
{
    if (const DynamicValueIntKeyMap& tokens = movableTokens.asIntKeyMap(); !tokens.empty()) {
        // The map is ordered by token, so its last entry is the highest: of tokens 0 and 2 it
        // takes 2.
        const auto& [token, options] = *tokens.rbegin();
        playHighest("moveToken", seat, token, options.asIntKeyMap());
    }
}

void LocalBot::playHighest(std::string_view timer, int seat, int token, const DynamicValueIntKeyMap& options)
{
    if (!isSeated(seat) || !isTokenIndex(token) || options.empty()) {
        return;
    }
    // The message counts tokens from 1, the code from 0. Token 2 with the options 3 and 5 is sent
    // as token 3 with 5 steps. The move is built now, so `options` need not last through the
    // delay.
    const DynamicValueMap move =
        writeFields(msg::TokenMove{.seat = seat, .token = token + 1, .steps = options.rbegin()->first});
    engine::scheduler().scheduleOnce(this, timer, kThinkingSeconds, [move] {
        // The match may have ended during the half second of thinking.
        if (controller().isPlaying()) {
            controller().onTokenMove(move);
        }
    });
}

} // namespace tavrun
