// The arithmetic of a set of lucky dice, which the server counts the same way.

#include "Models/Match/MatchTypes.h"
#include "Models/Social/LuckyDiceInfo.h"

#include <cstdint>
#include <cstdlib>

namespace tavrun {

std::string_view LuckyDiceInfo::combinationOf(int first, int second, int third)
{
    if (first == second && second == third) {
        return first == DiceNumber::SIX ? "triple6" : "triplet";
    }
    const std::int64_t step = std::int64_t{second} - first;
    if (std::abs(step) == 1 && third == second + step) {
        return "sequence";
    }
    return first == second || first == third || second == third ? "pair" : "any";
}

} // namespace tavrun
