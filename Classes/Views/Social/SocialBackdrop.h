#pragma once

namespace engine {
class Node;
} // namespace engine

namespace tavrun {

/// The full-screen popups of the board games stand on the lobby's plum gradient. It takes the place of the layout's
/// "background", which only marks where it goes, and covers the visible screen.
void replaceBackdrop(engine::Node* background);

} // namespace tavrun
