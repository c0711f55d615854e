/*
 * Turns the handler names of a layout into lambdas that call this object's virtual methods, so a
 * view only overrides the method. The lambdas hold a bare `this`, so the object must live as long
 * as they can be called.
 */
#include "Views/Kit/NodeCallback.h"

#include "Controllers/SoundController.h"
#include "Views/Kit/PressFeedback.h"

namespace tavrun {

using engine::TouchPhase;
using engine::Widget;

Widget::TouchHandler NodeCallback::onLocateTouchCallback(std::string_view name)
{
    if (name == "onTouch") {
        return [this](Widget* sender, TouchPhase phase) { onTouch(sender, phase); };
    }
    if (name == "onBtnTouch") {
        return [this](Widget* sender, TouchPhase phase) { onButtonTouch(sender, phase); };
    }
    // An empty handler stands for a name that this class does not know.
    return {};
}

Widget::ClickHandler NodeCallback::onLocateClickCallback(std::string_view name)
{
    if (name == "onClick") {
        return [this](Widget* sender) { onClick(sender); };
    }
    return {};
}

Widget::EventHandler NodeCallback::onLocateEventCallback(std::string_view name)
{
    if (name == "onEvent") {
        return [this](Widget* sender, int event) { onEvent(sender, event); };
    }
    return {};
}

void NodeCallback::onButtonTouch(Widget* sender, TouchPhase phase)
{
    // True only when a press ends while still open, so beginning, moving or cancelling a touch
    // makes no sound and no click.
    if (showPressFeedback(*sender, phase)) {
        SoundController::sharedController()->playSound("click.mp3");
        onButtonClicked(sender, CustomButtonEvent::Click);
    }
}

} // namespace tavrun
