#pragma once

#include "Engine/Widgets/Widget.h"

namespace engine {

/// The second base of a node that answers for the layout it is built from. It is asked for the handlers that the layout
/// names, and is offered each later node of its file that has a custom property.
class LayoutOwner {
public:
    virtual ~LayoutOwner() = default;

    /// An empty handler leaves the widget without one.
    [[nodiscard]] virtual Widget::TouchHandler onLocateTouchCallback(std::string_view name) = 0;
    [[nodiscard]] virtual Widget::ClickHandler onLocateClickCallback(std::string_view name) = 0;
    [[nodiscard]] virtual Widget::EventHandler onLocateEventCallback(std::string_view name) = 0;

    /// Answers whether the owner has a member of that name.
    virtual bool onLocateMemberCallback(std::string_view name, Node* node) = 0;
};

} // namespace engine
