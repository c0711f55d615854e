/*
 * Lets a button in a scrolling list tell a tap from a drag, and reports just the tap to the view.
 */
#include "Views/Social/ScrollableButton.h"

#include "Controllers/SoundController.h"
#include "Engine/Events/Touch.h"
#include "Engine/Widgets/Widget.h"
#include "Views/Kit/NodeCallback.h"

#include <memory>

namespace tavrun {
namespace {

constexpr float kDragUnits = 25;

} // namespace

void addScrollableButtonListener(engine::Widget* button, NodeCallback* view)
{
    // Each button follows its own touch, so each has its own mark.
    auto dragged = std::make_shared<bool>(false);
    engine::TouchListener listener;
    listener.claims = [button](const engine::Touch& touch) {
        return button->isEnabled() && button->acceptsTouchAt(touch.location);
    };
    listener.began = [dragged](const engine::Touch& /*touch*/) { *dragged = false; };
    listener.moved = [dragged](const engine::Touch& touch) {
        // Exactly 25 units still count as a tap: a move of 15 by 20 measures 25, one of 20 by 20
        // about 28. The mark stays set even if the finger comes back.
        if (!*dragged && (touch.location - touch.start).length() > kDragUnits) {
            *dragged = true;
        }
    };
    listener.ended = [button, view, dragged](const engine::Touch& /*touch*/) {
        if (!*dragged) {
            SoundController::sharedController()->playSound("click.mp3");
            view->onButtonClicked(button, CustomButtonEvent::Click);
        }
        *dragged = false;
    };
    listener.cancelled = [dragged](const engine::Touch& /*touch*/) { *dragged = false; };
    button->addTouchListener(std::move(listener));
    // Touches also go on to what lies behind, so a drag that starts on the button can still
    // scroll.
    button->setSwallowsTouches(false);
}

} // namespace tavrun
