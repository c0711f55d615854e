/*
 * Looks up a tap area's anchor in fixed tables, by box and by which neighbours hold movable
 * tokens. The four tips are tried first, then a token without neighbours gets the middle, and the
 * rest go through the stretches. Tips and stretches together cover boxes 1 to 75 without overlap,
 * so the order of the entries does not matter.
 */
#include "Views/Match/TapAreaLocator.h"

#include <array>

namespace tavrun {
namespace {

// The letters name the side where the anchor sits, so the area reaches the other way: with L, 70
// percent of the width lies to the right of the token.
constexpr engine::Vec2 M{0.5f, 0.5f};
constexpr engine::Vec2 T{0.5f, 0.7f};
constexpr engine::Vec2 B{0.5f, 0.3f};
constexpr engine::Vec2 L{0.3f, 0.5f};
constexpr engine::Vec2 R{0.7f, 0.5f};

// Both ends are included. On boxes 6 to 11 a next token alone picks B, which reaches up, and a
// previous one alone picks T, which reaches down.
struct Stretch {
    int first;
    int last;
    engine::Vec2 previousOnly;
    engine::Vec2 nextOnly;
    engine::Vec2 both;
};

/// The straight stretches of each arm, and the boxes where the track turns a corner.
constexpr std::array kStretches{
    Stretch{1, 3, L, R, B},
    Stretch{23, 28, L, R, B},
    Stretch{66, 75, L, R, B},
    Stretch{6, 11, T, B, L},
    Stretch{49, 54, T, B, L},
    Stretch{15, 20, B, T, R},
    Stretch{40, 45, B, T, R},
    Stretch{32, 37, R, L, T},
    Stretch{57, 62, R, L, T},
    Stretch{4, 4, L, {0.7f, 0.3f}, T},
    Stretch{5, 5, {0.3f, 0.7f}, B, {0.3f, 0.3f}},
    Stretch{12, 12, T, R, {0.7f, 0.7f}},
    Stretch{65, 65, T, R, {0.7f, 0.7f}},
    Stretch{14, 14, L, T, {0.3f, 0.7f}},
    Stretch{29, 29, L, T, {0.3f, 0.7f}},
    Stretch{21, 21, B, {0.7f, 0.7f}, {0.7f, 0.3f}},
    Stretch{22, 22, {0.3f, 0.3f}, R, {0.7f, 0.3f}},
    Stretch{31, 31, B, L, {0.3f, 0.3f}},
    Stretch{46, 46, B, L, {0.3f, 0.3f}},
    Stretch{38, 38, R, {0.3f, 0.7f}, {0.7f, 0.7f}},
    Stretch{39, 39, {0.7f, 0.3f}, T, {0.7f, 0.7f}},
    Stretch{48, 48, R, B, {0.7f, 0.3f}},
    Stretch{63, 63, R, B, {0.7f, 0.3f}},
    Stretch{55, 55, T, {0.3f, 0.3f}, {0.3f, 0.7f}},
    Stretch{56, 56, {0.7f, 0.7f}, L, {0.3f, 0.7f}},
};

/// The tips of the arms heed only a crowd next to them, and then reach out of the arm.
constexpr std::array<std::pair<int, engine::Vec2>, 4> kTips{{{13, T}, {30, L}, {47, B}, {64, R}}};

} // namespace

engine::Vec2 TapAreaLocator::getAnchorPoint(int relativeBox, int nextCount, int previousCount)
{
    for (const auto& [tip, anchor] : kTips) {
        if (relativeBox == tip) {
            // One neighbour is not enough here: box 13 with counts of 1 and 0 stays centred.
            return nextCount >= 2 || previousCount >= 2 ? anchor : M;
        }
    }
    const bool hasNext = nextCount >= 1;
    const bool hasPrevious = previousCount >= 1;
    if (!hasNext && !hasPrevious) {
        return M;
    }
    for (const Stretch& stretch : kStretches) {
        if (relativeBox < stretch.first || relativeBox > stretch.last) {
            continue;
        }
        if (hasNext && hasPrevious) {
            return stretch.both;
        }
        return hasNext ? stretch.nextOnly : stretch.previousOnly;
    }
    return M;
}

} // namespace tavrun
