#pragma once

#include "Core/Singleton.h"
#include "Core/Values/DynamicValue.h"
#include "Core/Values/FieldTable.h"
#include "Engine/Core/Ref.h"
#include "Models/Match/MatchOutcomes.h"
#include "Models/Match/MatchTypes.h"
#include "Models/Match/Messages/GameMessages.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavrun {

class BoardHelper;
class Bot;
class Game;
class GameConfig;
class PlayerInfo;
class RoomController;

/// Owns the board-game match in progress and its rules, from the request to join until `endGame`. It is the only one
/// that speaks on the game route. What happens in a match, whether the server or this device says so, becomes a queued
/// action, and the match tick applies those one at a time. Times are in seconds. In the word game it stands idle.
class GameController final : public engine::RefCounted, public Singleton<GameController>, public MatchOutcomes {
public:
    GameController();
    /// Saves a pass-and-play match that is not over, and takes the action queue with it.
    ~GameController() override;

    /// A match has been joined, created or resumed, and has not ended.
    [[nodiscard]] bool isPlaying() const { return playing; }
    /// A request to join or create a room awaits its answer.
    [[nodiscard]] bool isJoining() const { return joining; }
    /// A request for the whole state of the match awaits its answer.
    [[nodiscard]] bool isReconnecting() const { return reconnecting; }
    /// Null between matches.
    [[nodiscard]] Game* getCurrentGame() const { return currentGame.get(); }
    [[nodiscard]] float getTimeLeft() const { return timeLeft; }
    void resetTimeLeft() { timeLeft = 0; }
    /// It outlasts the match, for the lobby to ask.
    [[nodiscard]] bool hasWon() const { return won; }
    void markWon() { won = true; }

    /// These are null without a match, and for a game that has no rules.
    [[nodiscard]] RoomController* getRoomController() const;
    [[nodiscard]] Bot* getBotController() const;
    /// The first call of a match builds the rules, and is the only one that reads `roomRules`; so is the first call
    /// after the match has come to name another room type, as a reconnection may.
    BoardHelper* getBoardHelper(const DynamicValueMap& roomRules = {});

    /// The three ways into a match. They do nothing while there is one.
    void joinGame(std::string_view roomId, const GameConfig& config);
    void startGame(const GameConfig& config);
    /// A saved match that cannot be played is erased.
    void startSavedGame(std::string_view text);

    /// Loads the room data and starts the tick. Unless `quiet`, the board is told to lay itself out again.
    void initGame(const DynamicValueMap& roomData, bool quiet);
    void moveToGameScene();
    void refresh(float seconds);

    /// Asks the server for the whole state of the match, unless that is under way.
    void reconnect();
    /// Takes the server's answer when there is no match, as after a cold start.
    void reconnectGame(int sequence, std::string_view type, const DynamicValueMap& payload);
    void initListeners();
    void removeListeners();
    void routerConnect(const DynamicValue& value);
    void routerDisconnect(const DynamicValue& attempt);
    void applicationWillEnterForeground();

    /// Lost while there is no connection; a numbered message has used up its number all the same.
    void sendPacket(std::string_view type, const DynamicValueMap& payload, bool numbered);
    /// A message of the router "ga" (Models/Match/Messages/GameMessages.h), numbered as it is declared.
    template <typename Message>
    void send(const Message& message)
    {
        send(Message::kType, message);
    }
    void send(const msg::Bare& message) { sendPacket(message.type, {}, message.numbered); }
    /// One of a declaration that serves several types.
    template <typename Message>
    void send(std::string_view type, const Message& message)
    {
        sendPacket(type, writeFields(message), Message::kNumbered);
    }
    /// `sequence` is 0 for a message without a number. A message that lacks a required field is ignored.
    void onMessage(int sequence, std::string_view type, const DynamicValueMap& payload);

    /// Each queues one action. The computer players and the tutorial call them in the server's place.
    void onUserJoin(const DynamicValueMap& payload);
    void onPlayerLeft(const DynamicValueMap& payload);
    void onDiceRoll(const DynamicValueMap& payload);
    void onNextTurn(const DynamicValueMap& payload);
    void onTokenMove(const DynamicValueMap& payload);
    void onGameOver(const DynamicValueMap& payload);

    void onJoinError(const DynamicValueMap& payload);
    [[nodiscard]] std::string getGameExitWarning() const;
    void showGameExitWarning() const;

    /// Saves a local match and ends it. With `showResult`, a player who is through with an online match sees the
    /// standings first, and the popup ends the match.
    void quitGame(bool showResult);
    /// Settles the match, if there is one, forgets it and opens the lobby.
    void endGame();
    /// Forgets the tutorial match, and leaves the next page to the caller.
    void endFTUEGame();
    void updateSelfStats();

