/*
 * Shows whether the player's XP booster is running and explains it in a tooltip. The state is read
 * from the current user on entry and at each toggle event, and picks the animation to play; buying
 * and activating send events that play animations of their own. The tooltip is filled when it
 * opens and goes away after five seconds, at a second press, or when the state is checked again.
 */
#include "Views/Lobby/XpBooster.h"

#include "Controllers/PopupController.h"
#include "Controllers/UserController.h"
#include "Core/Events/ZTEventListener.h"
#include "Core/Names/Events.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Animation/Timeline.h"
#include "Models/Player/User.h"
#include "Views/Kit/NamedChild.h"
#include "Views/Kit/ViewUtils.h"

#include <string>

namespace tavrun {
namespace {

constexpr engine::Vec2 kTooltipStart{0, -105};
constexpr engine::Vec2 kTooltipRest{0, -85};
constexpr float kTooltipRiseSeconds = 0.2f;
constexpr float kTooltipSeconds = 5.0f;

const NamedChild kActivePart{XpBooster::kView, "infoTooltip", "active"};
const NamedChild kInactivePart{XpBooster::kView, "infoTooltip", "inactive"};

// Valid only while there is a current user, as the pointer is followed without a test.
const User& player()
{
    return *UserController::sharedController()->getCurrentUser();
}

} // namespace

XpBooster* XpBooster::createFromCSB()
{
    return loadView<XpBooster>();
}

bool XpBooster::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    const MemberBinding offered{kView, name, node};
    return offered.bind("infoTooltip", infoTooltip);
}

void XpBooster::initChildren()
{
    timeline = runTimeline<XpBooster>(this);
    if (timeline) {
        // Both ends are only marks for now.
        timeline->onEnd("boughtAnim", [] {});
        timeline->onEnd("active", [] {});
    }
}

void XpBooster::onEnter()
{
    Listening::onEnter();
    initListeners();
    onCheckBoosterState();
}

void XpBooster::initListeners()
{
    subscribe(this, Events::EVENT_BOOSTER_BUY_ANIM, [this] { timeline->play("boughtAnim"); });
    subscribe(this, Events::EVENT_BOOSTER_ACTIVE_ANIM, [this] { timeline->play("active"); });
    subscribe(this, Events::EVENT_TOGGLE_BOOSTER, [this] { onCheckBoosterState(); });
}

// An open tooltip is closed first, since its text and its active or inactive part were chosen for
// the state at its opening.
void XpBooster::onCheckBoosterState()
{
    hideTooltip();
    if (timeline) {
        timeline->play(player().isBoosterActive() ? "active" : "inactive");
    }
}

void XpBooster::showTooltip()
{
    // The info button works as a switch: a press while the tooltip shows only closes it.
    if (infoTooltip->isVisible()) {
        hideTooltip();
        return;
    }
    const bool running = player().isBoosterActive();
    engine::Node* active = kActivePart.in(infoTooltip);
    if (active != nullptr) {
        active->setVisible(running);
    }
    if (engine::Node* inactive = kInactivePart.in(infoTooltip)) {
        inactive->setVisible(!running);
    }
    if (running) {
        // Set once for this opening; the tooltip does not count down.
        ViewUtils::findAndSetText(active, "multiplier", "x " + std::to_string(player().getBoostMultiplier()));
        ViewUtils::findAndSetText(active, "timeleft", player().getBoostTimeLeft());
    }

    using namespace engine::actions;
    infoTooltip->setVisible(true);
    infoTooltip->setPosition(kTooltipStart);
    // Both actions start together: the tooltip rises from -105 to -85 in 0.2 seconds, while the
    // five seconds until it hides already run.
    infoTooltip->run(moveTo(kTooltipRiseSeconds, kTooltipRest, Ease::BackOut));
    infoTooltip->run(after(kTooltipSeconds, [this] { infoTooltip->setVisible(false); }));
}

void XpBooster::hideTooltip()
{
    // Stopping the actions also cancels the pending hide. Otherwise a tooltip closed after 4
    // seconds and reopened half a second later would be hidden by the old timer after another half
    // second.
    infoTooltip->stopAllActions();
    infoTooltip->setVisible(false);
}

void XpBooster::showActiveState()
{
    // The pose in which the booster runs, held still.
    if (timeline) {
        timeline->play("active");
        timeline->pause();
    }
}

void XpBooster::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    if (button->name() == "xpBoosterInfoBtn") {
        showTooltip();
    } else if (button->name() == "infoBoosterBtn") {
        // The tooltip is closed along with the way to the shop, so it is not still open behind the
        // popup.
        PopupController::sharedController()->openShopPopup(ShopType::XpBoosters, "XP_STORE");
        hideTooltip();
    }
}

} // namespace tavrun
