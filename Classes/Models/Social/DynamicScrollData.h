#pragma once

#include "Engine/Scene/Node.h"

#include <vector>

namespace tavrun {

/// What one card of a recycling list shows. A list finds an item's kind by a dynamic cast. Items are nodes only so
/// that they are counted; none is ever added to a scene.
class DynamicScrollData : public engine::Node {};

using DynamicScrollList = std::vector<engine::Ref<DynamicScrollData>>;

} // namespace tavrun