    /// Both in the message popup and the result popup.
    void dismissFromMatch(std::string_view header, std::string_view message) override;
    void showResult(std::string_view message, DynamicValueIntKeyMap ranks, bool byTeams, bool isPassAndPlay) override;

private:
    static constexpr auto kJoinTimer = "JOIN";
    static constexpr auto kReconnectTimer = "RECONNECT";
    /// A request is sent again this often, this many times, and given up one interval after the last.
    static constexpr float kRetryInterval = 6;
    static constexpr int kMostRetries = 5;

    using Handler = void (GameController::*)(const DynamicValueMap&);

    [[nodiscard]] static bool hasRules(GameType type);
    /// The seat of this device; null while there is none.
    [[nodiscard]] PlayerInfo* ownSeat() const;
    static void leaveBreadcrumb(std::string_view text);
    /// Counts an event, its `detail` if it has one, and the match's label if there is a match.
    void count(std::string_view event, std::string_view detail = {}) const;
    /// The match's label and the seat on turn, for a breadcrumb.
    [[nodiscard]] std::string describeTurn() const;

    void beginMatch(const GameConfig& config);
    /// Sends it, and again every interval until the room comes; `marksRepeats` says so in the repeats.
    void requestRoom(std::string_view type, const msg::RoomRequest& request, bool marksRepeats,
                     std::string_view retryBreadcrumb);
    /// Whether that room is an online one, of a game that has rules, and of the same game as the match so far.
    [[nodiscard]] bool canPlayRoom(const DynamicValueMap& roomData) const;
    /// An answer to a join, "RJA" or "TRA", ends the wait for it; it is taken only while `waiting` says that the join
    /// is under way, and it is a refusal or else the room's code.
    struct JoinAnswer {
        bool isRefused = false;
        std::string roomId;
    };
    [[nodiscard]] std::optional<JoinAnswer> takeJoinAnswer(const DynamicValueMap& payload, bool& waiting);
    void giveUpJoining();

    void countDown(float seconds);
    void chargeStake();

    [[nodiscard]] bool followsConnection() const;
    void retryReconnection();
    void finishReconnection();
    void cancelUndoWindow() const;
    void resumeMatch(const DynamicValueMap& roomData);
    void rebuildMatch(const GameConfig& config, const DynamicValueMap& roomData);

    /// Whether a message of that type can be meant for this match as it stands.
    bool isExpected(std::string_view type);
    /// Whether no message has been lost before this one. If one has, the match is fetched again.
    bool isInSequence(int sequence, std::string_view type);
    [[nodiscard]] static Handler handlerOf(std::string_view type);
    void onRoomJoinAck(const DynamicValueMap& payload);
    void onTagRoomJoinAck(const DynamicValueMap& payload);
    void onReconnectAck(const DynamicValueMap& payload);
    void onTagReconnectAck(const DynamicValueMap& payload);
    void onForceStart(const DynamicValueMap& payload);
    void onGameStart(const DynamicValueMap& payload);
    void onTaunt(const DynamicValueMap& payload);
    void onChatLine(const DynamicValueMap& payload);
    void onPlayerInfo(const DynamicValueMap& payload);
    void onConvertBot(const DynamicValueMap& payload);
    void onConvertHuman(const DynamicValueMap& payload);
    void onUndoDiceRoll(const DynamicValueMap& payload);
    void onGetDiceRoll(const DynamicValueMap& payload);

    void showStandings();
    /// The banner and message box of the match, which an end or a removal makes stale.
    static void closeMatchNotices();
    void settleOnlineMatch();
    /// The two halves of every end; in between, the match can still be read.
    void stopMatch();
    void forgetMatch();

    bool joining = false;
    /// The request was for a team's room, which is acknowledged before the match's own.
    bool tagJoining = false;
    bool reconnecting = false;
    bool playing = false;
    /// Declared before the match, which plays by these rules until it is destroyed.
    std::unique_ptr<BoardHelper> boardHelper;
    /// The room type that `boardHelper` was built for.
    RoomType rulesRoomType = RoomType::NONE;
    std::unique_ptr<Game> currentGame;
    float countdownElapsed = 0;
    float timeLeft = 0;
    int joinRetries = 0;
    int reconnectRetries = 0;
    bool won = false;
    /// Play has begun for this device's seat, so the match counts in the player's statistics.
    bool started = false;
    /// The match is over for this device, so it is not worth a reconnection.
    bool ended = false;
    bool stakeCharged = false;
};

} // namespace tavrun
