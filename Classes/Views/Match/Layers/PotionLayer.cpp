/*
 * Runs a potion button that sits in another view's layout. initialise finds the button and its
 * companions by name and keeps plain pointers to them, so a part the layout lacks stays null and
 * the other methods pass over it. An accepted tap locks the button, sets elapsed to zero and
 * starts the frame updates; update then advances the timer and unlocks the button at the limit.
 * The count is written separately, whenever the potion event arrives.
 */
#include "Views/Match/Layers/PotionLayer.h"

#include "Controllers/SoundController.h"
#include "Controllers/UserController.h"
#include "Core/DeviceController.h"
#include "Core/Events/ZTEventListener.h"
#include "Core/Names/Events.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Graphics/Picture.h"
#include "Engine/Scene/RadialProgress.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"
#include "Models/Player/User.h"
#include "Views/Kit/ViewUtils.h"

#include <cmath>

namespace tavrun {
namespace {

using namespace engine::actions;

constexpr auto kUseButton = "usePotionBtn";
constexpr auto kTimerFrame = "circle-big.png";
constexpr int kTimerOpacity = 150;
constexpr float kTimerScale = 2.0f;
constexpr auto kUnlockSound = "bubble.mp3";

} // namespace

PotionLayer::PotionLayer()
{
    // It works for a view that never adds it to a scene.
    onEnter();
}

void PotionLayer::onEnter()
{
    Listening::onEnter();
    subscribe(this, Events::EVENT_USER_POTION_UPDATE, [this] { onUserPotionUpdate(); });
}

void PotionLayer::initialise(engine::Node* holder, Callback callback)
{
    // Stored before the null check, so a null holder still replaces the callback while the nodes
    // stay as they were.
    onUse = std::move(callback);
    if (holder == nullptr) {
        return;
    }
    if ((useButton = holder->child<engine::Widget>(kUseButton)) != nullptr) {
        ViewUtils::getInstance()->addButtonListener(
            useButton, [this](engine::Widget* button, CustomButtonEvent event) { onButtonClicked(button, event); },
            this);
    }
    if (engine::Picture::hasFrame(kTimerFrame)) {
        timer = engine::create<engine::RadialProgress>(engine::Picture::frame(kTimerFrame));
        timer->setOpacity(kTimerOpacity);
        timer->setPercent(100);
        timer->setScale(kTimerScale);
        timer->setColor(engine::kBlack);
        if (engine::Node* timeNode = holder->child("timeNode")) {
            timeNode->addChild(timer);
        }
    }
    container = holder;
    hint = holder->child("helperText");
}

int PotionLayer::potions()
{
    const User* user = UserController::sharedController()->getCurrentUser();
    return user != nullptr ? user->getPotions() : 0;
}

void PotionLayer::onButtonClicked(engine::Widget* button, CustomButtonEvent event)
{
    // With no potions, or no current user, which potions() counts as 0, the tap neither locks the
    // button nor reaches the callback.
    if (button == nullptr || button->name() != kUseButton || potions() <= 0) {
        return;
    }
    if (useButton != nullptr) {
        useButton->setEnabled(false);
    }
    elapsed = 0;
    startUpdates();
    if (onUse) {
        // The call goes through a copy, so a callback that sets another one through initialise
        // does not destroy the function that is running.
        const Callback use = onUse;
        use(button, event);
    }
}

void PotionLayer::update(float seconds)
{
    elapsed += seconds;
    if (elapsed >= kCoolDownSeconds) {
        stopUpdates();
        if (useButton != nullptr) {
            useButton->setEnabled(true);
            // The bounce takes a quarter of a second and ends at 1.0, the same resting scale that
            // stopAnimation sets.
            useButton->run(sequence({scaleTo(0.05f, 0.8f), scaleTo(0.15f, 1.4f), scaleTo(0.05f, 1.0f)}));
        }
        SoundController::sharedController()->playSound(kUnlockSound);
        if (timer != nullptr) {
            timer->setPercent(100);
        }
        return;
    }
    if (timer != nullptr) {
        // Cut to whole percents: 1 second of the 3 gives 33, and 2.9 seconds give 96.
        timer->setPercent(std::trunc(elapsed / kCoolDownSeconds * 100));
    }
}

void PotionLayer::onUserPotionUpdate()
{
    const User* user = UserController::sharedController()->getCurrentUser();
    auto* count = useButton != nullptr ? useButton->child<engine::Text>("countSpell") : nullptr;
    if (user != nullptr && container != nullptr && count != nullptr) {
        count->setLiteral(DeviceController::sharedController()->formatNumber(user->getPotions(), false));
    }
}

void PotionLayer::animateTillNextUse()
{
    if (hint == nullptr || useButton == nullptr || potions() <= 0) {
        return;
    }
    useButton->run(forever(sequence({scaleTo(0.5f, 1.1f), scaleTo(0.25f, 0.8f), scaleTo(0.25f, 1.0f)})));
    pulsing = true;
}

void PotionLayer::stopAnimation()
{
    pulsing = false;
    if (useButton != nullptr) {
        // This ends an unlock bounce as well as the pulse. A stopped action leaves the button at
        // the size it had reached, so the scale is put back by hand.
        useButton->stopAllActions();
        useButton->setScale(1);
    }
}

void PotionLayer::toggle(bool show)
{
    if (container != nullptr) {
        container->setVisible(show);
    }
}

void PotionLayer::reset()
{
    // If updates are still running, the next frame takes the closing branch of update, with its
    // bounce and sound.
    elapsed = kCoolDownSeconds;
    if (timer != nullptr) {
        timer->setPercent(100);
    }
    if (useButton != nullptr) {
        useButton->setEnabled(true);
    }
}

} // namespace tavrun
