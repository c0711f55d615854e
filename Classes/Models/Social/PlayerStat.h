#pragma once

#include "Core/Values/DynamicValue.h"
#include "Models/Match/Messages/GameMessages.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tavrun {

/// A player's statistics card: the career figures that the server keeps, and the name and picture of the player's seat.
class PlayerStat {
public:
    /// A figure that the map lacks stays as it is.
    void init(const DynamicValueMap& figures);

    [[nodiscard]] std::int64_t getCoins() const { return figures.coins; }
    [[nodiscard]] std::int64_t getTotalWinAmount() const { return figures.totalWon; }
    [[nodiscard]] int getTwoGamesWon() const { return figures.twoPlayerWins; }
    [[nodiscard]] int getFourGamesWon() const { return figures.fourPlayerWins; }
    [[nodiscard]] int getTeamUpGamesWon() const { return figures.teamWins; }
    [[nodiscard]] int getGamesPlayed() const { return figures.gamesPlayed; }
    [[nodiscard]] int getWinStreak() const { return figures.winStreak; }
    [[nodiscard]] int getXP() const { return static_cast<int>(figures.xp); }
    void setXP(int value) { figures.xp = value; }

    [[nodiscard]] const std::string& getName() const { return name; }
    void setName(std::string_view value) { name = value; }
    [[nodiscard]] const std::string& getSNUID() const { return snuid; }
    void setSNUID(std::string_view value) { snuid = value; }
    [[nodiscard]] const std::string& getProfilePic() const { return profilePic; }
    void setProfilePic(std::string_view address) { profilePic = address; }
    [[nodiscard]] const std::string& getAvatarId() const { return avatarId; }
    void setAvatarId(std::string_view value) { avatarId = value; }

    /// The level follows from the XP, whatever the seat has said.
    [[nodiscard]] int getLevel() const;
    void setLevel(int value) { seatLevel = value; }
    /// The title of that level.
    [[nodiscard]] std::string getSignature() const;
    /// Such as "8 of 20".
    [[nodiscard]] std::string getGamesWon() const;
    /// Such as "40 %", or "N/A" before the first game.
    [[nodiscard]] std::string getWinRate() const;

private:
    [[nodiscard]] std::int64_t countWins() const;

    /// As the server's "PI" has them.
    msg::PlayerCard figures;
    int seatLevel = 0;
    std::string name;
    std::string snuid;
    std::string profilePic;
    std::string avatarId;
};

} // namespace tavrun
