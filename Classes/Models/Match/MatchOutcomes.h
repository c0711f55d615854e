#pragma once

#include "Core/Values/DynamicValue.h"

#include <string_view>

namespace tavrun {

/// What a match action settles but cannot show: the end of the match for this device, and its result. The match
/// controller answers with its popups; a test may listen in its place.
class MatchOutcomes {
public:
    /// The match controller, unless a stand-in has taken its place.
    [[nodiscard]] static MatchOutcomes& current();
    /// Null gives the place back to the match controller. The stand-in must outlive its turn.
    static void replace(MatchOutcomes* standIn);

    /// This device can no longer play the match. Both texts are text keys or texts of their own; the match ends when
    /// the player has read them.
    virtual void dismissFromMatch(std::string_view header, std::string_view message) = 0;
    /// The match is over. `ranks` maps each rank to a seat's row (`GameEnd::resultRow`); the partners of a team room
    /// are shown together.
    virtual void showResult(std::string_view message, DynamicValueIntKeyMap ranks, bool byTeams,
                            bool isPassAndPlay) = 0;

protected:
    ~MatchOutcomes() = default;
};

} // namespace tavrun
