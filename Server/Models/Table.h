#pragma once

#include "Core/Values/DynamicValue.h"
#include "Engine/Core/Clock.h"
#include "Models/Match/GameConfig.h"
#include "Models/Match/Messages/GameMessages.h"
#include "Models/Match/Messages/RoomData.h"
#include "Models/Match/PlayerInfo.h"
#include "Models/Rules/BoardHelper.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tavrun::server {

class Line;
class PlayerStore;
struct Message;

/// How long a table waits for things. The defaults are the served game's; tests shorten the waits.
struct TableTiming {
    using Seconds = engine::Clock::Seconds;

    /// Before computer players take the empty seats of a table found by matchmaking.
    Seconds fillWait{8};
    /// From a full table to the first turn: the game counts down for a second.
    Seconds firstTurnDelay{1.2};
    /// "MT": a turn's time, which the game restarts after every roll.
    int turnSeconds = 20;
    /// On top of it, for the messages on their way and the animations before them.
    Seconds grace{6};
    /// What the game takes to show a roll, and a token's step.
    Seconds rollShown{0.8};
    Seconds stepShown{0.3};
    /// A computer player's pause before it acts.
    Seconds thinking{0.6};
    /// How long a finished match stays, for those who come back to see the result.
    Seconds keepFinished{60};
    /// How long a team room's opener waits for the partner before a computer partner takes the seat. The friend has
    /// to be asked and to type the code, so this is much longer than the wait for opponents.
    Seconds partnerWait{120};
};

/// One match of Ludo or Parcheesi as the server plays it: the seats, who sits in them and on which line, and the board
/// under the game's own rules. Every client makes the forced moves by itself, and so does the table; it relays only
/// what a person chose, and rolls and chooses for its own computer players. It trusts nothing that a client says about
/// seats or ids: the route tells it who is speaking.
class Table {
public:
    enum class Kind { Matchmaking, Private, Team };
    enum class Phase { Waiting, Starting, Playing, Over };

    /// What joining brings to a seat: who it is, and how the others see it.
    struct Guest {
        std::int64_t playerId;
        /// The name, avatar, experience and social id, as the others will see them.
        msg::SeatCard card;
    };

    Table(std::string id, const GameConfig& config, Kind kind, PlayerStore& players, const TableTiming& timing,
          std::uint32_t seed);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    [[nodiscard]] const std::string& id() const { return tableId; }
    [[nodiscard]] const GameConfig& config() const { return settings; }
    [[nodiscard]] Kind kind() const { return tableKind; }
    [[nodiscard]] Phase phase() const { return currentPhase; }
    [[nodiscard]] bool hasFreeSeat() const;
    [[nodiscard]] std::optional<int> seatOf(std::int64_t playerId) const;
    /// The people still at the table.
    [[nodiscard]] std::vector<std::int64_t> people() const;
    /// Over for a while, or left by everybody before the end.
    [[nodiscard]] bool canBeFreed() const;
    /// When `update` next has something to do, or the table may be freed. Only the table's own calls move it, so a
    /// table that is not due needs no visit.
    [[nodiscard]] engine::Clock::Seconds dueAt() const { return due; }

    /// Seats a person in the next seat of the table's order; the others hear of the newcomer, who hears nothing until
    /// `sendRoom` gives them the room.
    std::optional<int> sit(const Guest& guest);
    /// The whole room to that person's line, which is theirs from now on: "RJA" after a join, "REA" after "RE".
    void sendRoom(std::int64_t playerId, Line& line, std::string_view type);
    /// The line has gone; nothing goes to the seat until it asks for the room again.
    void forgetLine(const Line& line);
    /// Another line of the player has joined the server.
    void detach(std::int64_t playerId);

    /// A message of the router "ga" from a seated person, other than the joins.
    void handle(std::int64_t playerId, const Message& message);
    /// A chat line or a taunt, to the others, from the speaker's seat.
    template <typename Spoken>
    void relay(std::int64_t playerId, Spoken spoken)
    {
        if (Seat* seat = seatOfPlayer(playerId)) {
            spoken.seat = seat->info->getIndex();
            sendToAll(spoken, seat);
        }
    }
    /// Leaves for good.
    void leave(std::int64_t playerId);
    /// Starts a private table with the people present. False if too few are.
    bool forceStart(std::int64_t playerId);

    /// Fills, starts, times out and plays for the computers, as due.
    void update();

    /// Hears that the person of a social id has begun to play here, or no longer plays.
    std::function<void(const std::string& socialId, bool isPlaying)> onPlaying;
    /// Hears of each refused request, by its kind: "refused {} "TM" messages of a match".
    std::function<void(std::string_view kind)> onRefused;

private:
    enum class Awaiting { Nothing, Roll, Choice };

    static constexpr int kNoTurn = -1;

    struct Seat {
        std::unique_ptr<PlayerInfo> info;
        /// 0 for the server's own computer player.
        std::int64_t playerId = 0;
        std::string userId;
        msg::SeatCard card;
        Line* line = nullptr;
        int sequence = 0;
        /// The server plays the person's seat after a missed turn, until they take it back.
        bool autoplay = false;
        /// Dice rolled ahead, which the seat's own game takes from the front.
        std::vector<int> preRolls;
        bool booked = false;
        /// Has left for good; the seat stays, with its tokens at home.
        bool gone = false;
        int undos = 0;
        /// What the seat's captures and arrivals earned, which its game credits as they happen.
        int xpEarned = 0;
        /// The turn in which the line was last shown the room for a refused request.
        int roomShownInTurn = kNoTurn;

