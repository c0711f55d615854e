#pragma once

namespace tavrun {

/// The praise that a found answer earns.
enum class LoudSay { None, Great, Good, Excellent, Amazing, Awesome };

} // namespace tavrun
