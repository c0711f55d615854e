/*
 * Shows the progress towards a chest in two stages. showPathChangeForLeveL() resets everything,
 * shows the steps already earned and fades the path in; lightStep() then adds the new step. Only
 * the last step enables the chest button, and a tap on it hides the path and publishes the event.
 */
#include "Views/Word/TreasurePath.h"

#include "Controllers/SoundController.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/ParticleSystem.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Views/Kit/NamedChild.h"

namespace tavrun {
namespace {

using namespace engine::actions;

constexpr float kCelebrationSeconds = 2.0f;
constexpr engine::Vec2 kSparkleOffset{20, 0};

const NamedChild kStep{TreasurePath::kView, "stepsContainer", "whiterect", TreasurePath::kSteps};

} // namespace

TreasurePath* TreasurePath::createFromCSB()
{
    return loadView<TreasurePath>();
}

bool TreasurePath::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    const MemberBinding offered{kView, name, node};
    return offered.bind("tapToOpen", tapToOpen) || offered.bind("levelaway", levelaway)
        || offered.bind("stepEffect", stepEffect) || offered.bind("stepsContainer", stepsContainer)
        || offered.bind("chestTapBtn", chestTapBtn);
}

void TreasurePath::initChildren()
{
    timeline = runTimeline<TreasurePath>(this);
    tapToOpen->setVisible(false);
    levelaway->setVisible(false);
    stepEffect->stop();
}

void TreasurePath::showPathChangeForLeveL(int level)
{
    // The view is reused, so whatever the last showing left behind is undone first, including the
    // "chestActive" clip, which loops. The button stays disabled until lightStep() decides on it.
    stepEffect->stop();
    stepEffect->clear();
    timeline->rewind();
    tapToOpen->setVisible(false);
    levelaway->setVisible(false);
    chestTapBtn->setEnabled(false);

    const int levelsLeft = levelsToChest(level);
    // `level` is the one to be played next. For level 4, two levels are left and step 3 is the new
    // one; for level 6, none are left and step 5 wakes the chest.
    const int newStep = kSteps - levelsLeft;
    levelaway->setText(std::to_string(levelsLeft) + " Levels away from next chest.");
    for (int number = 1; number <= kSteps; ++number) {
        if (engine::Node* each = step(number)) {
            // The new step stays hidden here, because lightStep() brings it in after the fade, 2.5
            // seconds from now.
            each->setVisible(number < newStep);
        }
    }
    setOpacity(0);
    run(sequence({delay(kCelebrationSeconds), fadeIn(0.5f), call([this, newStep] { lightStep(newStep); })}));
}

engine::Node* TreasurePath::step(int number) const
{
    return kStep.in(stepsContainer, number);
}

void TreasurePath::lightStep(int number)
{
    engine::Node* lit = step(number);
    // Without a node for the step nothing more happens, and the chest button remains disabled.
    if (lit == nullptr) {
        return;
    }
    lit->setVisible(true);
    lit->setScale(2);
    lit->run(scaleTo(0.5f, 1.0f));
    stepEffect->setPosition(lit->position() + kSparkleOffset);
    stepEffect->start();
    SoundController::sharedController()->playSound("new_box.mp3");

    const bool atChest = number == kSteps;
    levelaway->setVisible(!atChest);
    chestTapBtn->setEnabled(atChest);
    if (atChest) {
        // The invitation appears just before the step has finished shrinking to its normal size,
        // which takes 0.5 seconds. The button already works by then.
        lit->run(after(0.45f, [this] {
            tapToOpen->setVisible(true);
            timeline->play("chestActive", engine::Playback::Loop);
        }));
    }
}

void TreasurePath::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    if (button == chestTapBtn) {
        // Disabling the button before publishing lets one showing open the chest only once.
        chestTapBtn->setEnabled(false);
        hide();
        publish(Events::OPEN_CHEST);
    }
}

} // namespace tavrun
