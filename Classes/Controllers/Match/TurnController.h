#pragma once

#include "Core/Values/DynamicValue.h"
#include "Core/Values/FieldTable.h"
#include "Models/Match/BoardEvents.h"
#include "Models/Match/Messages/GameMessages.h"
#include "Models/Match/RoomController.h"

#include <optional>
#include <string_view>

namespace tavrun {

class Game;
class LocalBot;
class Piece;
class PlayerInfo;
enum class GameType;
enum class PlayerState;

/// Runs the turns of a match, as far as they are the same in Ludo and Parcheesi. It hears what the board reports (a
/// tap, the end of an animation, a clock that ran out), decides what comes next, and tells the board and whoever serves
/// the match: the server, the tutorial or the computer players' stand-in for the server.
///
/// The match is its whole state. Its own are only two timers: one seats the computer players, and the other is the undo
/// window, the two seconds after an online roll in which a forced move waits. A report that names an empty seat or a
/// token that does not exist is dropped.
class TurnController : public RoomController {
public:
    /// The room controller of that game; null if it has no rules.
    [[nodiscard]] static TurnController* of(GameType type);

    ~TurnController() override;

    void onBoardReady(const GameConfig& config) final;
    void onGameOver() override;
    void initListeners();
    void removeListeners();

    /// Ends the turn. `timedOutSeat` is -1 unless a seat's time ran out.
    void switchTurn(int timedOutSeat);
    /// Shuts the undo window without a word to anybody.
    void cancelUndoWindow();

    void dicePressed(const board::DicePressed& press);
    void diceRollComplete(const board::DiceRollComplete& report);
    void undoPressed(const board::UndoPressed& answer);
    void timeUpInternal(const board::PlayerTimeUp& timeUp);
    void gameReconnect(const board::GameReconnect& reconnect);
    void tokenPressed(const board::TokenPressed& tap);
    void toolTipSelected(const board::ToolTipSelected& choice);
    void tokenMoved(const board::TokenMoved& arrival);

protected:
    /// The seat that rolls and chooses, and the seat whose tokens move. They are the same until a team's player has
    /// finished and goes on with the partner's tokens.
    struct Turn {
        PlayerInfo& acting;
        PlayerInfo& mover;

        /// An event about the mover's tokens, with the seats filled in.
        template <typename Event>
        [[nodiscard]] Event about() const
        {
            Event event{};
            event.seat = actingSeat();
            event.owner = moverSeat();
            return event;
        }
        [[nodiscard]] int actingSeat() const;
        [[nodiscard]] int moverSeat() const;
        /// Token → steps → kind, for a bonus or, with 0, for the dice. Empty if the mover has finished or left.
        [[nodiscard]] DynamicValueIntKeyMap movableTokens(int bonusSteps = 0) const;
        /// Gives the mover the acting seat's dice.
        void shareRolls() const;
        /// A number that no die shows uses up all of them.
        void useRoll(int number) const;
        /// A mover that has finished or left stays so.
        void setMoverState(PlayerState state) const;
    };

    [[nodiscard]] static Game& game();

    /// These put a choice to the board or to a computer player. For any other seat the server will name the move.
    void offerTokens(const Turn& turn, const DynamicValueIntKeyMap& movable);
    void offerNumbers(const Turn& turn, int token, const DynamicValueIntKeyMap& options);
    /// Tells the server of a move that the player has picked. It makes the forced ones by itself.
    static void reportMove(const Turn& turn, int token, int steps);
    /// Hands a move to the board; `chosenNumber` is the move chooser's, if the move comes from there.
    static void startMove(const Turn& turn, int token, int steps, std::optional<int> chosenNumber = std::nullopt);
    /// The token that the mover's has just captured, or null.
    [[nodiscard]] static Piece* victimOf(const Turn& turn, int token);
    [[nodiscard]] static board::PieceKilled describeCapture(const Turn& turn, const Piece& victim, int fromSquare);
    static void sendHome(Piece* token);
    /// The mover's last token has arrived: gives out the ranks, or lets it go on for its partner.
    static void finishSeat(const Turn& turn);

private:
    [[nodiscard]] virtual int diceCount() const = 0;
    [[nodiscard]] virtual LocalBot& localServer() const = 0;
    /// The dice have come to rest.
    virtual void playRoll(const Turn& turn, bool waitForUndo) = 0;
    /// The roll can no longer be undone, so what waited for that goes on.
    virtual void playHeldRoll(const Turn& turn) = 0;
    virtual void resumeTurn(const Turn& turn) = 0;
    /// Moves the token if it has one number, and answers whether it did; else has the number chosen. `sendMove` says
    /// that the player picked the token.
    virtual bool trySelect(const Turn& turn, int token, const DynamicValueIntKeyMap& options, bool sendMove,
                           bool waitForUndo) = 0;
    /// The token has been placed, and the mover's state tells what came of it.
    virtual void completeMove(const Turn& turn, int token, int fromSquare) = 0;

    [[nodiscard]] static std::optional<Turn> turnOf(int seat);
    /// For a report about a token of `owner`.
    [[nodiscard]] static std::optional<Turn> turnOfMove(int seat, int owner, int token);
    [[nodiscard]] static bool isTutorial();
    /// A message of the router "ga", in a match against the server only.
    template <typename Message>
    static void sendToServer(const Message& message)
    {
        sendToServer(Message::kType, writeFields(message), Message::kNumbered);
    }
    static void sendToServer(const msg::Bare& message) { sendToServer(message.type, {}, message.numbered); }
    static void sendToServer(std::string_view type, const DynamicValueMap& payload, bool numbered);
    void rollOnline(PlayerInfo& player) const;
    void openUndoWindow(int seat);
    void closeUndoWindow(PlayerInfo& player);
    static void letRollStand(PlayerInfo& player);
};

} // namespace tavrun