        [[nodiscard]] bool isComputer() const { return playerId == 0; }
        [[nodiscard]] bool isPlayedByServer() const { return isComputer() || autoplay; }
    };

    /// The seat that rolls and picks, and the seat whose tokens move: a finished partner moves the other's.
    struct Turn {
        PlayerInfo& acting;
        PlayerInfo& mover;
    };

    [[nodiscard]] Seat* seatAt(int index) const;
    [[nodiscard]] Seat* seatOfPlayer(std::int64_t playerId) const;
    [[nodiscard]] std::vector<int> seatOrder() const;
    /// The seats that newcomers take, in turn.
    [[nodiscard]] std::vector<int> arrivalOrder() const;
    [[nodiscard]] int seatedCount() const;
    [[nodiscard]] int diceCount() const;
    [[nodiscard]] bool isTeamRoom() const;
    [[nodiscard]] Turn turn() const;

    Seat& place(int index, std::int64_t playerId, std::string userId, msg::SeatCard card);
    /// The others hear of the seat's newcomer.
    void announce(const Seat& seat, const Seat* except);
    /// A seat's tokens and dice, on this board, as the game lays them out for the room.
    std::unique_ptr<PlayerInfo> makeInfo(int index);
    void fillWithComputers();
    void vacate(int index);
    void tableFull();
    void startPlay();

    [[nodiscard]] DynamicValueMap seatMap(const Seat& seat) const;
    [[nodiscard]] DynamicValueMap roomData(const Seat& to) const;
    void send(Seat& seat, std::string_view type, const DynamicValueMap& payload);
    void send(Seat& seat, const msg::Bare& message) { send(seat, message.type, {}); }
    template <typename Typed>
    void send(Seat& seat, const Typed& message)
    {
        send(seat, Typed::kType, writeFields(message));
    }
    /// The payload is written as JSON once, whoever it goes to.
    void sendToAll(std::string_view type, const DynamicValueMap& payload, const Seat* except = nullptr);
    template <typename Typed>
    void sendToAll(const Typed& message, const Seat* except = nullptr)
    {
        sendToAll(Typed::kType, writeFields(message), except);
    }
    void sendJson(Seat& seat, std::string_view type, std::string_view payloadJson);
    /// A request that the rules refuse, or that comes out of turn, is relayed to nobody. Its game is shown the board as
    /// it stands, once a turn: a game that goes on saying what is refused gets no more of the largest message there is.
    void refuse(Seat& seat, std::string_view type);

    std::vector<int> rollAhead();
    /// The dice from the front of the seat's rolls ahead; new ones when there are too few.
    std::vector<int> takeDice(Seat& seat);
    /// The dice as the seat on turn's roll.
    [[nodiscard]] msg::DiceRoll rollOf(const std::vector<int>& dice) const;

    // The turn, step by step as every game plays it.
    void startTurn(int index, bool announce, int timedOut);
    void closeTurn(bool wasMissed);
    void rolled(const std::vector<int>& dice);
    bool tryMove(int bonus);
    void trySwitch();
    void play(int token, int steps, int kind);
    void completeMove(int token);
    void finishSeat();
    void awaitRoll();
    void awaitChoice(int bonus);
    void endTurn(int timedOut);
    [[nodiscard]] int nextSeat() const;
    [[nodiscard]] bool isMatchOver() const;
    void finish();
    /// The record's experience after the booking; nothing for a computer or a record that is gone.
    std::optional<std::int64_t> book(Seat& seat, int rank);
    void tellPlaying(const Seat& seat, bool isPlaying) const;

    // What the people say.
    void rollStands(Seat& seat);
    void askDice(Seat& seat);
    void undo(Seat& seat);
    void move(Seat& seat, const Message& message);
    void takeBack(Seat& seat);

    void actForServer();
    void timeOut();
    /// The animations that the clients still have to show before they see the present. The boards stop the turn's ring
    /// while they show them, and so does the deadline.
    void showFor(TableTiming::Seconds time);
    /// A whole turn's time from now, or from the end of what is still being shown.
    void restartClock();
    /// The computer's pause before its next step; a person's deadline runs on.
    void pauseBeforeActing();
    /// Works out `due` anew, as every call that may change the table ends.
    void reschedule();
    class Rescheduling {
    public:
        explicit Rescheduling(Table& table) : table(table) {}
        ~Rescheduling() { table.reschedule(); }
        Rescheduling(const Rescheduling&) = delete;
        Rescheduling& operator=(const Rescheduling&) = delete;

    private:
        Table& table;
    };

    std::string tableId;
    GameConfig settings;
    Kind tableKind;
    PlayerStore& players;
    TableTiming timing;
    std::mt19937 random;
    std::unique_ptr<BoardHelper> rules;
    std::array<std::unique_ptr<Seat>, kSeatCount> seats;
    Phase currentPhase = Phase::Waiting;

    int current = kNoSeat;
    /// The turns begun so far.
    int turns = 0;
    Awaiting awaiting = Awaiting::Nothing;
    int pendingBonus = 0;
    /// Sixes, or doubles, in a row in this turn.
    int streak = 0;
    std::vector<int> lastDice;
    int computersMade = 0;
    engine::Clock::Seconds created;
    engine::Clock::Seconds startsAt{};
    engine::Clock::Seconds deadline{};
    engine::Clock::Seconds shownAt{};
    engine::Clock::Seconds actsAt{};
    engine::Clock::Seconds finishedAt{};
    /// At once, until the first call works it out.
    engine::Clock::Seconds due{};
    DynamicValueMap result;
};

} // namespace tavrun::server
