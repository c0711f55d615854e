#pragma once

#include "Core/Names/Protocol.h"
#include "Core/Values/FieldTable.h"
#include "Models/Match/Board.h"
#include "Models/Match/MatchTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The messages of the router "ga" between the game and its server, each declared once with its type code and its field
// table, so that both sides write and read the same keys. They are plain structs on the field tables of the core,
// which the server links, rather than the game's packets: a packet is a counted object of the game's frame, and the
// server has neither. `kNumbered` says whether the game numbers the message from its match's counter; a message without
// a payload is just its `Bare` type.
//
//     controller.send(msg::Taunt{.seat = seat, .kind = 1, .id = 7});          // the game
//     const auto move = message.read<msg::TokenMove>();                       // the server
//
// The game reads what its server says converted to each member's type (`readFields`); the server reads a client
// exactly (`Reading::Exactly`), so that "12" is no number. Where the two directions carry different payloads under one
// type code, each direction has its struct. A member that a payload may leave out is optional.

namespace tavrun::msg {

// Both ways.

/// A token's move: the game's own has no seat, the server's relay names the acting seat. Without the owner the mover
/// of the acting seat moves, and without the square before the move the game does not compare it with its board.
struct TokenMove {
    static constexpr auto kType = GAME_URI::TOKEN_MOVE;
    static constexpr bool kNumbered = true;
    std::optional<int> seat;
    /// From 1.
    std::optional<int> token;
    std::optional<int> steps;
    std::optional<int> owner;
    std::optional<int> fromSquare;
    static auto fields()
    {
        return std::tuple{field(&TokenMove::seat, "IN"), field(&TokenMove::token, "TK"), field(&TokenMove::steps, "NM"),
                          field(&TokenMove::owner, "PI"), field(&TokenMove::fromSquare, "SP")};
    }
};

/// A taunt of `kind` (0 emoji, 1 text) and number `id`; the server names the seat that sent it.
struct Taunt {
    static constexpr auto kType = GAME_URI::TAUNT;
    static constexpr bool kNumbered = false;
    std::optional<int> seat;
    std::optional<std::int64_t> kind;
    std::optional<std::int64_t> id;
    static auto fields()
    {
        return std::tuple{field(&Taunt::seat, "IN"), field(&Taunt::kind, "TY"), field(&Taunt::id, "ID")};
    }
};

/// A chat line; the server names the seat that wrote it.
struct GameMsg {
    static constexpr auto kType = GAME_URI::GAME_MSG;
    static constexpr bool kNumbered = false;
    std::optional<int> seat;
    std::optional<std::string> text;
    static auto fields() { return std::tuple{field(&GameMsg::seat, "IN"), field(&GameMsg::text, "MG")}; }
};

// From the game.

/// "RJ", "TRJ" and "RC" carry the same: the player's own seat map, and the room's code or the settings wanted.
struct RoomRequest {
    static constexpr bool kNumbered = false;
    DynamicValueMap seatMap;
    std::optional<std::string> roomId;
    /// `GameConfig` as the game writes it.
    std::optional<DynamicValueMap> settings;
    /// A request sent again.
    std::optional<bool> repeated;
    static auto fields()
    {
        return std::tuple{field(&RoomRequest::seatMap, "PI"), field(&RoomRequest::roomId, "RI"),
                          field(&RoomRequest::settings, "CF"), field(&RoomRequest::repeated, "RE")};
    }
};

/// A message without a payload: its type, and whether the game numbers it.
struct Bare {
    std::string_view type;
    bool numbered = false;
};

/// The room has been applied.
inline constexpr Bare kRoomJoinAck{GAME_URI::ROOM_JOIN_ACK, true};
inline constexpr Bare kReconnect{GAME_URI::RECONNECT};
inline constexpr Bare kLeaveGame{GAME_URI::LEAVE_GAME};
/// The host starts a private table with the people present.
inline constexpr Bare kForceStart{GAME_URI::FORCE_START, true};
/// A die rolled ahead has been used.
inline constexpr Bare kPreDiceRoll{GAME_URI::PRE_DICE_ROLL, true};
/// The player rolls and no die rolled ahead is left.
inline constexpr Bare kGetDiceRoll{GAME_URI::GET_DICE_ROLL, true};
/// The player has paid for an undo.
inline constexpr Bare kUndoDiceRoll{GAME_URI::UNDO_DICE_ROLL, true};
/// The player takes the seat back from the server.
inline constexpr Bare kConvertHuman{GAME_URI::CONVERT_HUMAN, true};
/// From the server: it plays the player's seat.
inline constexpr Bare kConvertBot{GAME_URI::CONVERT_BOT};

/// Friends asked to the room, by their social ids joined with commas.
struct Invite {
    static constexpr auto kType = GAME_URI::INVITE;
    static constexpr bool kNumbered = false;
    std::optional<std::string> roomId;
    /// As the friend list gives them.
    DynamicValue friends;
    static auto fields() { return std::tuple{field(&Invite::roomId, "RI"), field(&Invite::friends, "snuid")}; }
};

/// Asks for a player's statistics.
struct PlayerInfoRequest {
    static constexpr auto kType = GAME_URI::PLAYER_INFO;
    static constexpr bool kNumbered = false;
    std::optional<std::string> userId;
    static auto fields() { return std::tuple{field(&PlayerInfoRequest::userId, "UI")}; }
};

/// Blocks a player's chat (1) or lets it through again (0).
struct BlockUser {
    static constexpr auto kType = GAME_URI::BLOCK_USER;
    static constexpr bool kNumbered = false;
    std::string userId;
    int blocked = 0;
    static auto fields() { return std::tuple{field(&BlockUser::userId, "UI"), field(&BlockUser::blocked, "VL")}; }
};

// From the server.

/// A refused join, as "RJA" or "TRA".
struct JoinRefusal {
    enum class Reason {
        None = 0,
        TeamStarted = 1,
        TooFewCoins = 2,
        RoomFull = 3,
        MatchStarted = 4,
        AppTooOld = 5,
        /// The server has its own words for it.
        Other = 6
    };
    std::optional<Reason> reason;
    /// With too few coins: the player's, and the stake.
    std::optional<std::int64_t> coins;
    std::optional<std::int64_t> stake;
    std::optional<std::string> text;
    static auto fields()
    {
        return std::tuple{field(&JoinRefusal::reason, "ER"), field(&JoinRefusal::coins, "CO"),
                          field(&JoinRefusal::stake, "CS"), field(&JoinRefusal::text, "MG")};
    }
};

/// Of "RJA" and "TRA" that are no refusal: the room's, or the team room's, code. A room's "RJA" carries the whole
/// `RoomData` besides.
struct RoomCode {
    std::optional<std::string> roomId;
    static auto fields() { return std::tuple{field(&RoomCode::roomId, "RI")}; }
};

/// Of "REA", besides the `RoomData`: the player's own state, and the result when the match is over.
struct ReconnectAnswer {
    static constexpr auto kType = GAME_URI::RECONNECT_ACK;
    std::optional<PlayerState> playerState;
    std::optional<std::string> error;
    /// A `GameOver`, which the game takes as a map whatever it is.
    std::optional<DynamicValue> result;
    static auto fields()
    {
        return std::tuple{field(&ReconnectAnswer::playerState, "PS"), field(&ReconnectAnswer::error, "ER"),
                          field(&ReconnectAnswer::result, "GO")};
    }
};

/// Somebody sits down: their seat map, which names the seat under "IN".
struct UserJoin {
    static constexpr auto kType = GAME_URI::USER_JOIN;
    std::optional<DynamicValueMap> seatMap;
    static auto fields() { return std::tuple{field(&UserJoin::seatMap, "PI")}; }
};

/// A seat has left, or has been removed after missing too many turns.
struct Left {
    static constexpr auto kType = GAME_URI::LEFT;
    std::optional<int> seat;
    std::optional<int> removedSeat;
    static auto fields() { return std::tuple{field(&Left::seat, "IN"), field(&Left::removedSeat, "TU")}; }
};

/// A private table starts with those present: player id → new seat.
struct ForceStarted {
    static constexpr auto kType = GAME_URI::FORCE_START;
    std::optional<int> players;
    DynamicValueMap moves;
    static auto fields() { return std::tuple{field(&ForceStarted::players, "PP"), field(&ForceStarted::moves, "PL")}; }
};

struct GameStart {
    static constexpr auto kType = GAME_URI::GAME_START;
    std::optional<bool> slowMode;
    static auto fields() { return std::tuple{field(&GameStart::slowMode, "FM")}; }
};

/// The turn passes to `seat`, with its dice rolled ahead; `timedOutSeat` missed the turn that ends.
struct NextTurn {
    static constexpr auto kType = GAME_URI::NEXT_TURN;
    int seat = kNoSeat;
    std::optional<int> timedOutSeat;
    DynamicValueList preRolls;
    static auto fields()
    {
        return std::tuple{field(&NextTurn::seat, "IN"), field(&NextTurn::timedOutSeat, "TU"),
                          field(&NextTurn::preRolls, "RL")};
    }
};

/// A roll: one die under "NM", or two under "NM1" and "NM2".
struct Dice {
    std::optional<int> die;
    std::optional<int> firstDie;
    std::optional<int> secondDie;
    static auto fields()
    {
        return std::tuple{field(&Dice::die, "NM"), field(&Dice::firstDie, "NM1"), field(&Dice::secondDie, "NM2")};
    }
};

struct DiceRoll : Dice {
    static constexpr auto kType = GAME_URI::DICE_ROLL;
    std::optional<int> seat;
    static auto fields() { return std::tuple_cat(Dice::fields(), std::tuple{field(&DiceRoll::seat, "IN")}); }
};

/// The seat takes its dice from those rolled ahead.
struct DiceGiven {
    static constexpr auto kType = GAME_URI::GET_DICE_ROLL;
    std::optional<int> seat;
    DynamicValueList preRolls;
    static auto fields() { return std::tuple{field(&DiceGiven::seat, "IN"), field(&DiceGiven::preRolls, "RL")}; }
};

/// An undo's new roll, with the dice rolled ahead and those that the turn still has to play.
struct DiceUndone : Dice {
    static constexpr auto kType = GAME_URI::UNDO_DICE_ROLL;
    std::optional<int> seat;
    DynamicValueList preRolls;
    DynamicValueList unplayed;
    int doubles = 0;
    int sixes = 0;
    static auto fields()
    {
        return std::tuple_cat(Dice::fields(),
                              std::tuple{field(&DiceUndone::seat, "IN"), field(&DiceUndone::preRolls, "RL"),
                                         field(&DiceUndone::unplayed, "DR"), field(&DiceUndone::doubles, "CD"),
                                         field(&DiceUndone::sixes, "CS")});
    }
};

/// The player's seat is theirs again, with this much of the turn left.
struct HumanAgain {
    static constexpr auto kType = GAME_URI::CONVERT_HUMAN;
    std::optional<int> timeLeft;
    std::optional<PlayerState> state;
    static auto fields() { return std::tuple{field(&HumanAgain::timeLeft, "TL"), field(&HumanAgain::state, "PS")}; }
};

/// The result: rank, as text, → `Outcome`. The game's own result of a local match has the seats without a rank under
/// "OT".
struct GameOver {
    static constexpr auto kType = GAME_URI::GAME_OVER;
    std::optional<std::string> text;
    std::optional<DynamicValueMap> ranks;
    std::optional<DynamicValueList> unranked;
    static auto fields()
    {
        return std::tuple{field(&GameOver::text, "MG"), field(&GameOver::ranks, "RK"),
                          field(&GameOver::unranked, "OT")};
    }
};

/// A seat's line in the result.
struct Outcome {
    int seat = -1;
    DynamicValue coins;
    /// The experience by the server's count.
    std::optional<std::int64_t> xp;
    static auto fields()
    {
        return std::tuple{field(&Outcome::seat, "IN"), field(&Outcome::coins, "CO"), field(&Outcome::xp, "XP")};
    }
};

/// A player's statistics card.
struct PlayerCard {
    static constexpr auto kType = GAME_URI::PLAYER_INFO;
    std::optional<std::string> userId;
    std::int64_t coins = 0;
    std::int64_t totalWon = 0;
    std::int64_t xp = 0;
    int gamesPlayed = 0;
    int twoPlayerWins = 0;
    int fourPlayerWins = 0;
    int teamWins = 0;
    int winStreak = 0;
    static auto fields()
    {
        return std::tuple{
            field(&PlayerCard::userId, "UI"),          field(&PlayerCard::coins, "CO"),
            field(&PlayerCard::totalWon, "WA"),        field(&PlayerCard::xp, "XP"),
            field(&PlayerCard::gamesPlayed, "GP"),     field(&PlayerCard::twoPlayerWins, "2GW"),
            field(&PlayerCard::fourPlayerWins, "4GW"), field(&PlayerCard::teamWins, "TUGW"),
            field(&PlayerCard::winStreak, "WS"),
        };
    }
};

/// An invitation to a friend's room.
struct Invitation {
    static constexpr auto kType = GAME_URI::INVITE;
    std::optional<std::string> roomId;
    std::optional<std::string> inviterSocialId;
    std::optional<std::string> inviterName;
    std::optional<RoomType> roomType;
    RoomMode roomMode = RoomMode::NORMAL;
    GameMode gameMode = GameMode::PRIVATE_TABLE;
    std::int64_t stake = 0;
    static auto fields()
    {
        return std::tuple{field(&Invitation::roomId, "RI"),      field(&Invitation::inviterSocialId, "fsnuid"),
                          field(&Invitation::inviterName, "NM"), field(&Invitation::roomType, "RT"),
                          field(&Invitation::roomMode, "RM"),    field(&Invitation::gameMode, "GM"),
                          field(&Invitation::stake, "CS")};
    }
};

} // namespace tavrun::msg
