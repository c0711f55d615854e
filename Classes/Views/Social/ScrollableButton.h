#pragma once

namespace engine {
class Widget;
} // namespace engine

namespace tavrun {

class NodeCallback;

/// Lets a button that lies in a scrolling list pass its touches on to the list. Only a touch that stays within 25 units
/// of where it came down is a tap: it plays the click and reaches the view's `onButtonClicked`; a longer one scrolls.
/// The button's layout gives it no touch handler of its own, or a tap would count twice.
void addScrollableButtonListener(engine::Widget* button, NodeCallback* view);

} // namespace tavrun
