#pragma once

#include "Engine/Core/Geometry.h"

namespace tavrun {

/// Where a Parcheesi tap area reaches out from its token: its anchor, in fractions of its size, is put on the token's
/// centre, so an anchor of (0.5, 0.7) reaches further down than up. A lone movable token reaches away from the movable
/// tokens on the boxes before and after it, along the track as it turns there.
class TapAreaLocator {
public:
    TapAreaLocator() = delete;

    /// `relativeBox` counts from the own seat's start box, so that it follows the board as it lies on screen; 69 to
    /// 75 are the boxes of a home column and the yard. The counts are of movable tokens on the next and previous box.
    [[nodiscard]] static engine::Vec2 getAnchorPoint(int relativeBox, int nextCount, int previousCount);
};

} // namespace tavrun
