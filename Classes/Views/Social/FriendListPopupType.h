#pragma once

namespace tavrun {

/// Which friend list is open, as the view that opened it chose: what each friend's button does, and whether the list
/// has the lucky dice's two tabs. The friend cards read it to label their button.
enum class FriendListPopupType {
    None = 0,
    /// Invite a friend to the table of the match on screen.
    SeatInvite = 1,
    /// The lobby's friends, each to be challenged.
    Challenge = 3,
    /// Send lucky dice, to friends who play and to friends who may be invited.
    LuckyDice = 4,
    /// Invite a friend to the online match being set up.
    MatchInvite = 5,
};

} // namespace tavrun
