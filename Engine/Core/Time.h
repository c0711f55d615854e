#pragma once

namespace engine {

/// Frame times are summed as floats, so thirty frames of 1/30 s fall a hair short of a second. What is due within this
/// many seconds counts as due.
inline constexpr float kTimeSlack = 1e-4f;

} // namespace engine
