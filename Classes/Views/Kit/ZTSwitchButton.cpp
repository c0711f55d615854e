/*
 * Keeps a button and its highlight on opposite sides. After initialise, setSide must be called
 * once to record a side; from then on each press reports that side and calls setSide with the
 * other.
 */
#include "Views/Kit/ZTSwitchButton.h"

#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Widget.h"

namespace tavrun {
namespace {

constexpr float kSlideSeconds = 0.15f;

} // namespace

void ZTSwitchButton::initialise(engine::Node* node, std::string_view name, Callback onToggle)
{
    callback = std::move(onToggle);
    button = node->child<engine::Widget>("button");
    if (button != nullptr) {
        button->setName(name);
        button->setClickHandler([this](engine::Widget* /*sender*/) { toggleButtonPressed(); });
    }
    highlight = node->child("highlight");
}

void ZTSwitchButton::setSide(bool onTrue, bool animate)
{
    if (highlight == nullptr) {
        return;
    }
    const float width = highlight->size().width;
    const float y = highlight->position().y;
    // With a highlight 60 wide, true puts the highlight at 0 and the button at 60; false swaps
    // them.
    const engine::Vec2 target{onTrue ? 0 : width, y};
    side = onTrue ? Side::True : Side::False;
    if (animate) {
        // A slide still running from an earlier press would compete with the new one for the
        // position.
        highlight->stopAllActions();
        highlight->run(engine::actions::moveTo(kSlideSeconds, target));
    } else {
        highlight->setPosition(target);
    }
    button->setPosition({onTrue ? width : 0, y});
}

void ZTSwitchButton::toggleButtonPressed()
{
    if (side == Side::Unset) {
        return;
    }
    const bool leavingTrue = side == Side::True;
    if (callback) {
        callback(button, leavingTrue ? CustomButtonEvent::SecondSide : CustomButtonEvent::FirstSide);
    }
    setSide(!leavingTrue, true);
}

} // namespace tavrun
