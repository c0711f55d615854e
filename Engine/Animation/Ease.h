#pragma once

namespace engine {

/// How a change is spread over its time.
enum class Ease { Linear, In, Out, InOut, BackIn, BackOut, BounceOut };

/// The share of the change that is done at the share `t` of the time: exactly 0 at 0 and 1 at 1.
[[nodiscard]] float eased(Ease ease, float t);

} // namespace engine
