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

/// A key that a node would not take, and why. The key is the text of the file, so that the loader can tell its line.
struct Rejection {
    std::string_view key;
    std::string why;
};

/// Gives the node what the keys say, but for those that only the loader can serve. An unknown key is rejected too, and
/// within an emitter the key that it would not take.
[[nodiscard]] std::optional<Rejection> applyKeys(Node& node, const Keys& keys, Size parentSize);

} // namespace engine::layouts
