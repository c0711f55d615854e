#pragma once

#include "Engine/Layout/LayoutOwner.h"
#include "Views/Kit/CustomButtonEvent.h"

namespace tavrun {

/// The second base of every view that is built from a layout. It answers the handler names "onTouch", "onBtnTouch",
/// "onClick" and "onEvent" with its operations of those names, and turns a button's touches into `onButtonClicked`.
class NodeCallback : public engine::LayoutOwner {
public:
    [[nodiscard]] engine::Widget::TouchHandler onLocateTouchCallback(std::string_view name) override;
    [[nodiscard]] engine::Widget::ClickHandler onLocateClickCallback(std::string_view name) override;
    [[nodiscard]] engine::Widget::EventHandler onLocateEventCallback(std::string_view name) override;
    /// A view with members overrides this with its rules; see `MemberBinding`.
    bool onLocateMemberCallback(std::string_view /*name*/, engine::Node* /*node*/) override { return false; }

    virtual void onTouch(engine::Widget* /*sender*/, engine::TouchPhase /*phase*/) {}
    virtual void onClick(engine::Widget* /*sender*/) {}
    virtual void onEvent(engine::Widget* /*sender*/, int /*event*/) {}
    /// The press feedback, and for a completed tap the click sound and `onButtonClicked`.
    virtual void onButtonTouch(engine::Widget* sender, engine::TouchPhase phase);

    /// Views tell their buttons apart by name.
    virtual void onButtonClicked(engine::Widget* button, CustomButtonEvent event) = 0;
};

} // namespace tavrun
