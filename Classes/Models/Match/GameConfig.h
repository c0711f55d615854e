#pragma once

#include "Core/Values/DynamicValue.h"
#include "Core/Values/FieldTable.h"
#include "Engine/Core/Ref.h"
#include "Models/Match/MatchTypes.h"

#include <cstdint>
#include <string>

namespace tavrun {

/// What kind of board-game match is played. It is passed and stored by value.
class GameConfig final : public engine::RefCounted {
    // Before its users, which take their type from it.
    static auto fieldsWithMode(Field<GameConfig, GameMode> mode)
    {
        return std::tuple{field(&GameConfig::players, "PP"),  field(&GameConfig::stake, "CS"),
                          field(&GameConfig::gameType, "GT"), mode,
                          field(&GameConfig::roomType, "RT"), field(&GameConfig::roomMode, "RM")};
    }

public:
    [[nodiscard]] bool isOnline() const { return tavrun::isOnline(gameMode); }

    /// The "CF" map of a request or a saved match.
    [[nodiscard]] DynamicValueMap toMap() const { return writeFields(*this); }
    /// Takes what the server's "CF" map gives. Unlike ours, it has the mode under "MO".
    void readRoomSettings(const DynamicValueMap& map) { readFields(*this, map); }

    /// The game writes the mode under "GM" and reads it under "MO", where its server writes it (`servedFields`).
    static auto fields() { return fieldsWithMode(renamed(&GameConfig::gameMode, "MO", "GM")); }
    static auto servedFields() { return fieldsWithMode(field(&GameConfig::gameMode, "MO")); }

    /// The number of seats: 2, 3 or 4.
    int players = 0;
    /// The entry fee, in coins.
    std::int64_t stake = 0;
    GameType gameType = GameType::NONE;
    GameMode gameMode = GameMode::TUTORIAL;
    RoomType roomType = RoomType::NONE;
    RoomMode roomMode = RoomMode::NORMAL;
    /// Of the private table or the team.
    std::string code;
    /// What a local match starts from: the seats under "PL", and the player's own under "SI".
    DynamicValueMap extra;
};

} // namespace tavrun
