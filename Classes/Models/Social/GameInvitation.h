#pragma once

#include "Models/Match/MatchTypes.h"

#include <cstdint>
#include <string>

namespace tavrun {

/// The offer of a match with another player. Without a room code it is a challenge: the game's own suggestion to play
/// a friend who has just come online. The stake is in coins.
struct GameInvitation {
    /// Lets it wait for the steady state, and for so many seconds for each invitation that is waiting already.
    void queue(int secondsApart) const;

    std::string roomCode;
    std::string senderName;
    std::string senderId;
    RoomType roomType = RoomType::NONE;
    RoomMode roomMode = RoomMode::NORMAL;
    GameMode gameMode = GameMode::PRIVATE_TABLE;
    std::int64_t stake = 0;
};

} // namespace tavrun
