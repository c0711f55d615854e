/*
 * Covers the scene with a colour layer and turns a touch that ends on it into a request to close
 * its popup, if tapping may close it. The swallowing flag is fixed in the listener when that is
 * added, so changing it means replacing the listener.
 */
#include "Views/Kit/Overlay.h"

#include "Controllers/PopupController.h"
#include "Engine/Events/Touch.h"
#include "Engine/Scene/ColorLayer.h"

namespace tavrun {

void Overlay::initChildren(engine::Color color, bool swallows, bool closesOnTap)
{
    addChild(engine::makeRef<engine::ColorLayer>(color));
    addListeners(swallows);
    resetChildren(color, swallows, closesOnTap);
}

void Overlay::resetChildren(engine::Color /*color*/, bool swallows, bool closesOnTap)
{
    // Must run before the flag is stored below: it compares the new value with the old one, and
    // would otherwise never replace the listener.
    resetListeners(swallows);
    swallowTouches = swallows;
    closeOnOverlayTap = closesOnTap;
}

void Overlay::addListeners(bool swallows)
{
    engine::TouchListener listener;
    // Asked for each touch, so a hidden overlay claims none.
    listener.claims = [this](const engine::Touch&) { return isVisible(); };
    listener.swallows = swallows;
    listener.ended = [this](const engine::Touch&) { onTouchEnded(); };
    addTouchListener(std::move(listener));
}

void Overlay::resetListeners(bool swallows)
{
    if (swallows != swallowTouches) {
        removeTouchListeners();
        addListeners(swallows);
    }
}

void Overlay::hide()
{
    if (isVisible()) {
        setVisible(false);
        removeFromParent();
    }
}

void Overlay::onExit()
{
    Layer::onExit();
    removeTouchListeners();
}

void Overlay::onTouchEnded() const
{
    if (closeOnOverlayTap) {
        PopupController::sharedController()->closePopupOfOverlay(this);
    }
}

} // namespace tavrun
