// The end of a match: when it is over, the result, and what each person's record books.

#include "Core/Config/ConfigController.h"
#include "Server/Models/Table.h"
#include "Server/Models/TableCommon.h"
#include "Server/Storage/PlayerStore.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace tavrun::server {

namespace {

constexpr auto kGoodGame = "Good game!";

} // namespace

using table::addCapped;
using table::now;

// Two seats out end a team match. Otherwise all but one must be out: three of four, or one of two.
// Empty seats never count as out.
bool Table::isMatchOver() const
{
    const auto out = std::ranges::count_if(seats, [](const auto& seat) { return seat && seat->info->isGameOver(); });
    return isTeamRoom() ? out >= 2 : out + 1 >= settings.players;
}

void Table::finish()
{
    currentPhase = Phase::Over;
    awaiting = Awaiting::Nothing;
    finishedAt = now();
    // Rank 0 means that the seat has none yet. Those seats get theirs in seat order before any
    // result is written, because the outcomes below are keyed by rank and a seat left at 0 would
    // be filed under "0".
    for (const int index : seatOrder()) {
        if (Seat* seat = seatAt(index); seat != nullptr && seat->info->getRank() == 0) {
            seat->info->setRank(rules->getTopRank(true));
        }
    }
    const GameReward reward = ConfigController::getGameReward(settings);
    DynamicValueMap ranks;
    for (const auto& seat : seats) {
        if (!seat) {
            continue;
        }
        const int rank = seat->info->getRank();
        // First place takes the first prize. Second place earns something only with more than two
        // players: the first prize again in a team room, the second prize otherwise. `book`
        // credits by the same rule, so the two must change together.
        const std::int64_t coins = rank == 1                    ? reward.first
            : rank == 2 && settings.players > 2 && isTeamRoom() ? reward.first
            : rank == 2 && settings.players > 2                 ? reward.second
                                                                : 0;
        // With the player's whole experience, which the game compares with its own.
        ranks[std::to_string(rank)] =
            writeFields(msg::Outcome{.seat = seat->info->getIndex(), .coins = coins, .xp = book(*seat, rank)});
        if (!seat->isComputer() && !seat->gone) {
            tellPlaying(*seat, false);
        }
    }
    // Kept as well as sent, so that a player who reconnects after the end can still be given it.
    result = writeFields(msg::GameOver{.text = kGoodGame, .ranks = std::move(ranks)});
    sendToAll(msg::GameOver::kType, result);
}

std::optional<std::int64_t> Table::book(Seat& seat, int rank)
{
    if (seat.isComputer()) {
        return std::nullopt;
    }
    std::optional<PlayerRecord> record = players.find(seat.playerId);
    // The order matters: a seat is marked as booked only once its record has been found. A second
    // call credits nothing and just reports the experience as it stands.
    if (!record || std::exchange(seat.booked, true)) {
        return record ? std::optional(record->board.xp) : std::nullopt;
    }
    // As the game settles its own player's match.
    const GameReward reward = ConfigController::getGameReward(settings);
    BoardRecord& board = record->board;
    const bool isTeam = isTeamRoom();
    std::int64_t coins = 0;
    // A win extends the streak, and so does second place in a team room. Any other result sets it
    // back to 0.
    if (rank == 1) {
        coins = reward.first;
        board.winStreak += 1;
        (isTeam ? board.teamWins : settings.players == 2 ? board.twoPlayerWins : board.fourPlayerWins) += 1;
    } else if (rank == 2 && settings.players > 2) {
        coins = isTeam ? reward.first : reward.second;
        board.winStreak = isTeam ? board.winStreak + 1 : 0;
        board.teamWins += isTeam ? 1 : 0;
    } else {
        board.winStreak = 0;
    }
    addCapped(board.totalWon, coins);
    addCapped(record->coins, coins);
    board.gamesPlayed += 1;
    // The game adds a running booster's share to every amount that it credits.
    const std::int64_t wallNow =
        std::chrono::floor<std::chrono::seconds>(engine::clock().wallTime()).time_since_epoch().count();
    // A booster that ends in this very second no longer counts. With a multiplier of 2, 40 points
    // earned are booked as 80; the coins are not multiplied.
    const int multiplier = record->boostEndsAt > wallNow ? record->boostMultiplier : 1;
    addCapped(board.xp, std::int64_t{seat.xpEarned} * multiplier);
    // The credited record and the release of the stake belong together: if only the first were
    // kept, the stake would stay open beside a result already paid.
    static_cast<void>(players.atomically([&] {
        players.save(*record);
        players.releaseStake(seat.playerId, tableId);
    }));
    return board.xp;
}

} // namespace tavrun::server
