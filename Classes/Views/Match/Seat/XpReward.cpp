/*
 * Plays an XP award in one or two timeline stages and credits the signed-in user. initChildren has
 * to run before the first show, as it ties the end of "animate" to animComplete and the end of
 * "booster" to hiding. `amount` holds what applyReward credits next: first the award, then the
 * booster's share. `showing` stays true until the last stage ends and tells show to break off a
 * running pop.
 */
#include "Views/Match/Seat/XpReward.h"

#include "Controllers/UserController.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Animation/Timeline.h"
#include "Engine/Widgets/Text.h"
#include "Models/Player/User.h"
#include "Views/Kit/NamedChild.h"

namespace tavrun {
namespace {

constexpr float kRiseSeconds = 2.5f;
constexpr float kFlightSeconds = 0.5f;

const NamedChild kDelta{XpReward::kView, "boosterNode", "delta"};

std::string xpText(int amount)
{
    return "+ " + std::to_string(amount) + " XP";
}

} // namespace

XpReward* XpReward::createFromCSB()
{
    return loadView<XpReward>();
}

void XpReward::initChildren()
{
    timeline = runTimeline<XpReward>(this);
    if (timeline) {
        timeline->onEnd("animate", [this] { animComplete(); });
        timeline->onEnd("booster", [this] {
            showing = false;
            hide();
        });
    }
}

void XpReward::show(int reward, engine::Vec2 target, bool applyNow)
{
    if (showing) {
        // Stopping the flight also takes the timeline off the node, so it is run again before it
        // plays.
        stopAllActions();
        if (timeline) {
            run(timeline);
        }
    }
    setVisible(true);
    if (rewardValue != nullptr) {
        rewardValue->setLiteral(xpText(reward));
    }
    showing = true;
    amount = reward;
    run(engine::actions::sequence(
        {engine::actions::delay(kRiseSeconds), engine::actions::moveTo(kFlightSeconds, target, engine::Ease::In)}));
    if (timeline) {
        timeline->play("animate");
    }
    if (applyNow) {
        applyReward();
    }
}

void XpReward::hide()
{
    // Leaves `showing` as it is; the handlers that end a pop clear it themselves.
    setVisible(false);
}

void XpReward::applyReward()
{
    User* player = UserController::sharedController()->getCurrentUser();
    if (amount != 0 && player != nullptr) {
        player->updateXP(amount);
    }
}

void XpReward::animComplete()
{
    const User* player = UserController::sharedController()->getCurrentUser();
    if (player == nullptr || !player->isBoosterActive()) {
        showing = false;
        hide();
        return;
    }
    // Only the part above the award: 20 XP at a multiplier of 3 gives 40. It is credited whatever
    // `applyNow` was.
    const int bonus = amount * (player->getBoostMultiplier() - 1);
    if (auto* delta = kDelta.in<engine::Text>(boosterNode)) {
        delta->setLiteral(xpText(bonus));
    }
    amount = bonus;
    applyReward();
    if (timeline) {
        timeline->play("booster");
    }
}

bool XpReward::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    const MemberBinding offered{kView, name, node};
    return offered.bind("rewardValue", rewardValue) || offered.bind("boosterNode", boosterNode);
}

} // namespace tavrun
