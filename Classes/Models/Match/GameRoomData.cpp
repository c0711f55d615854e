// Filling a match from the server's room data or from this device's, and saving it.

#include "Controllers/Match/GameController.h"
#include "Controllers/UserController.h"
#include "Core/Globals.h"
#include "Core/UserLocalStorage.h"
#include "Core/Values/JsonController.h"
#include "Core/Values/ValueReading.h"
#include "Models/Match/Game.h"
#include "Models/Match/Numbers.h"
#include "Models/Match/PlayerInfo.h"
#include "Models/Player/User.h"
#include "Models/Rules/BoardHelper.h"
#include "Models/Social/Chats.h"

namespace tavrun {
namespace {

constexpr int kLocalTurnSeconds = 20;

void readSeatIndex(int& field, const DynamicValueMap& data, std::string_view key)
{
    if (const int seatIndex = readOr(data, key, kNoSeat); isSeatIndex(seatIndex)) {
        field = seatIndex;
    }
}

/// Hands the entry under `key`, if there is one, to a setter.
template <typename Target, typename Value>
void readThrough(Target& target, void (Target::*setter)(Value), const DynamicValueMap& data, std::string_view key)
{
    if (Value value{}; readInto(value, data, key)) {
        (target.*setter)(value);
    }
}

} // namespace

bool Game::init(const DynamicValueMap& roomData)
{
    clientSeqId = 1;
    initialized = false;
    config.readRoomSettings(roomData["CF"].asValueMap());
    if (!obtainRules(roomData["BR"].asValueMap())) {
        return false;
    }
    boardHelper->clear();
    seats = {};

    readSeatIndex(selfIndex, roomData, "IN");
    readProgress(roomData);
    readInto(roomId, roomData, "RI");
    readInto(tagRoomId, roomData, "TRI");
    readInto(maxTime, roomData, "MT");
    readInto(maxTurnMisses, roomData, "MTM");
    slowMode = readOr(roomData, "SM", false);
    timeLeft = maxTime;

    addPlayers(roomData["PL"]);
    seatSignedInPlayer();
    readState(roomData);
    if (PlayerInfo* const self = getPlayer(selfIndex); self != nullptr && roomData.contains("PB")) {
        self->setPlayerType(PlayerType::SELF_AUTOPLAY);
    }

    const bool isTurnRunning = readCurrentIndex(roomData);
    if (isTurnRunning) {
        readTurnInfo(roomData["TI"].asValueMap());
    }
    if (PlayerInfo* const roller = getPlayer(isTurnRunning ? currentIndex : selfIndex)) {
        roller->updatePreRoll(roomData["RL"].asValueVector());
    }

    chats->setSelfIndex(selfIndex);
    UserLocalStorage::getInstance()->setLastRoomId(roomId);
    return true;
}

bool Game::initFake(const DynamicValueMap& startData)
{
    if (!obtainRules({})) {
        return false;
    }
    initialized = false;
    roomId = std::to_string(Globals::secondNow());
    readProgress(startData);
    addPlayers(startData["PL"]);
    readState(startData);
    maxTime = kLocalTurnSeconds;
    timeLeft = kLocalTurnSeconds;

    currentIndex = selfIndex;
    if (readCurrentIndex(startData)) {
        if (PlayerInfo* const mover = getMover(currentIndex)) {
            mover->turnStart();
        }
        readTurnInfo(startData["TI"].asValueMap());
    }
    return true;
}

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

void Game::readProgress(const DynamicValueMap& data)
{
    readSeatIndex(selfIndex, data, "SI");
    readThrough(*boardHelper, &BoardHelper::setTopRank, data, "TR");
    readThrough(*boardHelper, &BoardHelper::setLastRank, data, "LR");
    readInto(roundsPlayed, data, "RD");
}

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
    if (PlayerInfo* const listed = getPlayer(user->getPid())) {
        listed->setPlayerType(PlayerType::SELF);
    } else {
        addPlayer(selfIndex, user->getValueMapInfo());
    }
}

void Game::readState(const DynamicValueMap& data)
{
    state = GameState::WAITING;
    startIfFull();
    readInto(state, data, "RS");
}

bool Game::readCurrentIndex(const DynamicValueMap& data)
{
    const int seatIndex = readOr(data, "CI", kNoSeat);
    if (!isPlaying(seatIndex)) {
        return false;
    }
    currentIndex = seatIndex;
    return true;
}

void Game::readTurnInfo(const DynamicValueMap& turn)
{
    PlayerInfo& roller = *getPlayer(currentIndex);
    PlayerInfo* const mover = getMover(currentIndex);

    readInto(timeLeft, turn, "TL");
    if (DynamicValueList dice; readInto(dice, turn, "DR")) {
        roller.setRoll(dice);
        if (mover != nullptr) {
            mover->setRoll(dice);
        }
    }
    roller.setRollStart(turn["DRS"].asValueVector());
    readThrough(roller, &PlayerInfo::setCanRoll, turn, "DA");
    readThrough(roller, &PlayerInfo::setCanUndo, turn, "UN");
    readThrough(roller, &PlayerInfo::setConsecutiveSix, turn, "CS");
    readThrough(roller, &PlayerInfo::setConsecutiveDouble, turn, "CD");
    readThrough(roller, &PlayerInfo::setLastNum, turn, "LN");

    if (mover != nullptr) {
        mover->setPosTokenMap(turn["PTM"].asValueMap());
        if (turn["PS"].getType() == DynamicValue::Type::Int) {
            readThrough(*mover, &PlayerInfo::setState, turn, "PS");
        }
    }
}

void Game::save() const
{
    if (boardHelper == nullptr) {
        return;
    }
    DynamicValueMap seatMaps;
    for (const PlayerInfo* player : seatedPlayers()) {
        seatMaps[std::to_string(player->getIndex())] = player->serialize();
    }
    const DynamicValueMap saved{
        {"SI", selfIndex},
        {"RS", GameState::PLAYING},
        {"CF", config.toMap()},
        {"TR", boardHelper->getTopRank(false)},
        {"LR", boardHelper->getLastRank(false)},
        {"CI", currentIndex},
        {"RD", roundsPlayed},
        {"PL", std::move(seatMaps)},
    };
    UserLocalStorage::getInstance()->saveOfflineGame(JsonController::getJsonStringFromValueMap(saved));
}

} // namespace tavrun
