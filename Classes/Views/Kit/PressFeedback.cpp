/*
 * Shows a press on a button by tint and scale, and decides whether the touch was a click. The
 * state in the action tag links the phases: Began opens the press, and Ended counts only while it
 * is still open.
 */
#include "Views/Kit/PressFeedback.h"

#include "Engine/Scene/Node.h"

namespace tavrun {
namespace {

constexpr engine::Color kPressedTint{210, 210, 210};
constexpr double kPressDepth = 0.1;

void pushIn(engine::Node& button)
{
    button.setColor(kPressedTint);
    // Relative to the current scale, so a button at 0.8 goes to 0.7 and `letGo` brings it back to
    // 0.8. The two must stay paired, or the button drifts in size.
    button.setScale(static_cast<float>(button.scaleX() - kPressDepth));
}

void letGo(engine::Node& button)
{
    button.stopAllActions();
    button.setColor(engine::kWhite);
    button.setScale(static_cast<float>(button.scaleX() + kPressDepth));
}

} // namespace

void setPressState(engine::Node& button, PressState state)
{
    button.setActionTag(static_cast<int>(state));
}

bool showPressFeedback(engine::Node& button, engine::TouchPhase phase)
{
    switch (phase) {
    case engine::TouchPhase::Began:
        pushIn(button);
        setPressState(button, PressState::Open);
        break;
    case engine::TouchPhase::Moved:
        break;
    case engine::TouchPhase::Cancelled:
        letGo(button);
        setPressState(button, PressState::Cancelled);
        break;
    case engine::TouchPhase::Ended:
        // A press already cancelled has been let go, so growing the button again here would leave
        // it too large.
        if (static_cast<PressState>(button.actionTag()) == PressState::Open) {
            letGo(button);
            return true;
        }
        break;
    }
    return false;
}

} // namespace tavrun
