#pragma once

#include "Engine/Core/Clock.h"

#include <cstdint>
#include <limits>

// What the parts of `Table` share, each in its own file by what it does: the seats, the turns, the moves and the end.

namespace tavrun::server::table {

/// In a row, as every game counts them: the second makes the seat leave.
inline constexpr int kMissesToLeave = 2;

inline engine::Clock::Seconds now()
{
    return engine::clock().now();
}

/// Adds, and stops at the end of the type's range rather than wrapping round.
template <typename Total>
void addCapped(Total& total, std::int64_t amount)
{
    if (__builtin_add_overflow(total, amount, &total)) {
        total = amount > 0 ? std::numeric_limits<Total>::max() : std::numeric_limits<Total>::min();
    }
}

} // namespace tavrun::server::table
