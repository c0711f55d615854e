#pragma once

#include "Core/Events/TypedEvent.h"
#include "Core/Names/Events.h"
#include "Models/Match/Board.h"

#include <optional>
#include <string>

// What the match flow and the board say to each other: one struct for each event, with the keys its payload travels
// under. Publish one and subscribe to it by type (Core/Events/TypedEvent.h):
//
//     publish(board::HideUndo{seat});
//     subscribe(this, &SeatPanel::hideUndo);              // void SeatPanel::hideUndo(const board::HideUndo&)
//
// In the token events `seat` ("IN") is the acting seat, the one whose turn it is, and `owner` ("PI") the seat whose
// tokens move; they differ only when a team's player has finished and moves the partner's tokens. `TokenPressed` is
// the exception: there the token names its own seat first. Tokens are numbered 0 to 3. A seat that is missing from a
// payload reads as `kNoSeat`, and the room controllers drop such a report.

namespace tavrun::board {

/// The keys that most payloads share.
inline constexpr auto kSeat = "IN";
inline constexpr auto kOwner = "PI";
inline constexpr auto kToken = "TK";

// From the board to the room controllers.

struct DicePressed {
    static constexpr auto kName = Events::EVENT_DICE_PRESSED;
    int seat = kNoSeat;
    static auto fields() { return whole(&DicePressed::seat); }
};

/// The seat panel's answer to an offered undo. Without one, the undo has been paid for.
enum class UndoAnswer { Unknown = 0, QuestionShown = 1, Declined = 2 };

struct DiceRollComplete {
    static constexpr auto kName = Events::EVENT_DICE_ROLL_COMPLETE;
    int seat = kNoSeat;
    /// Present, as false, when the seat panel shows no undo offer.
    std::optional<bool> undoOffered;
    static auto fields()
    {
        return std::tuple{field(&DiceRollComplete::seat, kSeat), field(&DiceRollComplete::undoOffered, "UN")};
    }
};

struct UndoPressed {
    static constexpr auto kName = Events::EVENT_UNDO_PRESSED;
    int seat = kNoSeat;
    /// Missing when the undo has been bought.
    std::optional<UndoAnswer> answer;
    static auto fields() { return std::tuple{field(&UndoPressed::seat, kSeat), field(&UndoPressed::answer, "UN")}; }
};

struct PlayerTimeUp {
    static constexpr auto kName = Events::EVENT_PLAYER_TIME_UP;
    int seat = kNoSeat;
    static auto fields() { return whole(&PlayerTimeUp::seat); }
};

/// The board has been laid out anew in the middle of the seat's turn.
struct GameReconnect {
    static constexpr auto kName = Events::EVENT_GAME_RECONNECT;
    int seat = kNoSeat;
    static auto fields() { return whole(&GameReconnect::seat); }
};

/// A tap on a token, or on a tap area for it.
struct TokenPressed {
    static constexpr auto kName = Events::EVENT_TOKEN_PRESSED;
    /// The token's own seat.
    int tokenSeat = kNoSeat;
    /// The acting seat.
    int seat = kNoSeat;
    int token = kNoToken;
    /// Steps → `MoveKind`, as offered for this token.
    DynamicValueIntKeyMap options;
    static auto fields()
    {
        return std::tuple{field(&TokenPressed::tokenSeat, kSeat), field(&TokenPressed::seat, kOwner),
                          field(&TokenPressed::token, kToken), field(&TokenPressed::options, "OP")};
    }
};

/// A number picked in the move chooser.
struct ToolTipSelected {
    static constexpr auto kName = Events::EVENT_TOOLTIP_SELECTED;
    int seat = kNoSeat;
    int owner = kNoSeat;
    int token = kNoToken;
    int number = 0;
    static auto fields()
    {
        return std::tuple{field(&ToolTipSelected::seat, kSeat), field(&ToolTipSelected::owner, kOwner),
                          field(&ToolTipSelected::token, kToken), field(&ToolTipSelected::number, "NM")};
    }
};

/// The move chooser was dismissed without a choice.
struct HideToolTip {
    static constexpr auto kName = Events::EVENT_HIDE_TOOL_TIP;
    int seat = kNoSeat;
    int owner = kNoSeat;
    int token = kNoToken;
    static auto fields()
    {
        return std::tuple{field(&HideToolTip::seat, kSeat), field(&HideToolTip::owner, kOwner),
                          field(&HideToolTip::token, kToken)};
    }
};

/// A move's animation has ended with the token on `square`.
struct TokenMoved {
    static constexpr auto kName = Events::EVENT_TOKEN_MOVED;
    int seat = kNoSeat;
    int owner = kNoSeat;
    int token = kNoToken;
    int square = kHomeSquare;
    static auto fields()
    {
        return std::tuple{field(&TokenMoved::seat, kSeat), field(&TokenMoved::owner, kOwner),
                          field(&TokenMoved::token, kToken), field(&TokenMoved::square, "FP")};
    }
};

// From the room controllers, the tutorial and the match actions to the board.

/// `secondDie` is 0 where there is one die.
struct DiceRoll {
    static constexpr auto kName = Events::EVENT_DICE_ROLL;
    int seat = kNoSeat;
    int firstDie = 0;
    int secondDie = 0;
    static auto fields()
    {
        return std::tuple{field(&DiceRoll::seat, kSeat), field(&DiceRoll::firstDie, "NM1"),
                          field(&DiceRoll::secondDie, "NM2")};
    }
};

/// The undo window has closed.
struct HideUndo {
    static constexpr auto kName = Events::EVENT_HIDE_UNDO;
    int seat = kNoSeat;
    static auto fields() { return whole(&HideUndo::seat); }
};

/// The seat rolls again.
struct ExtraDiceRoll {
    static constexpr auto kName = Events::EVENT_EXTRA_DICE_ROLL;
    int seat = kNoSeat;
    static auto fields() { return whole(&ExtraDiceRoll::seat); }
};

struct ExtraTime {
    static constexpr auto kName = Events::EVENT_EXTRA_TIME;
    int seat = kNoSeat;
    static auto fields() { return whole(&ExtraTime::seat); }
};

struct HighlightTokens {
    static constexpr auto kName = Events::EVENT_HIGHLIGHT_TOKENS;
    int seat = kNoSeat;
    int owner = kNoSeat;
    /// Token → steps → `MoveKind`.
    DynamicValueIntKeyMap movable;
    static auto fields()
    {
        return std::tuple{field(&HighlightTokens::seat, kSeat), field(&HighlightTokens::owner, kOwner),
                          field(&HighlightTokens::movable, "MP")};
    }
};

struct UnhighlightTokens {
    static constexpr auto kName = Events::EVENT_UNHIGHLIGHT_TOKENS;
    int seat = kNoSeat;
    int owner = kNoSeat;
    /// Set when an undo was bought or asked about; missing after a purchase.
    std::optional<UndoAnswer> undoAnswer;
    /// The turn is over: its time ran out, or the tutorial has ended.
    bool turnOver = false;
    static auto fields()
    {
        return std::tuple{field(&UnhighlightTokens::seat, kSeat), field(&UnhighlightTokens::owner, kOwner),
                          field(&UnhighlightTokens::undoAnswer, "UN"), flag(&UnhighlightTokens::turnOver, "PD")};
    }
};

/// The board opens the move chooser for the token.
struct SelectToken {
    static constexpr auto kName = Events::EVENT_SELECT_TOKEN;
    int seat = kNoSeat;
    int owner = kNoSeat;
    int token = kNoToken;
    /// Steps → `MoveKind`.
    DynamicValueIntKeyMap options;
    static auto fields()
    {
        return std::tuple{field(&SelectToken::seat, kSeat), field(&SelectToken::owner, kOwner),
                          field(&SelectToken::token, kToken), field(&SelectToken::options, "OP")};
    }
};

struct MoveToken {
    static constexpr auto kName = Events::EVENT_MOVE_TOKEN;
    int seat = kNoSeat;
    int owner = kNoSeat;
    int token = kNoToken;
    /// The squares that the token passes, the last one where it stops.
    DynamicValueList path;
    int steps = 0;
    /// The number picked in the move chooser, when the move comes from there.
    std::optional<int> chosenNumber;
    static auto fields()
    {
        return std::tuple{field(&MoveToken::seat, kSeat),   field(&MoveToken::owner, kOwner),
                          field(&MoveToken::token, kToken), field(&MoveToken::path, "PT"),
                          field(&MoveToken::steps, "DL"),   field(&MoveToken::chosenNumber, "NM")};
    }
};

/// A token sent home by a capture.
struct PieceKilled {
    static constexpr auto kName = Events::EVENT_PIECE_KILLED;
    /// The captured token's seat.
    int seat = kNoSeat;
    int token = kNoToken;
    int actingSeat = kNoSeat;
    /// The square that the captured token stood on.
    int square = kHomeSquare;
    /// Ludo: the seat that owns the capturing token.
    std::optional<int> capturingOwner;
    /// Parcheesi: whether the capture's bonus can be played.
    std::optional<bool> bonusPlayable;
    static auto fields()
    {
        return std::tuple{field(&PieceKilled::seat, kSeat),           field(&PieceKilled::token, kToken),
                          field(&PieceKilled::actingSeat, "SIN"),     field(&PieceKilled::square, "PP"),
                          field(&PieceKilled::capturingOwner, "KIN"), field(&PieceKilled::bonusPlayable, "RW")};
    }
};

struct PieceGoalReached {
    static constexpr auto kName = Events::EVENT_PIECE_GOAL_REACHED;
    int seat = kNoSeat;
    std::optional<int> token;
    /// Ludo: the seat has finished, and where one token was enough, the others have left the board.
    bool lastToken = false;
    std::optional<int> owner;
    /// Parcheesi: whether the goal's bonus can be played.
    std::optional<bool> bonusPlayable;
    static auto fields()
    {
        return std::tuple{field(&PieceGoalReached::seat, kSeat), field(&PieceGoalReached::token, kToken),
                          flag(&PieceGoalReached::lastToken, "FS"), field(&PieceGoalReached::owner, kOwner),
                          field(&PieceGoalReached::bonusPlayable, "RW")};
    }
};

/// The seat has finished with that rank.
struct GameComplete {
    static constexpr auto kName = Events::EVENT_GAME_COMPLETE;
    int seat = kNoSeat;
    int rank = 0;
    static auto fields() { return std::tuple{field(&GameComplete::seat, kSeat), field(&GameComplete::rank, "RK")}; }
};

/// The seat has finished and plays on with its partner's tokens.
struct UpdateDiceShare {
    static constexpr auto kName = Events::EVENT_UPDATE_DICE_SHARE;
    int seat = kNoSeat;
    static auto fields() { return std::tuple{field(&UpdateDiceShare::seat, kSeat)}; }
};

/// Parcheesi: a third double sends the token on `square` home.
struct Punish {
    static constexpr auto kName = Events::EVENT_PUNISH;
    int seat = kNoSeat;
    int owner = kNoSeat;
    int token = kNoToken;
    int square = kHomeSquare;
    static auto fields()
    {
        return std::tuple{field(&Punish::seat, kSeat), field(&Punish::owner, kOwner), field(&Punish::token, kToken),
                          field(&Punish::square, "PS")};
    }
};

/// Parcheesi: the bonus steps that the seat may play.
struct ShowRewardDice {
    static constexpr auto kName = Events::EVENT_SHOW_REWARD_DICE;
    int seat = kNoSeat;
    int steps = 0;
    static auto fields()
    {
        return std::tuple{field(&ShowRewardDice::seat, kSeat), field(&ShowRewardDice::steps, "NM")};
    }
};

/// A text for the whole board.
struct GameBoardMessage {
    static constexpr auto kName = Events::EVENT_GAME_BOARD_MSG;
    std::string text;
    static auto fields() { return whole(&GameBoardMessage::text); }
};

/// The turn of `seat`, which moved the tokens of `owner`, has ended.
struct SwitchTurn {
    static constexpr auto kName = Events::EVENT_SWITCH_TURN;
    int seat = kNoSeat;
    int owner = kNoSeat;
    int timedOutSeat = kNoSeat;
    static auto fields()
    {
        return std::tuple{field(&SwitchTurn::seat, kSeat), field(&SwitchTurn::owner, kOwner),
                          field(&SwitchTurn::timedOutSeat, "TU")};
    }
};

struct PlayerJoin {
    static constexpr auto kName = Events::EVENT_PLAYER_JOIN;
    int seat = kNoSeat;
    static auto fields() { return whole(&PlayerJoin::seat); }
};

struct PlayerLeft {
    static constexpr auto kName = Events::EVENT_PLAYER_LEFT;
    int seat = kNoSeat;
    static auto fields() { return whole(&PlayerLeft::seat); }
};

/// The own seat's turn resumes after the server stopped playing it.
struct GameStartImplement {
    static constexpr auto kName = Events::EVENT_GAME_START_IMPLEMENT;
};

/// The match has been set up; `earlierState` is the state that it was in before.
struct GameInit {
    static constexpr auto kName = Events::EVENT_GAME_INIT;
    GameState earlierState = GameState::WAITING;
    static auto fields() { return whole(&GameInit::earlierState); }
};

struct GameCountdownStart {
    static constexpr auto kName = Events::EVENT_GAME_COUNTDOWN_START;
};

struct GameStart {
    static constexpr auto kName = Events::EVENT_GAME_START;
    GameState state = GameState::STARTING;
    static auto fields() { return whole(&GameStart::state); }
};

/// A taunt of `kind` (0 emoji, 1 text) and number `id` from the seat, received or sent.
struct NewTaunt {
    static constexpr auto kName = Events::EVENT_NEW_TAUNT;
    int seat = kNoSeat;
    int kind = 0;
    int id = -1;
    static auto fields()
    {
        return std::tuple{field(&NewTaunt::seat, kSeat), field(&NewTaunt::kind, "TY"), field(&NewTaunt::id, "ID")};
    }
};

/// A chat line of the seat, received or sent.
struct GameMsg {
    static constexpr auto kName = Events::EVENT_GAME_MSG;
    int seat = kNoSeat;
    std::string text;
    static auto fields() { return std::tuple{field(&GameMsg::seat, kSeat), field(&GameMsg::text, "MG")}; }
};

/// Whether the server now plays the own seat.
struct ToggleAutoBtn {
    static constexpr auto kName = Events::EVENT_TOGGLE_AUTO_BTN;
    bool autoPlayed = false;
    static auto fields() { return whole(&ToggleAutoBtn::autoPlayed); }
};

/// The server moved a player from one seat to another.
struct SwitchIndex {
    static constexpr auto kName = Events::EVENT_SWITCH_INDEX;
    int oldSeat = kNoSeat;
    int newSeat = kNoSeat;
    static auto fields()
    {
        return std::tuple{field(&SwitchIndex::oldSeat, "OIN"), field(&SwitchIndex::newSeat, "NIN")};
    }
};

/// The tutorial's text key; empty hides the text.
struct TuteMessageChange {
    static constexpr auto kName = Events::EVENT_TUTE_MESSAGE_CHANGE;
    std::string key;
    static auto fields() { return whole(&TuteMessageChange::key); }
};

struct ShowHandOnDice {
    static constexpr auto kName = Events::EVENT_SHOW_HAND_ON_DICE;
};

/// The tutorial hand points at this token of seat 0.
struct ShowHandOnPiece {
    static constexpr auto kName = Events::EVENT_SHOW_HAND_ON_PIECE;
    int token = kNoToken;
    static auto fields() { return whole(&ShowHandOnPiece::token); }
};

struct ShowHandOnTooltip {
    static constexpr auto kName = Events::EVENT_SHOW_HAND_ON_TOOLTIP;
};

} // namespace tavrun::board
