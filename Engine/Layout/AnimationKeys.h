#pragma once

#include "Engine/Animation/TimelineScript.h"
#include "Engine/Layout/LayoutValue.h"

namespace engine::layouts {

/// Adds a layout's "animations" to the script.
[[nodiscard]] Problem readAnimations(const Json& animations, TimelineScript& script);

} // namespace engine::layouts
