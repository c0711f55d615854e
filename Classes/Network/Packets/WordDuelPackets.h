/*
 * Describes the messages of a duel, from finding a room through start, words and scores to the
 * result. The ones listed in Packet.cpp are built from user router messages and handed to
 * `UserController`; messages of the game router go to `GameController` and do not use these
 * structs. Each is read into a fresh object, so a missing key shows as the default given here and
 * not as a value from an earlier message.
 */
#pragma once

#include "Network/Packets/TypedPacket.h"

// The packets of the online word duel. They are understood when they arrive, but no screen acts on them.

namespace tavrun {

// Sent with the code of a friend. It is not in the incoming table, while its result is.
struct RoomFind final : TypedPacket<RoomFind> {
    static constexpr auto kType = PKT_ID::ROOM_FIND_PACKET;

    std::string friendCode;

    static auto fields() { return std::tuple{field(&RoomFind::friendCode, FID::FRIEND_CODE)}; }
};

// A missing key and a value equal to the default look the same here: a `gameType` of 0 may mean
// either.
struct RoomFindResult final : TypedPacket<RoomFindResult> {
    static constexpr auto kType = PKT_ID::ROOM_FIND_RESULT_PACKET;

    std::string error;
    int gameType = 0;
    std::string friendCode;

    static auto fields()
    {
        return std::tuple{
            field(&RoomFindResult::error, FID::ERROR),
            field(&RoomFindResult::gameType, FID::GAME_TYPE),
            field(&RoomFindResult::friendCode, FID::FRIEND_CODE),
        };
    }
};

// Carries the mode and type as numbers and the friend's code as text. A member left unset is still
// listed in the table with its default.
struct GameJoinPkt final : TypedPacket<GameJoinPkt> {
    static constexpr auto kType = PKT_ID::GAME_JOIN_PACKET;

    int gameMode = 0;
    int gameType = 0;
    std::string friendCode;

    static auto fields()
    {
        return std::tuple{
            field(&GameJoinPkt::gameMode, FID::GAME_MODE),
            field(&GameJoinPkt::gameType, FID::GAME_TYPE),
            field(&GameJoinPkt::friendCode, FID::FRIEND_CODE),
        };
    }
};

// Carries nothing but its type, so its arrival is the message. It still has to be in the incoming
// table to be recognized.
struct GameJoinAckPkt final : TypedPacket<GameJoinAckPkt> {
    static constexpr auto kType = PKT_ID::GAME_JOIN_ACK_PACKET;
};

// Most members have two keys, a short one from `FID` and a long one that matches the member's
// name. The last two have only the short key, so the long spelling does not work for them.
struct GameStartPkt final : TypedPacket<GameStartPkt> {
    static constexpr auto kType = PKT_ID::GAME_START_PACKET;

    int gameLength = 0;
    int oppLeftTime = 0;
    int userLeftTime = 0;
    // Text, unlike the scores and times, so it must be converted before it can be compared as a
    // number.
    std::string oppLevel;
    std::string oppName;
    // Kept as a list of dynamic values. Nothing here checks what the elements are, so a reader has
    // to do that.
    DynamicValueList wordList;
    int pointsPerWord = 0;
    int bonusTime = 0;
    bool isRematch = false;
    // 64 bits, unlike the other times in this struct, so values above 2147483647 fit.
    std::int64_t startTime = 0;
    int oppLeadTime = 0;

    static auto fields()
    {
        return std::tuple{
            renamed(&GameStartPkt::gameLength, FID::GAME_LENGTH, "gameLength"),
            renamed(&GameStartPkt::oppLeftTime, FID::OPP_LEFT_TIME, "oppLeftTime"),
            renamed(&GameStartPkt::userLeftTime, FID::USER_LEFT_TIME, "userLeftTime"),
            renamed(&GameStartPkt::oppLevel, FID::OPP_LEVEL, "oppLevel"),
            renamed(&GameStartPkt::oppName, FID::OPP_NAME, "oppName"),
            renamed(&GameStartPkt::wordList, FID::WORD_LIST, "wordList"),
            renamed(&GameStartPkt::pointsPerWord, FID::POINTS_PER_WORD, "pointsPerWord"),
            renamed(&GameStartPkt::bonusTime, FID::BONUS_TIME, "bonusTime"),
            renamed(&GameStartPkt::isRematch, FID::IS_REMATCH, "isRematch"),
            readOnly(&GameStartPkt::startTime, FID::START_TIME),
            readOnly(&GameStartPkt::oppLeadTime, FID::OPP_LEAD_TIME),
        };
    }
};

// The answer to a start, with no fields of its own. It is not in the incoming table.
struct GameStartAckPkt final : TypedPacket<GameStartAckPkt> {
    static constexpr auto kType = PKT_ID::GAME_START_ACK_PACKET;
};

// Restates a running game: what the start message gives, apart from the rematch flag and start
// time, plus both scores, the game's type, mode and state. Each member has a single key here, so
// the long names that `GameStartPkt` lists do not apply.
struct GameReconnectPkt final : TypedPacket<GameReconnectPkt> {
    static constexpr auto kType = PKT_ID::GAME_RECONNECT_PACKET;

