#pragma once

#include "Core/Values/DynamicValue.h"

namespace tavrun {

/// How the result of a match is laid out.
enum class GameEndPopupType {
    Ranks = 0,
    Teams = 1,
    /// The match goes on without the player: those who have no rank yet fill the free places.
    RanksAndOthers = 2,
};

/// The players by rank, and those without a rank yet. A player is a map of "name", "profilePic", "avatarId", "snuid",
/// "index" and "coinWin" (`GameEnd::resultRow`).
struct MatchStandings {
    DynamicValueIntKeyMap ranks;
    DynamicValueList others;
};

} // namespace tavrun
