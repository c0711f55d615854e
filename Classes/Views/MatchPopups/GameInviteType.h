#pragma once

namespace tavrun {

/// What the invitation panel offers.
enum class GameInviteType {
    None = 0,
    /// A friend has come online: play them at a private table.
    Challenge = 1,
    /// Another player has asked this one into a room.
    Invitation = 2,
};

} // namespace tavrun
