#pragma once

#include "Engine/Layout/LayoutValue.h"
#include "Engine/Scene/Node.h"

#include <map>

// The types of node that a layout can name, and what each of their keys means.
namespace engine::layouts {

/// A node's keys, after its styles have been merged in and its parameters filled.
using Keys = std::map<std::string_view, const Json*>;

/// A new node of the type that the keys name or imply; null for an unknown type.
[[nodiscard]] Ref<Node> createPlainNode(const Keys& keys);

/// Gives the node what the keys say, but for those that only the loader can serve. An unknown key is a problem too.
[[nodiscard]] Problem applyKeys(Node& node, const Keys& keys, Size parentSize);

} // namespace engine::layouts
