/*
 * Places and scales a popup for the screen, and animates its opening and closing. `playEntrance`
 * ends in `showComplete`, and `playExit` ends in `hideComplete`, which detaches the popup and
 * tells the controller.
 */
#include "Views/Kit/PopupLayer.h"

#include "Controllers/PopupController.h"
#include "Core/Globals.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Runtime/Stage.h"
#include "Views/Kit/ViewUtils.h"

namespace tavrun {
namespace {

using namespace engine::actions;

constexpr float kEntranceSeconds = 0.4f;
constexpr float kExitStepSeconds = 0.1f;
constexpr float kExitSwing = 0.1f;
constexpr float kTabletMarginPixels = 40;

} // namespace

void PopupLayer::initChildren()
{
    ViewUtils::focusWidget(this);
    // Comes second, so on a short screen its scale replaces one that `focusWidget` has set.
    responsiveUI();
}

void PopupLayer::responsiveUI()
{
    const engine::Size frame = engine::stage().frameSize();
    const float designPixels = kDesignSize.height * (frame.width / kDesignSize.width);
    if (frame.height < designPixels) {
        const float margin = Globals::isTablet() ? kTabletMarginPixels : 0;
        // With 1000 design pixels and a frame 800 high, the scale is 0.8, or (800 - 40) / 1000 =
        // 0.76 on a tablet.
        popupScale = (frame.height - margin) / designPixels;
        setScale(popupScale);
    }
}

void PopupLayer::playEntrance(float scale)
{
    setOpacity(255);
    // Ends an exit that is still running, whose last step would otherwise hide the popup just
    // opened. The opacity is restored above because the exit fades it out.
    stopAllActions();
    setVisible(true);
    setAnchor(engine::kCenter);
    setScale(0);
    run(sequence({scaleTo(kEntranceSeconds, scale, Ease::BackOut), call([this] { showComplete(); })}));
}

void PopupLayer::playExit(float scale)
{
    run(sequence({scaleTo(kExitStepSeconds, scale + kExitSwing), scaleTo(kExitStepSeconds, scale - kExitSwing),
                  call([this] { hideComplete(); })}));
    // Runs beside the sequence above: it waits out the swell and fades during the shrink, so both
    // end after 0.2 seconds.
    run(sequence({delay(kExitStepSeconds), fadeOut(kExitStepSeconds)}));
}

void PopupLayer::hideComplete()
{
    setVisible(false);
    removeFromParent(engine::Cleanup::Keep);
    if (PopupController* popups = PopupController::existing()) {
        popups->popupGone(this);
    }
}

void PopupLayer::close()
{
    PopupController::sharedController()->closePopup(this);
}

} // namespace tavrun
