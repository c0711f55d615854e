// Who sits where: joining, the computers that fill a table, leaving, and a private table's start.

#include "Server/Models/Crew.h"
#include "Server/Models/Table.h"
#include "Server/Models/TableCommon.h"
#include "Server/Storage/PlayerStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>
#include <vector>

namespace tavrun::server {

using table::addCapped;
using table::now;

Table::Seat& Table::place(int index, std::int64_t playerId, std::string userId, msg::SeatCard card)
{
    auto& slot = seats[static_cast<std::size_t>(index)];
    slot = std::make_unique<Seat>();
    slot->playerId = playerId;
    slot->userId = std::move(userId);
    slot->card = std::move(card);
    slot->preRolls = rollAhead();
    slot->info = makeInfo(index);
    return *slot;
}

std::unique_ptr<PlayerInfo> Table::makeInfo(int index)
{
    auto info = std::make_unique<PlayerInfo>();
    info->setBoardHelper(rules.get());
    info->init(index, {});
    info->setMaxGoal(kTokenCount);
    // The game places these tokens itself for a seat that the room data shows without any.
    if (settings.gameType == GameType::LUDO) {
        const bool isSprint = settings.roomType == RoomType::FAST_FAST_FASTER;
        if (isSprint) {
            info->setMaxGoal(1);
        }
        if (isSprint || settings.roomType == RoomType::MASTERS_PARADISE) {
            info->updatePiece(0, rules->getStartPos(index));
        }
    }
    return info;
}

std::optional<int> Table::sit(const Guest& guest)
{
    const Rescheduling rescheduling{*this};
    if (!hasFreeSeat() || seatOfPlayer(guest.playerId) != nullptr) {
        return std::nullopt;
    }
    const std::vector<int> order = arrivalOrder();
    const auto free = std::ranges::find_if(order, [&](int index) { return seatAt(index) == nullptr; });
    if (free == order.end()) {
        return std::nullopt;
    }
    const Seat& seat = place(*free, guest.playerId, std::to_string(guest.playerId), guest.card);
    announce(seat, &seat);
    if (seatedCount() == settings.players) {
        tableFull();
    }
    return *free;
}

void Table::fillWithComputers()
{
    // Each computer player is a sailor of its own, whom nobody at the table resembles.
    std::vector<Sailor> aboard;
    for (const auto& seat : seats) {
        if (seat) {
            aboard.push_back({seat->card.name, seat->card.avatarId.value_or("")});
        }
    }
    for (const int index : seatOrder()) {
        if (seatAt(index) != nullptr || seatedCount() >= settings.players) {
            continue;
        }
        ++computersMade;
        // A computer player takes one draw of the table's generator, whoever it turns out to be, so that the dice
        // that follow are the same for a seed.
        std::mt19937 crew(random());
        const Sailor& sailor = aboard.emplace_back(drawSailor(crew, aboard));
        const Seat& seat = place(index, 0, fmt::format("cpu{}-{}", tableId, computersMade),
                                 {.name = sailor.name, .avatarId = sailor.avatar});
        announce(seat, nullptr);
    }
    tableFull();
}

void Table::announce(const Seat& seat, const Seat* except)
{
    DynamicValueMap newcomer = seatMap(seat);
    newcomer[PlayerInfo::kSeat] = seat.info->getIndex();
    sendToAll(msg::UserJoin{.seatMap = std::move(newcomer)}, except);
}

void Table::tableFull()
{
    currentPhase = Phase::Starting;
    startsAt = now() + timing.firstTurnDelay;
    // The game takes the stake once its countdown is over; the record does so now, and keeps it apart until the match
    // is over for the player, so that a match that never ends gives it back.
    for (const auto& seat : seats) {
        if (seat && !seat->isComputer()) {
            std::optional<PlayerRecord> record = players.find(seat->playerId);
            if (record && settings.stake != 0) {
                addCapped(record->coins, -settings.stake);
                static_cast<void>(players.atomically([&] {
                    players.save(*record);
                    players.holdStake(seat->playerId, tableId, settings.stake);
                }));
            }
            tellPlaying(*seat, true);
        }
    }
    // This server's clock is set for the game's quick moves.
    sendToAll(msg::GameStart{.slowMode = false});
}

void Table::tellPlaying(const Seat& seat, bool isPlaying) const
{
    if (onPlaying && seat.card.socialId && !seat.card.socialId->empty()) {
        onPlaying(*seat.card.socialId, isPlaying);
    }
}

void Table::vacate(int index)
{
    Seat* seat = seatAt(index);
    if (seat == nullptr) {
        return;
    }
    seat->info->leave();
    seats[static_cast<std::size_t>(index)].reset();
    sendToAll(msg::Left{.seat = index});
}

void Table::leave(std::int64_t playerId)
{
    const Rescheduling rescheduling{*this};
    Seat* seat = seatOfPlayer(playerId);
    if (seat == nullptr) {
        return;
    }
    const int index = seat->info->getIndex();
    if (currentPhase == Phase::Waiting) {
        vacate(index);
        return;
    }
    seat->line = nullptr;
    seat->gone = true;
    if (currentPhase == Phase::Over) {
        return;
    }
    // The game counts a match that it leaves as played, and lost.
    book(*seat, 0);
    tellPlaying(*seat, false);
    if (!seat->info->isGameOver()) {
        seat->info->leave();
        seat->info->setRank(rules->getLastRank(true));
    }
    sendToAll(msg::Left{.seat = index});
    if (isTeamRoom()) {
        // A team without one of its players has lost.
        if (Seat* partner = seatAt(oppositeSeat(index)); partner != nullptr && partner->info->getRank() == 0) {
            partner->info->setRank(rules->getLastRank(true));
        }
        finish();
    } else if (currentPhase == Phase::Playing && index == current) {
        endTurn(kNoSeat);
    } else if (isMatchOver()) {
        finish();
    }
}

bool Table::forceStart(std::int64_t playerId)
{
    const Rescheduling rescheduling{*this};
    const Seat* host = seatOfPlayer(playerId);
    const int present = seatedCount();
    // Only the host, who opened the table and sits in its first seat, starts it.
    if (host == nullptr || host->info->getIndex() != seatOrder().front() || currentPhase != Phase::Waiting
        || present < 2) {
        return false;
    }
    settings.players = present;
    rules->setLastRank(present);
    // Only into empty seats: whoever already sits where the smaller table has a seat stays.
    std::vector<int> wanted = seatOrder();
    std::vector<int> movers;
    for (int index = 0; index < kSeatCount; ++index) {
        if (seatAt(index) != nullptr && std::ranges::find(wanted, index) == wanted.end()) {
            movers.push_back(index);
        }
    }
    DynamicValueMap moves;
    for (const int target : wanted) {
        if (seatAt(target) == nullptr && !movers.empty()) {
            const int from = movers.front();
            movers.erase(movers.begin());
            // The board keeps the tokens by seat, so they leave it and come back under the new one.
            seats[static_cast<std::size_t>(from)]->info->leave();
            seats[static_cast<std::size_t>(target)] = std::move(seats[static_cast<std::size_t>(from)]);
            Seat& moved = *seats[static_cast<std::size_t>(target)];
            moved.info = makeInfo(target);
            moves[moved.userId] = target;
        }
    }
    sendToAll(msg::ForceStarted{.players = present, .moves = std::move(moves)});
    tableFull();
    return true;
}

void Table::startPlay()
{
    currentPhase = Phase::Playing;
    const std::vector<int> order = seatOrder();
    const auto first = std::ranges::find_if(order, [&](int index) {
        const Seat* seat = seatAt(index);
        return seat != nullptr && !seat->info->isGameOver();
    });
    // Every game opens the first turn by itself, at the seat that the room data named; another needs naming.
    startTurn(*first, *first != order.front(), kNoSeat);
}

} // namespace tavrun::server
