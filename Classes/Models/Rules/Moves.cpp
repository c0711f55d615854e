/*
 * Stores what each token may do as a short list of options, sorted by steps with no number of
 * steps twice, and converts these lists and paths to dynamic values. Token numbers index the array
 * unchecked, so they must lie from 0 to kTokenCount - 1.
 */
#include "Models/Rules/Moves.h"

#include <algorithm>
#include <utility>

namespace tavrun {

DynamicValueList toValue(const Path& path)
{
    return {path.begin(), path.end()};
}

void Moves::allow(int token, int steps, MoveKind kind)
{
    Options& allowed = options[static_cast<std::size_t>(token)];
    // With 2 and 6 present, a 4 goes between them, while another 6 only replaces the kind.
    const auto next = std::ranges::lower_bound(allowed, steps, {}, &Option::steps);
    if (next != allowed.end() && next->steps == steps) {
        next->kind = kind;
    } else {
        allowed.insert(next, {steps, kind});
    }
}

void Moves::moveTo(Moves& other, int token)
{
    const auto index = static_cast<std::size_t>(token);
    // The source is left empty, so allows() and tokenCount() no longer include the token here.
    other.options[index] = std::exchange(options[index], {});
}

bool Moves::empty() const
{
    return std::ranges::all_of(options, [](const Options& allowed) { return allowed.empty(); });
}

int Moves::tokenCount() const
{
    return static_cast<int>(std::ranges::count_if(options, [](const Options& allowed) { return !allowed.empty(); }));
}

DynamicValueIntKeyMap Moves::toValue() const
{
    DynamicValueIntKeyMap movable;
    for (int token = 0; token < kTokenCount; ++token) {
        // Skipped before the lookup below, which would create an entry for a token that cannot
        // move.
        if (!allows(token)) {
            continue;
        }
        DynamicValueIntKeyMap& steps = movable[token].asIntKeyMap();
        for (const auto& [count, kind] : of(token)) {
            steps[count] = kind;
        }
    }
    return movable;
}

} // namespace tavrun
