#pragma once

#include "Engine/Events/Touch.h"

namespace engine {
class Node;
}

namespace tavrun {

/// How a button's last press stands. The button keeps it in its action tag.
enum class PressState { Open = 0, Handled = 2, Cancelled = 3 };

void setPressState(engine::Node& button, PressState state);

/// Dims and shrinks a button while the finger is on it. Answers whether this phase completes a click.
[[nodiscard]] bool showPressFeedback(engine::Node& button, engine::TouchPhase phase);

} // namespace tavrun
