#pragma once

#include "Core/Values/FieldTable.h"
#include "Models/Match/MatchTypes.h"

#include <optional>
#include <string>

// The room as the server hands it to a seat in "RJA" and "REA", and as a local match is saved. Its parts that are maps
// of their own, the seats and the turn, are declared beside it; the seat map itself is `PlayerInfo`'s field table. A
// member that a payload may leave out is optional, or keeps its default where the game reads a missing one so.

namespace tavrun::msg {

/// The state of the turn that is running, of the seat on turn.
struct TurnInfo {
    std::optional<int> timeLeft;
    /// The dice not yet played.
    std::optional<DynamicValueList> dice;
    /// The dice of the turn's start.
    std::optional<DynamicValueList> rollStart;
    std::optional<bool> mayRoll;
    std::optional<bool> mayUndo;
    std::optional<int> sixes;
    std::optional<int> doubles;
    std::optional<int> lastDie;
    /// Square → the tokens on it.
    std::optional<DynamicValueMap> tokensBySquare;
    /// The mover's state; the game takes it only when it is a number.
    DynamicValue state;
    static auto fields()
    {
        return std::tuple{field(&TurnInfo::timeLeft, "TL"),        field(&TurnInfo::dice, "DR"),
                          field(&TurnInfo::rollStart, "DRS"),      field(&TurnInfo::mayRoll, "DA"),
                          field(&TurnInfo::mayUndo, "UN"),         field(&TurnInfo::sixes, "CS"),
                          field(&TurnInfo::doubles, "CD"),         field(&TurnInfo::lastDie, "LN"),
                          field(&TurnInfo::tokensBySquare, "PTM"), field(&TurnInfo::state, "PS")};
    }
};

/// A seat map as a player brings it to a room: the game's own in "RJ", a computer player's in its "UJ", and what the
/// server lets the others see of a newcomer. The room's seat maps, with the tokens, are `PlayerInfo`'s field table.
struct SeatCard {
    std::optional<PlayerType> playerType;
    std::string name;
    std::optional<int> level;
    std::optional<std::int64_t> xp;
    std::optional<std::string> socialId;
    std::optional<std::string> avatarId;
    std::optional<std::string> userId;
    std::optional<int> seat;
    /// The undos that the seat has used, by the server's count.
    std::optional<int> undos;
    static auto fields()
    {
        return std::tuple{
            field(&SeatCard::playerType, "PT"), field(&SeatCard::name, "NM"),        field(&SeatCard::level, "LV"),
            field(&SeatCard::xp, "XP"),         field(&SeatCard::socialId, "snuid"), field(&SeatCard::avatarId, "AV"),
            field(&SeatCard::userId, "UI"),     field(&SeatCard::seat, "IN"),        field(&SeatCard::undos, "UC")};
    }
};

/// Where a seat's token stands in a seat map's "TKS", keyed by the token's number from 0.
struct StoredToken {
    int square = 0;
    /// The partner's number from 1, when the token leads a pair.
    std::optional<int> partner;
    /// The order in which it reached the goal, from 1.
    std::optional<int> arrivalOrder;
    static auto fields()
    {
        return std::tuple{field(&StoredToken::square, "GI"), field(&StoredToken::partner, "SL"),
                          field(&StoredToken::arrivalOrder, "AO")};
    }
};

/// The success of "RJA", the body of "REA", and a saved local match.
struct RoomData {
    /// `GameConfig` as the server writes it.
    std::optional<DynamicValueMap> settings;
    /// `ParcheesiRules` of a custom room.
    std::optional<DynamicValueMap> rules;
    /// The player's own seat: "SI", or the older "IN", which "SI" overrides.
    std::optional<int> seat;
    std::optional<int> olderSeat;
    std::optional<std::string> roomId;
    std::optional<std::string> teamRoomId;
    /// The next ranks to give, from the top and from the bottom.
    std::optional<int> topRank;
    std::optional<int> lastRank;
    std::optional<int> turnSeconds;
    std::optional<int> missesAllowed;
    std::optional<int> roundsPlayed;
    std::optional<bool> slowMode;
    /// Seat number → seat map: keyed by text after JSON, by number in a local match's start.
    DynamicValue seats;
    std::optional<GameState> state;
    /// Present when the server plays the player's own seat.
    std::optional<bool> playedByServer;
    std::optional<int> currentSeat;
    /// `TurnInfo` of the seat on turn.
    std::optional<DynamicValueMap> turn;
    /// The dice rolled ahead for the seat on turn, or for the player's own.
    std::optional<DynamicValueList> preRolls;
    static auto fields()
    {
        return std::tuple{
            field(&RoomData::settings, "CF"),       field(&RoomData::rules, "BR"),
            field(&RoomData::seat, "SI"),           field(&RoomData::olderSeat, "IN"),
            field(&RoomData::roomId, "RI"),         field(&RoomData::teamRoomId, "TRI"),
            field(&RoomData::topRank, "TR"),        field(&RoomData::lastRank, "LR"),
            field(&RoomData::turnSeconds, "MT"),    field(&RoomData::missesAllowed, "MTM"),
            field(&RoomData::roundsPlayed, "RD"),   field(&RoomData::slowMode, "SM"),
            field(&RoomData::seats, "PL"),          field(&RoomData::state, "RS"),
            field(&RoomData::playedByServer, "PB"), field(&RoomData::currentSeat, "CI"),
            field(&RoomData::turn, "TI"),           field(&RoomData::preRolls, "RL"),
        };
    }
};

} // namespace tavrun::msg
