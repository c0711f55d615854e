#pragma once

#include "Engine/Scene/Node.h"

#include <string>
#include <string_view>
#include <vector>

/// What a player can see of the stage.
namespace tavrun::drive::screen {

/// The nodes on screen at a path of names or custom properties, such as "option2/buyBtn"; those in front come first.
/// On screen means shown, neither faded out nor scaled to nothing, and with its centre inside the frame.
[[nodiscard]] std::vector<engine::Node*> findAll(std::string_view path);
/// The first of them, or null.
[[nodiscard]] engine::Node* find(std::string_view path);

/// In the stage's coordinates.
[[nodiscard]] engine::Vec2 centreOf(const engine::Node& node);

/// The texts that the node and the nodes below it show.
[[nodiscard]] std::vector<std::string> textsOf(const engine::Node& node);

/// The names from the scene down to the node.
[[nodiscard]] std::string pathOf(const engine::Node& node);

} // namespace tavrun::drive::screen
