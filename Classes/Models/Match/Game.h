#pragma once

#include "Core/Values/DynamicValue.h"
#include "Engine/Core/Ref.h"
#include "Models/Match/Board.h"
#include "Models/Match/GameConfig.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavrun {

namespace msg {
struct RoomData;
struct TurnInfo;
} // namespace msg

class BoardHelper;
class Chats;
class DynamicScrollData;
class PlayerInfo;
class PlayerStat;

/// One board-game match: its seats, whose turn it is, the turn's clock (in seconds) and the result. The match
/// controller owns it, and also the board rules that it plays by.
class Game {
public:
    explicit Game(GameConfig matchConfig);
    ~Game();

    /// Fills an online match from the server's room data, anew each time. Answers false, and seats nobody, if the game
    /// type has no rules.
    bool init(const DynamicValueMap& roomData);
    /// The same for a match on this device, from its start data or from what `save` wrote.
    bool initFake(const DynamicValueMap& startData);
    /// Replaces the saved match.
    void save() const;

    /// Replaces whoever sat there. Null for a seat that does not exist.
    PlayerInfo* addPlayer(int seatIndex, const DynamicValueMap& seat);
    bool removePlayer(std::string_view userId);
    bool removePlayer(int seatIndex);
    /// Moves a player to another seat, changing places with whoever sits there. Answers the seat left behind, or -1 if
    /// nothing changed.
    int updateIndex(std::string_view userId, int newIndex);
    void setNewPopulation(int players);

    /// Null for an empty seat, or one that does not exist.
    [[nodiscard]] PlayerInfo* getPlayer(int seatIndex) const;
    [[nodiscard]] PlayerInfo* getPlayer(std::string_view userId) const;
    /// Whose tokens that seat moves: its own or, once it has finished in a team room, its partner's. May be null.
    [[nodiscard]] PlayerInfo* getMover(int seatIndex) const;
    [[nodiscard]] int getPlayerCount() const;
    /// The user ids by seat, "" where nobody sits.
    [[nodiscard]] std::array<std::string, kSeatCount> getPlayerIndexMap() const;
    [[nodiscard]] bool isPlaying(int seatIndex) const { return getPlayer(seatIndex) != nullptr; }
    [[nodiscard]] bool isPlaying(std::string_view snuid) const;
    /// The seat for a newcomer. It means nothing once the table is full.
    [[nodiscard]] int getAvailableIndex() const;
    [[nodiscard]] int getSelfIndex() const { return selfIndex; }

    [[nodiscard]] int getCurrentIndex() const { return currentIndex; }
    /// The seat that plays after the current one. `depth` counts the seats that were skipped already.
    [[nodiscard]] int getNextIndex(int depth = 0) const;
    /// The current seat misses a turn if it is `timedUpIndex`, and leaves at its second miss in a row.
    void switchTurn(int nextIndex, int timedUpIndex);
    void timeUp(int seatIndex);
    /// The turns of other seats are shown two seconds longer.
    [[nodiscard]] int getTimeLeft() const { return withGrace(timeLeft); }
    [[nodiscard]] int getMaxTime() const { return withGrace(maxTime); }
    void setTimeLeft(int seconds) { timeLeft = seconds; }
    /// What the server says it allows; for messages only.
    [[nodiscard]] int getMaxTurnMisses() const { return maxTurnMisses; }
    /// How often the turn has come to this device's seat.
    [[nodiscard]] int getRoundsPlayed() const { return roundsPlayed; }
    int rollDice(int seatIndex, int value);
    void rollDice(int seatIndex, int first, int second);

    /// Frees the seat while the match waits for players; later the seat stays, on the lowest rank left.
    void leave(int seatIndex);
    [[nodiscard]] bool isGameOver() const;
    /// {"RK": rank → {"CO", "IN"}, "OT": the unranked seats}.
    [[nodiscard]] DynamicValueMap getEndResult() const;
    /// Rank → {"CO": 0, "IN"}. It gives the unranked seats the lowest ranks left.
    [[nodiscard]] DynamicValueMap getEndResultOffline();
    /// Names the match in logs and analytics.
    [[nodiscard]] std::string getTrackingData() const;

    void setPlayerStat(const DynamicValueMap& figures);
    [[nodiscard]] PlayerStat* getPlayerStat(std::string_view userId) const;
    void newChatMessage(int seatIndex, std::string_view message);
    [[nodiscard]] const std::vector<engine::Ref<DynamicScrollData>>& getListOfChats() const;

    [[nodiscard]] GameConfig* getGameConfig() { return &config; }
    [[nodiscard]] const GameConfig* getGameConfig() const { return &config; }
    [[nodiscard]] bool isGameType(GameType type) const { return config.gameType == type; }
    [[nodiscard]] bool isTeamRoom() const { return config.roomMode == RoomMode::TEAM; }
    /// It is played through the server.
    [[nodiscard]] bool isReal() const { return config.isOnline(); }

    [[nodiscard]] GameState getState() const { return state; }
    void setState(GameState newState) { state = newState; }
    [[nodiscard]] int getServerSeqId() const { return serverSeqId; }
    void setServerSeqId(int number) { serverSeqId = number; }
    [[nodiscard]] int getClientSeqId() const { return clientSeqId; }
    void setClientSeqId(int number) { clientSeqId = number; }
    /// The board knows of the match.
    [[nodiscard]] bool isInitialized() const { return initialized; }
    void markInitialized(bool isReady) { initialized = isReady; }
    /// Moves are being caught up on, without their animation.
    [[nodiscard]] bool isFastMove() const { return fastMove; }
    void setFastMove(bool fast) { fastMove = fast; }
    [[nodiscard]] bool isFastMode() const { return !slowMode; }
    void setSlowMode(bool slow) { slowMode = slow; }

    /// The server's; for a match on this device, the second in which it began.
    std::string roomId;
    /// Of the room in which a team gathers.
    std::string tagRoomId;

private:
    bool obtainRules(const DynamicValueMap& rulesData);
    void readProgress(const msg::RoomData& data);
    void addPlayers(const DynamicValue& seatMaps);
    void seatSignedInPlayer();
    void readState(const msg::RoomData& data);
    bool readCurrentIndex(const msg::RoomData& data);
    void readTurnInfo(const msg::TurnInfo& turn);

    [[nodiscard]] std::unique_ptr<PlayerInfo>& seatAt(int seatIndex);
    [[nodiscard]] std::vector<PlayerInfo*> seatedPlayers() const;
    void applyRoomRules(PlayerInfo& player, bool placesToken);
    void startIfFull();

    [[nodiscard]] int seatAfter(int seatIndex) const;
    [[nodiscard]] int withGrace(int seconds) const;
    void closeTurn(bool wasMissed);
    PlayerInfo* prepareRoll(int seatIndex, int diceCount);

    GameConfig config;
    BoardHelper* boardHelper = nullptr;
    std::array<std::unique_ptr<PlayerInfo>, kSeatCount> seats;
    std::map<std::string, std::unique_ptr<PlayerStat>, std::less<>> playerStats;
    engine::Ref<Chats> chats;

    GameState state = GameState::NEW;
    int selfIndex = 0;
    int currentIndex = 0;
    int timeLeft = 0;
    int maxTime = 0;
    int maxTurnMisses = 2;
    int roundsPlayed = 0;
    int clientSeqId = 0;
    int serverSeqId = 0;
    bool initialized = false;
    bool fastMove = false;
    bool slowMode = false;
};

} // namespace tavrun
