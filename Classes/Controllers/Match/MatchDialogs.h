#pragma once

#include "Core/Values/DynamicValue.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tavrun {

class Game;

/// What the match controller has to tell or ask the player, all of it in the message popup. `game` may be null.
class MatchDialogs {
public:
    MatchDialogs() = delete;

    /// Shows nothing for an unknown code. A refusal for want of coins also corrects the player's balance.
    static void explainJoinError(const DynamicValueMap& refusal);
    static void explainUnansweredJoin();
    /// The stake of a room is more coins than the player has; the way to the coin store.
    static void explainShortfall(std::int64_t stake, std::int64_t balance);
    /// The room is of a kind that this version of the game does not have; the way to the store page.
    static void offerUpgrade();
    /// Its button ends the match.
    static void explainFailedReconnection(std::string_view reason);

    /// What leaving now would mean.
    [[nodiscard]] static std::string exitWarning(const Game* game);
    /// The tutorial cannot be left.
    static void askAboutLeaving(const Game* game);
};

} // namespace tavrun
