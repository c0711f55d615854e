// Filling a match from the server's room data or from this device's, and saving it.

#include "Controllers/Match/GameController.h"
#include "Controllers/UserController.h"
#include "Core/Globals.h"
#include "Core/UserLocalStorage.h"
#include "Core/Values/JsonController.h"
#include "Core/Values/ValueReading.h"
#include "Models/Match/Game.h"
#include "Models/Match/Messages/RoomData.h"
#include "Models/Match/Numbers.h"
#include "Models/Match/PlayerInfo.h"
#include "Models/Player/User.h"
#include "Models/Rules/BoardHelper.h"
#include "Models/Social/Chats.h"

namespace tavrun {
namespace {

constexpr int kLocalTurnSeconds = 20;

// A missing or out-of-range seat leaves the field as it was.
void readSeatIndex(int& field, std::optional<int> seatIndex)
{
    if (seatIndex && isSeatIndex(*seatIndex)) {
        field = *seatIndex;
    }
}

/// Hands the value, if there is one, to a setter.
template <typename Target, typename Value, typename Given>
void readThrough(Target& target, void (Target::*setter)(Value), const std::optional<Given>& given)
{
    // An absent value leaves the target's own in place, so no default is invented here.
    if (given) {
        (target.*setter)(*given);
    }
}

} // namespace

// The order matters: the settings give the player count that obtainRules uses as the last rank,
// obtainRules sets the helper that readProgress writes to, and the seats must be filled before the
// state and the turn are read.
bool Game::init(const DynamicValueMap& roomData)
{
    const auto room = readFields<msg::RoomData>(roomData);
    clientSeqId = 1;
    initialized = false;
    config.readRoomSettings(room.settings.value_or(DynamicValueMap{}));
    // On failure the settings are already replaced, while the seats are still the former ones.
    if (!obtainRules(room.rules.value_or(DynamicValueMap{}))) {
        return false;
    }
    boardHelper->clear();
    seats = {};

    // readProgress reads the other seat field afterwards, so that one wins when both are valid.
    readSeatIndex(selfIndex, room.olderSeat);
    readProgress(room);
    roomId = room.roomId.value_or(roomId);
    tagRoomId = room.teamRoomId.value_or(tagRoomId);
    maxTime = room.turnSeconds.value_or(maxTime);
    maxTurnMisses = room.missesAllowed.value_or(maxTurnMisses);
    // Unlike its neighbours, this falls back to false and not to its former value.
    slowMode = room.slowMode.value_or(false);
    // A full turn, unless readTurnInfo finds the time left of a running one.
    timeLeft = maxTime;

    addPlayers(room.seats);
    seatSignedInPlayer();
    readState(room);
    // After seatSignedInPlayer, which would otherwise set the type back to SELF.
    if (PlayerInfo* const self = getPlayer(selfIndex); self != nullptr && room.playedByServer) {
        self->setPlayerType(PlayerType::SELF_AUTOPLAY);
    }

    const bool isTurnRunning = readCurrentIndex(room);
    if (isTurnRunning) {
        readTurnInfo(readFields<msg::TurnInfo>(room.turn.value_or(DynamicValueMap{})));
    }
    // With no turn running, the dice rolled ahead go to this device's own seat.
    if (PlayerInfo* const roller = getPlayer(isTurnRunning ? currentIndex : selfIndex)) {
        roller->updatePreRoll(room.preRolls.value_or(DynamicValueList{}));
    }

    chats->setSelfIndex(selfIndex);
    UserLocalStorage::getInstance()->setLastRoomId(roomId);
    return true;
}

// Starts or resumes a local match. The settings are not read from the data, so config must be
// filled beforehand; the player count in it becomes the last rank.
bool Game::initFake(const DynamicValueMap& startData)
{
    if (!obtainRules({})) {
        return false;
    }
    const auto start = readFields<msg::RoomData>(startData);
    initialized = false;
    // The clock's current second serves as the room id.
    roomId = std::to_string(Globals::secondNow());
    readProgress(start);
    addPlayers(start.seats);
    readState(start);
    maxTime = kLocalTurnSeconds;
    timeLeft = kLocalTurnSeconds;

    // This device's seat is on turn unless the data names another that is playing; only a named
    // seat gets turnStart and the turn's details.
    currentIndex = selfIndex;
    if (readCurrentIndex(start)) {
        // turnStart comes first, so that the roll, time and state in the data are applied on top
        // of it.
        if (PlayerInfo* const mover = getMover(currentIndex)) {
            mover->turnStart();
        }
        readTurnInfo(readFields<msg::TurnInfo>(start.turn.value_or(DynamicValueMap{})));
    }
    return true;
}

// Without rules the former helper stays in place. With four players the ranks start at 1 and 4,
// which readProgress may then overwrite, so it has to run later.
bool Game::obtainRules(const DynamicValueMap& rulesData)
{
    BoardHelper* const rules = GameController::sharedController()->getBoardHelper(rulesData);
    if (rules == nullptr) {
        return false;
    }
    boardHelper = rules;
    boardHelper->setLastRank(config.players);
    boardHelper->setTopRank(1);
    return true;
}

void Game::readProgress(const msg::RoomData& data)
{
    readSeatIndex(selfIndex, data.seat);
    readThrough(*boardHelper, &BoardHelper::setTopRank, data.topRank);
    readThrough(*boardHelper, &BoardHelper::setLastRank, data.lastRank);
    roundsPlayed = data.roundsPlayed.value_or(roundsPlayed);
}

// A saved match has "2" as the key of seat 2, which the second loop turns back into a number.
void Game::addPlayers(const DynamicValue& seatMaps)
{
    // Start data keys its seats by number, and whatever has been JSON by text.
    for (const auto& [seatIndex, seat] : seatMaps.asIntKeyMap()) {
        addPlayer(seatIndex, seat.asValueMap());
    }
    for (const auto& [key, seat] : seatMaps.asValueMap()) {
        addPlayer(numberOfKey(key), seat.asValueMap());
    }
}

void Game::seatSignedInPlayer()
{
    const User* const user = UserController::sharedController()->getCurrentUser();
    if (user == nullptr) {
        return;
    }
    // A player whom the room data already lists is only marked, not seated a second time.
    if (PlayerInfo* const listed = getPlayer(user->getPid())) {
        listed->setPlayerType(PlayerType::SELF);
    } else {
        addPlayer(selfIndex, user->getValueMapInfo());
    }
}

// A state in the data has the last word; without one, whatever startIfFull leaves stands.
void Game::readState(const msg::RoomData& data)
{
    state = GameState::WAITING;
    startIfFull();
    state = data.state.value_or(state);
}

// Returns whether the data names a playing seat; if not, currentIndex is untouched. Callers read
// the turn only after true, because readTurnInfo dereferences the player at currentIndex.
bool Game::readCurrentIndex(const msg::RoomData& data)
{
    const int seatIndex = data.currentSeat.value_or(kNoSeat);
    if (!isPlaying(seatIndex)) {
        return false;
    }
    currentIndex = seatIndex;
    return true;
}

void Game::readTurnInfo(const msg::TurnInfo& turn)
{
    PlayerInfo& roller = *getPlayer(currentIndex);
    // The mover can be another player than the roller, as when a finished seat moves its partner's
    // tokens, so both receive the dice.
    PlayerInfo* const mover = getMover(currentIndex);

    timeLeft = turn.timeLeft.value_or(timeLeft);
    if (turn.dice) {
        roller.setRoll(*turn.dice);
        if (mover != nullptr) {
            mover->setRoll(*turn.dice);
        }
    }
    // An absent list empties the roll start, while the optional values below keep what the roller
    // had.
    roller.setRollStart(turn.rollStart.value_or(DynamicValueList{}));
    readThrough(roller, &PlayerInfo::setCanRoll, turn.mayRoll);
    readThrough(roller, &PlayerInfo::setCanUndo, turn.mayUndo);
    readThrough(roller, &PlayerInfo::setConsecutiveSix, turn.sixes);
    readThrough(roller, &PlayerInfo::setConsecutiveDouble, turn.doubles);
    readThrough(roller, &PlayerInfo::setLastNum, turn.lastDie);

    if (mover != nullptr) {
        mover->setPosTokenMap(turn.tokensBySquare.value_or(DynamicValueMap{}));
        // Without an integer here the mover keeps its state; the number itself is cast unchecked
        // and may have no name.
        if (turn.state.getType() == DynamicValue::Type::Int) {
            mover->setState(static_cast<PlayerState>(turn.state.asInt()));
        }
    }
}

// Stores what initFake reads back. No turn details are written, so a resumed turn starts with the
// full local time and without its dice.
void Game::save() const
{
    if (boardHelper == nullptr) {
        return;
    }
    DynamicValueMap seatMaps;
    for (const PlayerInfo* player : seatedPlayers()) {
        seatMaps[std::to_string(player->getIndex())] = player->serialize();
    }
    // The state is stored as PLAYING whatever it is now, so readState resumes the match as
    // running.
    const msg::RoomData saved{
        .settings = config.toMap(),
        .seat = selfIndex,
        .topRank = boardHelper->getTopRank(false),
        .lastRank = boardHelper->getLastRank(false),
        .roundsPlayed = roundsPlayed,
        .seats = std::move(seatMaps),
        .state = GameState::PLAYING,
        .currentSeat = currentIndex,
    };
    UserLocalStorage::getInstance()->saveOfflineGame(JsonController::getJsonStringFromValueMap(writeFields(saved)));
}

} // namespace tavrun
