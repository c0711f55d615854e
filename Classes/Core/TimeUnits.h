#pragma once

/// Spans of time, in seconds.
namespace tavrun::TimeUnits {

inline constexpr int ONE_MINUTE = 60;
inline constexpr int ONE_HOUR = 60 * ONE_MINUTE;
inline constexpr int ONE_DAY = 24 * ONE_HOUR;

} // namespace tavrun::TimeUnits
