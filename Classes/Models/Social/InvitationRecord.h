#pragma once

#include "Core/Values/DynamicValue.h"
#include "Models/Social/GameInvitation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavrun {

/// The invitation into a room as it travels outside the game server: the JSON object that a social-network request
/// or a deep link carries to a friend, and that the friend's client reads back. The stake is in coins, times are in
/// milliseconds since the epoch.
struct InvitationRecord {
    /// A social request is good for this long; the copy in a deep link carries no end of its own.
    static constexpr std::int64_t kSocialRequestLifeMilliseconds = 1'800'000;

    /// The copy for a social-network request, which ends `kSocialRequestLifeMilliseconds` after `now`.
    [[nodiscard]] std::string toSocialRequest(std::int64_t now) const;
    /// The copy for a deep link.
    [[nodiscard]] std::string toDeepLink() const;

    /// What reading a stored deep-link copy comes to.
    enum class Reading {
        /// Not an invitation at all: the text stays where it is.
        NotInvitation,
        /// An invitation that is over, or lacks what a join needs: it is dropped, and its text with it.
        Dropped,
        Valid,
    };
    /// `storedEnd` is the end that the device gave the copy when it arrived; the record's own "EX" wins over it.
    [[nodiscard]] static Reading read(std::string_view text, std::int64_t storedEnd, std::int64_t now,
                                      GameInvitation& invitation);

    std::string playerId;
    std::string roomId;
    RoomType roomType = RoomType::CLASSIC;
    std::string socialId;
    std::string name;
    GameMode gameMode = GameMode::ONLINE;
    RoomMode roomMode = RoomMode::NORMAL;
    std::int64_t stake = 0;

private:
    [[nodiscard]] DynamicValueMap toMap() const;
};

} // namespace tavrun
