#pragma once

namespace tavrun {

/// How the result of a match is laid out.
enum class GameEndPopupType {
    Ranks = 0,
    Teams = 1,
    /// The match goes on without the player: those who have no rank yet fill the free places.
    RanksAndOthers = 2,
};

} // namespace tavrun
