#pragma once

#include "Core/Singleton.h"
#include "Models/Match/MatchTypes.h"

#include <cstdint>
#include <string_view>

namespace tavrun {

/// Takes the invitations to a match, whether they come from the server, in a push message or by a link, and lets them
/// wait their turn. It has no state of its own.
class NotificationController final : public engine::RefCounted, public Singleton<NotificationController> {
public:
    /// Dropped during the tutorial and under a stubborn popup. The stake is in coins.
    void onGameInvite(std::string_view roomCode, std::string_view senderName, std::string_view senderId,
                      RoomType roomType, RoomMode roomMode, GameMode gameMode, std::int64_t stake);

    /// Whether this app has such a match.
    [[nodiscard]] bool canPlay(GameMode gameMode, RoomType roomType, RoomMode roomMode) const;
};

} // namespace tavrun