    int gameLength = 0;
    int oppLeftTime = 0;
    int userLeftTime = 0;
    int oppScore = 0;
    int userScore = 0;
    // Without its key the game counts as found, so the remaining members may then be plain
    // defaults.
    bool notFound = false;
    DynamicValueList wordList;
    std::string oppName;
    std::string oppLevel;
    int gameType = 0;
    int gameMode = 0;
    // The one number here that does not start at 0: a payload without the key leaves the state at
    // 1.
    int gameState = 1;
    int oppLeadTime = 0;
    int pointsPerWord = 0;
    int bonusTime = 0;

    static auto fields()
    {
        return std::tuple{
            readOnly(&GameReconnectPkt::gameLength, FID::GAME_LENGTH),
            readOnly(&GameReconnectPkt::oppLeftTime, FID::OPP_LEFT_TIME),
            readOnly(&GameReconnectPkt::userLeftTime, FID::USER_LEFT_TIME),
            readOnly(&GameReconnectPkt::oppScore, FID::OPP_SCORE),
            readOnly(&GameReconnectPkt::userScore, FID::USER_SCORE),
            readOnly(&GameReconnectPkt::notFound, FID::NOT_FOUND),
            readOnly(&GameReconnectPkt::wordList, FID::WORD_LIST),
            readOnly(&GameReconnectPkt::oppName, FID::OPP_NAME),
            readOnly(&GameReconnectPkt::oppLevel, FID::OPP_LEVEL),
            readOnly(&GameReconnectPkt::gameType, FID::GAME_TYPE),
            readOnly(&GameReconnectPkt::gameMode, FID::GAME_MODE),
            readOnly(&GameReconnectPkt::gameState, FID::GAME_STATE),
            readOnly(&GameReconnectPkt::oppLeadTime, FID::OPP_LEAD_TIME),
            readOnly(&GameReconnectPkt::pointsPerWord, FID::POINTS_PER_WORD),
            readOnly(&GameReconnectPkt::bonusTime, FID::BONUS_TIME),
        };
    }
};

// A bare request without fields; `WordListPkt` is the struct that carries words.
struct GetWordPacket final : TypedPacket<GetWordPacket> {
    static constexpr auto kType = PKT_ID::GET_WORD_PACKET;
};

struct WordListPkt final : TypedPacket<WordListPkt> {
    static constexpr auto kType = PKT_ID::WORD_LIST_PACKET;

    // Empty both when the server sends an empty list and when the key is missing.
    DynamicValueList wordList;

    static auto fields() { return std::tuple{field(&WordListPkt::wordList, FID::WORD_LIST)}; }
};

// Reports a solved word. Nothing here fills in the time or the score, so the sender has to set
// them, or they go out as 0.
struct WordSolvedPkt final : TypedPacket<WordSolvedPkt> {
    static constexpr auto kType = PKT_ID::WORD_SOLVED_PACKET;

    bool potionUsed = false;
    int attempts = 0;
    int userScore = 0;
    std::int64_t timestamp = 0;

    static auto fields()
    {
        return std::tuple{
            field(&WordSolvedPkt::potionUsed, FID::POTION_USED),
            field(&WordSolvedPkt::attempts, FID::ATTEMPTS),
            field(&WordSolvedPkt::userScore, FID::USER_SCORE),
            field(&WordSolvedPkt::timestamp, FID::TIME_STAMP),
        };
    }
};

// Carries the opponent's score, and a time in 64 bits like that of `WordSolvedPkt`.
struct OppScoredPkt final : TypedPacket<OppScoredPkt> {
    static constexpr auto kType = PKT_ID::OPP_SCORED_PACKET;

    int oppScore = 0;
    std::int64_t timestamp = 0;

    static auto fields()
    {
        return std::tuple{
            readOnly(&OppScoredPkt::oppScore, FID::OPP_SCORE),
            readOnly(&OppScoredPkt::timestamp, FID::TIME_STAMP),
        };
    }
};

// The final tally of both players. A payload such as {"oppPoint":30,"userPoint":45} sets those two
// and leaves the times and word counts at 0.
struct GameResultPkt final : TypedPacket<GameResultPkt> {
    static constexpr auto kType = PKT_ID::GAME_RESULT_PACKET;

    int oppPoint = 0;
    int userPoint = 0;
    int userTimeLeft = 0;
    int oppTimeLeft = 0;
    int oppWordCount = 0;
    int userWordCount = 0;

    static auto fields()
    {
        // The keys are written out and happen to match the member names. They belong to the
        // message format, so renaming a member must not change its key.
        return std::tuple{
            field(&GameResultPkt::oppPoint, "oppPoint"),         field(&GameResultPkt::userPoint, "userPoint"),
            field(&GameResultPkt::userTimeLeft, "userTimeLeft"), field(&GameResultPkt::oppTimeLeft, "oppTimeLeft"),
            field(&GameResultPkt::oppWordCount, "oppWordCount"), field(&GameResultPkt::userWordCount, "userWordCount"),
        };
    }
};

} // namespace tavrun
