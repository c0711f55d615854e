#pragma once

#include "Engine/Scene/Node.h"

namespace tavrun {

/// A ring of small stars that fly out from a node's origin, grow and fade. They stay there, unseen, until the next
/// burst.
struct StarBurst {
    /// A whole number from `low` up to but not including `high`, drawn anew for each use.
    struct Chance {
        int low = 0;
        int high = 0;
    };

    Chance count;
    Chance distance;
    float firstScale = 1;
    Chance lastScaleInTenths;
    /// The flight sets the pace: a star grows during its first half, and fades after a sixth of it.
    float flightSeconds = 1;
    float fadeSeconds = 1;
    /// Whether three stars in four take one of several shades of gold.
    bool tinted = false;

    /// Shows the holder, with new stars in the place of its children.
    void playIn(engine::Node& holder) const;
};

/// The point that far from the origin, at an angle in degrees clockwise from straight up.
[[nodiscard]] engine::Vec2 pointOnCircle(double radius, double degrees);

} // namespace tavrun
