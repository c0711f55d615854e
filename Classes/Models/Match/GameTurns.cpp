// The course of a match: its turns, who drops out, and the result.

#include "Core/Config/ConfigController.h"
#include "Core/Values/Amounts.h"
#include "Models/Match/BoardEvents.h"
#include "Models/Match/Game.h"
#include "Models/Match/Messages/GameMessages.h"
#include "Models/Match/PlayerInfo.h"
#include "Models/Rules/BoardHelper.h"

#include <fmt/format.h>

#include <algorithm>

namespace tavrun {
namespace {

/// In a row, whatever the server says that it allows.
constexpr int kMissesToLeave = 2;
/// Another seat's move takes a while to reach us, so its clock should not run out first.
constexpr int kGraceSeconds = 2;
/// However long a server says that a turn lasts, the clock counts no more than a day: the views count milliseconds.
constexpr int kLongestTurnSeconds = 24 * 60 * 60;
constexpr int kTeamSize = 2;

DynamicValueMap resultOf(const PlayerInfo& player, std::int64_t coins)
{
    return writeFields(msg::Outcome{.seat = player.getIndex(), .coins = coins});
}

} // namespace

int Game::seatAfter(int seatIndex) const
{
    if (config.players == 2) {
        return oppositeSeat(seatIndex);
    }
    for (int step = 1; config.players > 2 && step < kSeatCount; ++step) {
        if (const int candidate = (seatIndex + step) % kSeatCount; isPlaying(candidate)) {
            return candidate;
        }
    }
    return seatIndex;
}

int Game::getNextIndex(int depth) const
{
    int candidate = seatAfter(currentIndex);
    for (; depth < kSeatCount && isPlaying(candidate) && getPlayer(candidate)->isGameOver(); ++depth) {
        candidate = seatAfter(candidate);
    }
    return candidate;
}

void Game::switchTurn(int nextIndex, int timedUpIndex)
{
    if (!isPlaying(nextIndex)) {
        return;
    }
    closeTurn(timedUpIndex == currentIndex);
    currentIndex = nextIndex;
    if (nextIndex == selfIndex) {
        roundsPlayed = cappedSum(roundsPlayed, 1);
    }
    timeLeft = maxTime;
    if (PlayerInfo* const next = getPlayer(nextIndex)) {
        next->turnStart();
    }
}

void Game::closeTurn(bool wasMissed)
{
    PlayerInfo* const player = getPlayer(currentIndex);
    if (player == nullptr) {
        return;
    }
    if (PlayerInfo* const mover = getMover(currentIndex); mover != nullptr && mover != player) {
        mover->turnOver(false);
    }
    if (wasMissed) {
        player->timeUp();
    } else {
        player->turnOver(true);
    }
    if (player->getTurnMissed() == kMissesToLeave) {
        leave(currentIndex);
    }
}

void Game::timeUp(int seatIndex)
{
    if (PlayerInfo* const player = getPlayer(seatIndex)) {
        player->timeUp();
    }
}

int Game::withGrace(int seconds) const
{
    // A turn that a server says is over already is up at once.
    return std::clamp(cappedSum(seconds, currentIndex == selfIndex ? 0 : kGraceSeconds), 0, kLongestTurnSeconds);
}

int Game::rollDice(int seatIndex, int value)
{
    if (PlayerInfo* const player = prepareRoll(seatIndex, 1)) {
        player->roll(value);
    }
    return value;
}

void Game::rollDice(int seatIndex, int first, int second)
{
    if (PlayerInfo* const player = prepareRoll(seatIndex, 2)) {
        player->roll(first, second);
    }
}

PlayerInfo* Game::prepareRoll(int seatIndex, int diceCount)
{
    PlayerInfo* const player = getPlayer(seatIndex);
    // When the server rolls for our seat, it uses up the dice that it had sent ahead.
    if (player != nullptr && seatIndex == selfIndex) {
        player->getPreRoll(diceCount);
    }
    return player;
}

void Game::leave(int seatIndex)
{
    if (state == GameState::WAITING) {
        if (removePlayer(seatIndex)) {
            publish(board::PlayerLeft{seatIndex});
        }
        return;
    }
    PlayerInfo* const player = getPlayer(seatIndex);
    if (player == nullptr || player->isGameOver()) {
        return;
    }
    // The board looks up where the tokens stand, so it hears of this before they go home.
    publish(board::PlayerLeft{seatIndex});
    player->leave();
    player->setRank(boardHelper->getLastRank(true));
}

bool Game::isGameOver() const
{
    const auto seatsOut = std::ranges::count_if(seatedPlayers(), &PlayerInfo::isGameOver);
    return isTeamRoom() ? seatsOut >= kTeamSize : seatsOut + 1 >= config.players;
}

DynamicValueMap Game::getEndResult() const
{
    const GameReward reward = ConfigController::getGameReward(config);
    const std::int64_t secondPrize = isTeamRoom() ? reward.first : reward.second;
    DynamicValueMap ranked;
    DynamicValueList others;
    for (const PlayerInfo* player : seatedPlayers()) {
        if (const int rank = player->getRank(); rank == 0) {
            others.emplace_back(resultOf(*player, 0));
        } else {
            ranked[std::to_string(rank)] = resultOf(*player, rank == 1 ? reward.first : rank == 2 ? secondPrize : 0);
        }
    }
    return writeFields(msg::GameOver{.ranks = std::move(ranked), .unranked = std::move(others)});
}

DynamicValueMap Game::getEndResultOffline()
{
    DynamicValueMap ranked;
    for (PlayerInfo* player : seatedPlayers()) {
        if (player->getRank() == 0) {
            player->setRank(boardHelper->getLastRank(true));
        }
        ranked[std::to_string(player->getRank())] = resultOf(*player, 0);
    }
    return ranked;
}

std::string Game::getTrackingData() const
{
    std::string label = fmt::format("{}_{}_{}_{}_{}_{}", roomId, config.players, static_cast<int>(config.roomType),
                                    static_cast<int>(config.gameType), static_cast<int>(config.gameMode),
                                    static_cast<int>(config.roomMode));
    if (const PlayerInfo* const self = getPlayer(selfIndex)) {
        label += "_" + std::to_string(self->getRoundsPlayed());
    }
    return label;
}

} // namespace tavrun
