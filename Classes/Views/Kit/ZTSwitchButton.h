#pragma once

#include "Engine/Scene/Layer.h"
#include "Views/Kit/CustomButtonEvent.h"

#include <functional>
#include <string_view>

namespace engine {
class Widget;
}

namespace tavrun {

/// A two-sided switch over a layout's node that holds a "button" and a "highlight". Each press tells the callback which
/// side it leaves, then slides the highlight to the other side while the button jumps there. The node stays where the
/// layout put it.
class ZTSwitchButton final : public engine::Layer {
public:
    using Callback = std::function<void(engine::Widget* button, CustomButtonEvent leaving)>;

    /// Names the node's "button" and listens to it.
    void initialise(engine::Node* node, std::string_view name, Callback callback);
    /// Without a highlight, nothing moves and presses stay unanswered.
    void setSide(bool side, bool animate);
    /// Answers nothing until a side has been set.
    void toggleButtonPressed();

private:
    enum class Side { Unset = 0, False = 1, True = 2 };

    Callback callback;
    engine::Widget* button = nullptr;
    engine::Node* highlight = nullptr;
    Side side = Side::Unset;
};

} // namespace tavrun
