/*
 * Starts a real match from a small table and gives the tests short ways to its parts. An online
 * match begins as a local one, because its room data needs the serialized seats of a match that
 * already runs. The controller, the user and the action queue are shared instances, so the
 * accessors look up the current match on each call, and references from an earlier start should
 * not be kept.
 */
#include "Tests/MatchModel/MatchModelTest.h"

#include "Controllers/Match/GameController.h"
#include "Controllers/UserController.h"
#include "Core/Values/JsonController.h"
#include "Models/Match/Actions/GameActionManager.h"
#include "Network/Packets/UserPackets.h"
#include "Startup/PreLoader.h"

namespace tavrun {

MatchModelTest::MatchModelTest()
{
    PreLoader::getInstance()->init();
}

Game& MatchModelTest::start(const Table& table)
{
    GameConfig config;
    config.players = table.players;
    config.gameType = table.game;
    config.gameMode = GameMode::LOCAL;
    config.roomType = table.room;
    config.roomMode = table.roomMode;
    config.extra = table.data;

    DynamicValueIntKeyMap seatMaps;
    for (const int index : table.seats) {
        const std::string number = std::to_string(index);
        seatMaps[index] = DynamicValueMap{{"UI", "p" + number}, {"NM", "Player " + number}};
    }
    // A table that brings its own seats or own seat number in its data keeps them, since
    // try_emplace only fills gaps.
    config.extra.try_emplace("PL", seatMaps);
    config.extra.try_emplace("SI", 0);

    if (controller().isPlaying()) {
        controller().endFTUEGame();
    }
    controller().startGame(config);
    return game();
}

Game& MatchModelTest::startOnline(const Table& table, const DynamicValueMap& roomData)
{
    start(table);
    DynamicValueMap seatMaps;
    for (const int index : table.seats) {
        seatMaps[std::to_string(index)] = seat(index).serialize();
    }
    DynamicValueMap data = roomData;
    // The room data wins over the table's data, as insert skips keys that are there already; the
    // serialized seats come last, as a default.
    data.insert(table.data.begin(), table.data.end());
    data.try_emplace("PL", seatMaps);
    data["CF"].asValueMap().try_emplace("MO", GameMode::ONLINE);
    game().init(data);
    return game();
}

User& MatchModelTest::signIn(DynamicValueMap record)
{
    // Any id in the record is overwritten, so that the user matches the player in seat 0.
    record["id"] = "p0";
    UserController* users = UserController::sharedController();
    users->onUserGet(UserGetResponsePkt::createPacket(record));
    return *users->getCurrentUser();
}

GameController& MatchModelTest::controller()
{
    return *GameController::sharedController();
}

Game& MatchModelTest::game()
{
    return *controller().getCurrentGame();
}

BoardHelper& MatchModelTest::rules()
{
    return *controller().getBoardHelper();
}

PlayerInfo& MatchModelTest::seat(int index)
{
    if (!game().isPlaying(index)) {
        throw std::out_of_range("nobody sits in seat " + std::to_string(index));
    }
    return *game().getPlayer(index);
}

std::vector<int> MatchModelTest::squaresOf(int index)
{
    std::vector<int> squares;
    for (const Piece* token : seat(index).getPieces()) {
        squares.push_back(token->getGlobalBoxIndex());
    }
    return squares;
}

std::vector<int> MatchModelTest::ranks()
{
    // All four seats must be taken, as an empty one throws.
    return {seat(0).getRank(), seat(1).getRank(), seat(2).getRank(), seat(3).getRank()};
}

void MatchModelTest::applyQueuedActions()
{
    // Asking again after each action also applies those that an action queues itself.
    while (!GameActionManager::getInstance()->isEmpty()) {
        GameActionManager::getInstance()->unqueue();
    }
}

DynamicValueMap MatchModelTest::json(std::string_view text)
{
    DynamicValueMap map = JsonController::getValueMapFromJson(text);
    // An empty object fails here too, since only emptiness is tested.
    EXPECT_FALSE(map.empty()) << "not JSON: " << text;
    return map;
}

} // namespace tavrun
