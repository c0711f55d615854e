// The seats of a match, and what is kept about their players.

#include "Models/Match/Game.h"

#include "Core/Globals.h"
#include "Models/Match/Messages/GameMessages.h"
#include "Models/Match/PlayerInfo.h"
#include "Models/Rules/BoardHelper.h"
#include "Models/Social/Chats.h"
#include "Models/Social/PlayerStat.h"
#include "Platform/DeviceInfoInterface.h"

#include <algorithm>

namespace tavrun {

// A new match has no `boardHelper` yet, and `addPlayer` refuses every seat until there is one.
Game::Game(GameConfig matchConfig) : config(std::move(matchConfig)), chats(engine::makeRef<Chats>()) {}

// Defined here because the header only forward-declares `PlayerInfo` and `PlayerStat`, and a
// `unique_ptr` needs the complete type to destroy its object.
Game::~Game() = default;

// It does not check the range, so callers must have passed the index through `isSeatIndex` or
// taken it from a seated player.
std::unique_ptr<PlayerInfo>& Game::seatAt(int seatIndex)
{
    return seats[static_cast<std::size_t>(seatIndex)];
}

PlayerInfo* Game::addPlayer(int seatIndex, const DynamicValueMap& seat)
{
    if (!isSeatIndex(seatIndex) || boardHelper == nullptr) {
        return nullptr;
    }
    // An empty seat is fine here: `removePlayer` then just answers false.
    removePlayer(seatIndex);
    // Nobody sits in two seats.
    removePlayer(readOr(seat, PlayerInfo::kUserId, std::string()));

    PlayerInfo& player = *(seatAt(seatIndex) = std::make_unique<PlayerInfo>());
    player.setBoardHelper(boardHelper);
    player.init(seatIndex, seat);
    // This must come before `applyRoomRules`, which may lower the goal to a single token.
    player.setMaxGoal(kTokenCount);
    // Seat data that brings its own tokens keeps their positions; only a seat without them may get
    // a token placed on its start square.
    applyRoomRules(player, !seat.contains(PlayerInfo::kTokens));

    startIfFull();
    DeviceInfoInterface::getInstance()->sendCrashlyticsLog("Add Player: " + std::to_string(seatIndex) + " "
                                                           + player.getUserId());
    return &player;
}

void Game::applyRoomRules(PlayerInfo& player, bool placesToken)
{
    if (!isGameType(GameType::LUDO)) {
        // Only Ludo pairs tokens. A pair in another game's room data would hide a token for good.
        for (Piece* token : player.getPieces()) {
            token->unPair();
        }
        return;
    }
    const bool isSprint = config.roomType == RoomType::FAST_FAST_FASTER;
    if (isSprint) {
        player.setMaxGoal(1);
    }
    // In these two Ludo rooms token 0 begins on the track instead of in the yard. The start square
    // depends on the seat, so the player's index must be set by now.
    if (placesToken && (isSprint || config.roomType == RoomType::MASTERS_PARADISE)) {
        player.updatePiece(0, boardHelper->getStartPos(player.getIndex()));
    }
}

bool Game::removePlayer(std::string_view userId)
{
    const PlayerInfo* const player = getPlayer(userId);
    return player != nullptr && removePlayer(player->getIndex());
}

bool Game::removePlayer(int seatIndex)
{
    PlayerInfo* const player = getPlayer(seatIndex);
    if (player == nullptr) {
        return false;
    }
    // The board must let go of the tokens before they are destroyed.
    player->leave();
    // This destroys the player, so any pointer obtained earlier from `getPlayer`, `getMover` or
    // `addPlayer` for this seat is dead afterwards.
    seatAt(seatIndex).reset();
    return true;
}

int Game::updateIndex(std::string_view userId, int newIndex)
{
    const PlayerInfo* const player = getPlayer(userId);
    if (player == nullptr || !isSeatIndex(newIndex) || newIndex == player->getIndex()) {
        return kNoSeat;
    }
    // The server rearranges a table one player at a time, so the new seat may not have been vacated yet.
    const int oldIndex = player->getIndex();
    // Only the owning pointers change places, so both players live on, but each still reports its
    // former index until the loop below corrects it.
    std::swap(seatAt(oldIndex), seatAt(newIndex));
    if (selfIndex == oldIndex) {
        selfIndex = newIndex;
    } else if (selfIndex == newIndex && isPlaying(oldIndex)) {
        // Someone took this device's seat and its player went the other way. With `selfIndex` 0
        // and a player moving from 2 to 0, the swap leaves our player on 2. If seat 0 was empty,
        // nobody is on 2 now and `selfIndex` stays 0.
        selfIndex = oldIndex;
    }
    for (const int seatIndex : {oldIndex, newIndex}) {
        if (PlayerInfo* const moved = getPlayer(seatIndex)) {
            moved->setIndex(seatIndex);
            // The tokens start over from the new seat, since a start square belongs to the seat
            // and not to the player.
            applyRoomRules(*moved, true);
        }
    }
    return oldIndex;
}

// Lowering the number to the count of those already seated is enough to start the match, without
// another player joining.
void Game::setNewPopulation(int players)
{
    config.players = players;
    startIfFull();
}

void Game::startIfFull()
{
    // A seat filled once the match is under way does not take it back to before its first turn, where the server
    // may still re-seat the players, tokens and all.
    if (state <= GameState::WAITING && getPlayerCount() == config.players) {
        state = GameState::STARTING;
    }
}

PlayerInfo* Game::getPlayer(int seatIndex) const
{
    return isSeatIndex(seatIndex) ? seats[static_cast<std::size_t>(seatIndex)].get() : nullptr;
}

PlayerInfo* Game::getPlayer(std::string_view userId) const
{
    const auto found =
        std::ranges::find_if(seats, [&](const auto& seat) { return seat && seat->getUserId() == userId; });
    // An empty id finds nobody, even if a seated player has an empty id too.
    return found != seats.end() && !userId.empty() ? found->get() : nullptr;
}

PlayerInfo* Game::getMover(int seatIndex) const
{
    PlayerInfo* const player = getPlayer(seatIndex);
    // In a team room, seat 1 that has finished gets the player of seat 3, or null if seat 3 is
    // empty.
    return player != nullptr && isTeamRoom() && player->isPlayingPartner() ? getPlayer(oppositeSeat(seatIndex))
                                                                           : player;
}

std::vector<PlayerInfo*> Game::seatedPlayers() const
{
    std::vector<PlayerInfo*> players;
    for (const auto& seat : seats) {
        if (seat) {
            players.push_back(seat.get());
        }
    }
    return players;
}

int Game::getPlayerCount() const
{
    // Counted from the seats at each call, so there is no separate counter to keep in step when
    // players come, go or swap.
    return static_cast<int>(seatedPlayers().size());
}

std::array<std::string, kSeatCount> Game::getPlayerIndexMap() const
{
    std::array<std::string, kSeatCount> userIds;
    std::ranges::transform(seats, userIds.begin(), [](const auto& seat) { return seat ? seat->getUserId() : ""; });
    return userIds;
}

bool Game::isPlaying(std::string_view snuid) const
{
    // This compares the SNUID, whereas `getPlayer` looks for the user id; the two are not
    // interchangeable.
    return std::ranges::any_of(seats, [&](const auto& seat) { return seat && seat->getSNUID() == snuid; });
}

int Game::getAvailableIndex() const
{
    if (config.players < 2) {
        return kNoSeat;
    }
    if (config.players == 2) {
        // Two players sit across from each other, on seats 0 and 2, so seats 1 and 3 are never
        // offered.
        return isPlaying(0) ? oppositeSeat(0) : 0;
    }
    int seatIndex = 0;
    // The lowest free seat wins: with 0 and 2 taken in a match of four, the answer is 1. When all
    // four are taken the loop ends at 4, which `addPlayer` rejects.
    while (seatIndex < config.players && isPlaying(seatIndex)) {
        ++seatIndex;
    }
    return seatIndex;
}

void Game::setPlayerStat(const DynamicValueMap& figures)
{
    const PlayerInfo* const player = getPlayer(readFields<msg::PlayerCard>(figures).userId.value_or(""));
    if (player == nullptr) {
        return;
    }
    auto card = std::make_unique<PlayerStat>();
    card->init(figures);
    // The seated player's details are set after `init`, so that they prevail over whatever the
    // figures say.
    card->setName(player->getName());
    card->setLevel(player->getLevel());
    card->setSNUID(player->getSNUID());
    card->setProfilePic(player->getProfilePic());
    card->setAvatarId(player->getAvatarId());
    // A newer card replaces and destroys the earlier one for that user. `removePlayer` leaves the
    // cards alone, so one can outlast its player's stay at the table.
    playerStats[player->getUserId()] = std::move(card);
}

PlayerStat* Game::getPlayerStat(std::string_view userId) const
{
    const auto card = playerStats.find(userId);
    return card != playerStats.end() ? card->second.get() : nullptr;
}

void Game::newChatMessage(int seatIndex, std::string_view message)
{
    // A line from an empty seat is dropped, as there is no name to show with it.
    if (const PlayerInfo* const sender = getPlayer(seatIndex)) {
        // The own seat may have moved since the last line; its lines offer no block button.
        chats->setSelfIndex(selfIndex);
        chats->newChatMessage(sender->getName(), message, Globals::secondNow(), seatIndex);
    }
}

const std::vector<engine::Ref<DynamicScrollData>>& Game::getListOfChats() const
{
    return *chats->getAllChats();
}

} // namespace tavrun
