#pragma once

#include "Models/Match/PlayerInfo.h"
#include "Models/Rules/BoardHelper.h"

#include <array>

namespace bench {

/// Four seats under `rules` with all sixteen tokens on the track, each three boxes behind the next from just past
/// its seat's start, so that every token can move.
inline void fillBoard(std::array<tavrun::PlayerInfo, tavrun::kSeatCount>& seats, tavrun::BoardHelper& rules)
{
    for (int index = 0; tavrun::PlayerInfo & seat : seats) {
        seat.setBoardHelper(&rules);
        seat.init(index, {});
        for (int token = 0; token < tavrun::kTokenCount; ++token) {
            seat.updatePiece(token, rules.getStartPos(index) + 1 + 3 * token);
        }
        ++index;
    }
}

} // namespace bench
