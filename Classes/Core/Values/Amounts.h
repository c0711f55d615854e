#pragma once

#include <concepts>
#include <limits>

namespace tavrun {

/// A sum that stops at the ends of its type. Amounts come from the server, so any of them may be extreme.
template <std::signed_integral Amount>
[[nodiscard]] constexpr Amount cappedSum(Amount first, Amount second)
{
    using Limits = std::numeric_limits<Amount>;
    if (second > 0 && first > Limits::max() - second) {
        return Limits::max();
    }
    if (second < 0 && first < Limits::min() - second) {
        return Limits::min();
    }
    return first + second;
}

template <std::signed_integral Amount>
[[nodiscard]] constexpr Amount cappedDifference(Amount first, Amount second)
{
    // The lowest value has no negative, so it is taken off in two steps.
    return second < 0 ? cappedSum<Amount>(cappedSum<Amount>(first, -(second + 1)), 1)
                      : cappedSum<Amount>(first, -second);
}

template <std::signed_integral Amount>
[[nodiscard]] constexpr Amount cappedProduct(Amount first, Amount second)
{
    using Limits = std::numeric_limits<Amount>;
    Amount product = 0;
    if (__builtin_mul_overflow(first, second, &product)) {
        return (first < 0) == (second < 0) ? Limits::max() : Limits::min();
    }
    return product;
}

} // namespace tavrun
