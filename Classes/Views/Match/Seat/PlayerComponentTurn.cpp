// The seat panel's dice and its turn timer.

#include "Controllers/Match/FtueController.h"
#include "Controllers/Match/GameController.h"
#include "Controllers/SoundController.h"
#include "Controllers/UserController.h"
#include "Core/Globals.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Animation/Timeline.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Scene/RadialProgress.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Models/Match/Game.h"
#include "Models/Match/PlayerInfo.h"
#include "Platform/AlertViewInterface.h"
#include "Views/Kit/NamedChild.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Match/GuideHand.h"
#include "Views/Match/Seat/PlayerComponent.h"

namespace tavrun {
namespace {

constexpr auto kTickTimer = "turnTimer";
constexpr float kTickSeconds = 0.04f;
constexpr int kLastSecondsMs = 7000;
constexpr engine::Color kRingGreen{0, 255, 0};
constexpr engine::Color kWhite{255, 255, 255};
constexpr engine::Color kGrey{166, 166, 166};
constexpr int kVibrationMs = 600;

constexpr int kRollFrames = 17;
constexpr float kFrameSeconds = 0.035f;
constexpr float kHalfRollSeconds = kFrameSeconds * (kRollFrames + 1) / 2;
constexpr float kRestScale = 0.8f;
constexpr float kDriftX = 7;
constexpr float kSpinSeconds = 1.5f;
constexpr int kRowLength = 5;
/// A seat that is not on turn keeps its last dice in sight for a moment.
constexpr float kOtherDiceSeconds = 2;
constexpr float kPointerBounce = 10;
constexpr float kPointerSeconds = 0.25f;

std::string faceOf(int value)
{
    return "dice" + std::to_string(value) + ".png";
}

// Accepts null, so callers can pass children that a layout may lack.
void show(engine::Node* node, bool visible)
{
    if (node != nullptr) {
        node->setVisible(visible);
    }
}

void tint(engine::Node* node, engine::Color colour)
{
    if (node != nullptr) {
        node->setColor(colour);
    }
}

const NamedChild kSeatGloss{PlayerComponent::kView, "activeMode", "seatGloss"};

void setFrameIfAny(engine::Sprite* sprite, const std::string& frame)
{
    if (sprite != nullptr && engine::Picture::hasFrame(frame)) {
        sprite->setFrame(frame);
    }
}

} // namespace

engine::Sprite* PlayerComponent::die(int number) const
{
    return diceGroup != nullptr ? diceGroup->child<engine::Sprite>("dice" + std::to_string(number)) : nullptr;
}

engine::Widget* PlayerComponent::getDiceButton() const
{
    return diceGroup != nullptr ? diceGroup->child<engine::Widget>("diceButton") : nullptr;
}

// `active` governs the button, its colours and the turn pointer, `white` only the tint of the
// dice. A roll passes (false, true) for no second press but bright faces; the end of a turn passes
// (false, false), which greys them.
void PlayerComponent::toggleDice(bool active, bool white)
{
    if (engine::Widget* button = getDiceButton()) {
        button->setEnabled(active);
        const engine::Color colour =
            active ? ViewUtils::getGlossyColorByIndex(seat) : ViewUtils::getDullColorByIndex(seat);
        tint(button->child("base"), colour);
        tint(button->child("marke"), colour);
        setTurnAnimation(active);
    }
    for (int number = 1; number <= diceCount; ++number) {
        tint(die(number), white ? kWhite : kGrey);
    }
}

// Zero marks a value as still awaited. The roll starts before the press is published, because
// rollDice sets diceLanded to 0: a setDice that answers during the publish is then only stored and
// does not finish the roll at once.
void PlayerComponent::pressDice()
{
    toggleDice(false, true);
    firstDie = 0;
    secondDie = 0;
    rollDice();
    publish(board::DicePressed{seat});
}

void PlayerComponent::rollDice()
{
    // Keeps the time left at the press in `remaining`, which completeRoll weighs for the undo
    // offer.
    pauseTimer();
    if (diceGroup == nullptr) {
        return;
    }
    // Also drops the delayed hide that deactivate may have queued on the group, which would take
    // the dice away mid-roll.
    diceGroup->stopAllActions();
    diceGroup->setVisible(true);
    diceLanded = 0;
    runDiceAnim(1, firstDie, 1.2f, diceCount == 2 ? -kDriftX : 0);
    if (diceCount == 2) {
        runDiceAnim(2, secondDie, 1.0f, kDriftX);
    }
    SoundController::sharedController()->playSound("dice_roll.mp3");
    toggleDice(false, true);
    hideSpinner();
}

// Runs three actions side by side on one die: the frames, a drift out and back, and a swell to
// `peakScale` and down to rest, whose end calls dieLanded. Two dice get offsets of -7 and 7, so
// they part and meet again.
void PlayerComponent::runDiceAnim(int number, int value, float peakScale, float offset)
{
    engine::Sprite* rolling = die(number);
    if (rolling == nullptr) {
        return;
    }
    engine::Vec2& home = number == 1 ? firstDieHome : secondDieHome;
    if (home == engine::Vec2{}) {
        home = rolling->position();
    }
    std::vector<std::string> frames;
    for (int i = 1; i <= kRollFrames; ++i) {
        // Cycles through six pictures: i = 1 gives 2, i = 5 gives 6 and i = 6 gives 1.
        frames.push_back("diceroll" + std::to_string(i % 6 + 1) + ".png");
    }
    // While the value is awaited, the tumble ends on the picture the die had before; dieLanded or
    // setDice puts the real face on.
    frames.push_back(value != 0 ? faceOf(value) : std::string(rolling->picture().name()));
    std::erase_if(frames, [](const std::string& frame) { return !engine::Picture::hasFrame(frame); });
    using namespace engine::actions;
    rolling->stopAllActions();
    if (!frames.empty()) {
        rolling->run(animateFrames(std::move(frames), kFrameSeconds));
    }
    rolling->run(sequence({moveBy(kHalfRollSeconds, {offset, 0}), moveBy(kHalfRollSeconds, {-offset, 0})}));
    rolling->run(sequence({scaleTo(kHalfRollSeconds, peakScale), scaleTo(kHalfRollSeconds, kRestScale),
                           call([this, number] { dieLanded(number); })}));
}

// Shows a value that came during the tumble. When the last die is down and a value is still
// missing, the spinner turns until setDice brings it.
void PlayerComponent::dieLanded(int number)
{
    ++diceLanded;
    const int value = number == 1 ? firstDie : secondDie;
    if (value != 0) {
        setResult(number == 1 ? "dice1" : "dice2", value);
    }
    if (diceLanded != diceCount) {
        return;
    }
    if (firstDie == 0 || (diceCount == 2 && secondDie == 0)) {
        showSpinner();
        return;
    }
    completeRoll();
}

// Values may come before or after the landing. With diceLanded at 1 of 2 they are only stored, and
// dieLanded finishes the roll; after the landing this method does. Each call on landed dice
// completes a roll and publishes a report, so showDice is the one to use for faces alone.
void PlayerComponent::setDice(int first, int second)
{
    firstDie = first;
    secondDie = second;
    if (diceLanded != diceCount) {
        return;
    }
    setResult("dice1", first);
    if (diceCount == 2) {
        setResult("dice2", second);
    }
    hideSpinner();
    completeRoll();
}

// waitForUndo reads `remaining`, so it must be asked before resetTimer overwrites it. Without an
// offer the turn gets its full time again. resumeTimer then rebuilds the end time from
// `remaining`, and after an offer it is what starts the ticking again.
void PlayerComponent::completeRoll()
{
    board::DiceRollComplete report{.seat = seat};
    const PlayerInfo* shown = player();
    if (shown != nullptr && waitForUndo(*shown)) {
        // The turn goes on from the time that was left when the dice were pressed.
        showUndo();
    } else {
        report.undoOffered = false;
        resetTimer(totalTime);
    }
    resumeTimer();
    if (diceCount == 1) {
        updateRolledNumbers();
    }
    publish(report);
}

void PlayerComponent::showSpinner()
{
    if (spinner != nullptr) {
        // Stopping first keeps repeated calls from stacking endless rotations, which would add up
        // to a faster spin.
        spinner->stopAllActions();
        spinner->run(engine::actions::forever(engine::actions::rotateBy(kSpinSeconds, 360)));
        spinner->setVisible(true);
    }
}

void PlayerComponent::hideSpinner()
{
    if (spinner != nullptr) {
        spinner->stopAllActions();
        spinner->setVisible(false);
    }
}

// Hands values that the player already holds to setDice, on the own seat only. If the dice are
// still tumbling, they land on these without the spinner.
void PlayerComponent::preDiceRoll()
{
    PlayerInfo* shown = player();
    if (!isOwn() || shown == nullptr) {
        return;
    }
    const std::vector<int> values = shown->getPreRoll(diceCount);
    // Too few values were rolled ahead: the roll waits for the server's.
    if (static_cast<int>(values.size()) < diceCount) {
        return;
    }
    setDice(values[0], diceCount == 2 ? values[1] : 0);
}

// Leaves the timer, the undo offer and the listeners alone.
void PlayerComponent::showDice(int first, int second)
{
    firstDie = first;
    secondDie = second;
    setResult("dice1", first);
    if (diceCount == 2) {
        setResult("dice2", second);
    }
    hideSpinner();
}

void PlayerComponent::setResult(std::string_view dieName, int value)
{
    if (diceGroup == nullptr) {
        return;
    }
    if (auto* face = diceGroup->child<engine::Sprite>(dieName)) {
        // Ends the tumble, which could put another frame over the result. The scale is set
        // outright because the swell may have stopped halfway. A value of 0 keeps the old face.
        face->stopAllActions();
        face->setScale(kRestScale);
        if (value != 0) {
            setFrameIfAny(face, faceOf(value));
        }
    }
    // The undo effect has dice of its own under the same child names; they get the same faces
    // here, ready for an undo.
    engine::Node* effect = diceCount == 2 ? parcheesiUndoEffect : ludoUndoEffect;
    if (effect != nullptr && value != 0) {
        setFrameIfAny(effect->child<engine::Sprite>(dieName), faceOf(value));
    }
}

// Marks a value as spent: bonus steps grey the reward die, a one-die panel redraws its row, and a
// two-die panel greys one die that shows the value.
void PlayerComponent::useDice(int value)
{
    if (value == kGoalBonus || value == kCaptureBonus) {
        if (rewardDice != nullptr && rewardDice->isVisible()) {
            tint(rewardDice, kGrey);
        }
        return;
    }
    if (diceCount == 1) {
        updateRolledNumbers();
        return;
    }
    const auto shows = [&](const engine::Sprite* face) {
        // Passing over a grey die makes doubles work: after 4 and 4, the first use greys die 1 and
        // the second use die 2.
        return face != nullptr && face->picture().name() == faceOf(value) && face->color() != kGrey;
    };
    if (shows(die(1))) {
        tint(die(1), kGrey);
    } else if (shows(die(2))) {
        tint(die(2), kGrey);
    }
}

// Hides every slot before filling from the player's rolls, so a shorter list leaves no old faces
// behind. Rolls after the fifth are not drawn. The name plate's info, and the toggle of an own
// bot, show only while the row is empty.
void PlayerComponent::updateRolledNumbers()
{
    if (rolledNumbers == nullptr) {
        return;
    }
    for (const engine::Ref<engine::Node>& child : rolledNumbers->children()) {
        child->setVisible(false);
    }
    const PlayerInfo* shown = player();
    int count = 0;
    if (shown != nullptr) {
        for (const int value : shown->getRolls()) {
            if (count == kRowLength) {
                break;
            }
            if (auto* slot = rolledNumbers->child<engine::Sprite>("roll" + std::to_string(++count))) {
                setFrameIfAny(slot, faceOf(value));
                slot->setVisible(true);
            }
        }
    }
    if (namePlate != nullptr) {
        show(namePlate->child("info"), count == 0);
    }
    if (isOwn() && shown != nullptr && shown->isMyBot()) {
        show(autoToggleBtn, count == 0);
    }
    rolledNumbers->setVisible(count > 0);
}

// The reward stands in for the ordinary dice until hideRewardDice brings them back. White clears
// the grey that useDice leaves on a spent reward.
void PlayerComponent::showRewardDice(int steps)
{
    if (rewardDice == nullptr) {
        return;
    }
    show(diceGroup, true);
    show(die(1), false);
    show(die(2), false);
    if (auto* reward = rewardDice->child<engine::Text>("reward")) {
        reward->setLiteral("+" + std::to_string(steps));
    }
    tint(rewardDice, kWhite);
    rewardDice->setVisible(true);
}

void PlayerComponent::hideRewardDice()
{
    if (rewardDice == nullptr) {
        return;
    }
    show(die(1), true);
    show(die(2), true);
    rewardDice->setVisible(false);
}

void PlayerComponent::toggleDiceSharing(bool on)
{
    if (diceSharing == nullptr) {
        return;
    }
    diceSharing->setVisible(on);
    if (auto* letter = diceSharing->child<engine::Text>("text")) {
        // Seats 0 and 2 get "A", seats 1 and 3 get "B".
        letter->setLiteral(seat % 2 == 0 ? "A" : "B");
    }
}

void PlayerComponent::showHandOnDice()
{
    engine::Widget* button = getDiceButton();
    GuideHand* hand = FtueController::sharedController()->getGuideHand();
    if (!isOwn() || button == nullptr || hand == nullptr || activeMode == nullptr) {
        return;
    }
    // Holds a reference while the hand has no parent; leaving the old one could otherwise destroy
    // it before it is added here.
    const engine::Ref<GuideHand> kept = hand;
    hand->removeFromParent(engine::Cleanup::Keep);
    activeMode->addChild(kept);
    hand->setPosition(activeMode->toLocal(button->worldPosition()));
    hand->show();
}

// The turn and its timer.

void PlayerComponent::activate(int secondsLeft, int fullSeconds, bool diceOn, bool playsSound)
{
    if (playsSound) {
        if (diceOn) {
            SoundController::sharedController()->playSound("my_turn.mp3");
            if (UserController::sharedController()->isVibrationOn()) {
                AlertViewInterface::getInstance()->vibrate(kVibrationMs);
            }
        } else {
            SoundController::sharedController()->playSound("opp_turn.mp3");
        }
    }
    // The full time and the time left can differ: 12 of 30 seconds give a totalTime of 30000 and a
    // `remaining` of 12000, so the ring starts at 40 percent. completeRoll grants totalTime again
    // after a roll without an undo offer.
    totalTime = fullSeconds * 1000;
    running = true;
    show(kSeatGloss.in(activeMode), true);
    resetTimer(secondsLeft * 1000);
    toggleDice(diceOn, true);
    if (diceGroup != nullptr) {
        // Cancels the hide that deactivate queued; a seat back on turn within two seconds would
        // otherwise lose its dice.
        diceGroup->stopAllActions();
        diceGroup->setVisible(true);
    }
    hideRewardDice();
}

// Starts a new countdown. The end is kept as a clock time, so late ticks do not lengthen the turn.
// An offline seat ignores this call, as it does pauseTimer and resumeTimer.
void PlayerComponent::resetTimer(int milliseconds)
{
    if (offline) {
        return;
    }
    remaining = milliseconds;
    running = true;
    startTime = Globals::millisecondNow();
    endTime = startTime + milliseconds;
    if (turnRing != nullptr) {
        turnRing->stopAllActions();
        turnRing->setColor(kRingGreen);
        turnRing->setVisible(true);
    }
    SoundController::sharedController()->stopLastSecSound();
    lastSecondsSound = false;
    scheduleTick();
}

void PlayerComponent::scheduleTick()
{
    engine::scheduler().schedule(this, kTickTimer, kTickSeconds, [this](float) { tick(); });
}

void PlayerComponent::tick()
{
    const auto left = static_cast<float>(endTime - Globals::millisecondNow());
    // `running` lets the time-up go out once per countdown: later ticks leave at the negative
    // check below. It is cleared before the publish, so a listener may restart the timer and
    // nothing here undoes that.
    if (left <= 0 && running) {
        running = false;
        lastSecondsSound = false;
        SoundController::sharedController()->stopLastSecSound();
        publish(board::PlayerTimeUp{seat});
        return;
    }
    if (left < 0) {
        return;
    }
    remaining = static_cast<int>(left);
    if (turnRing != nullptr && totalTime > 0) {
        turnRing->setPercent(left / static_cast<float>(totalTime) * 100);
    }
    const Game* match = GameController::sharedController()->getCurrentGame();
    // The flag starts the warning once per countdown, at 7000 ms or less; the tutorial goes
    // without it.
    if (left <= kLastSecondsMs && !lastSecondsSound && match != nullptr
        && match->getGameConfig()->gameMode != GameMode::TUTORIAL) {
        lastSecondsSound = true;
        SoundController::sharedController()->playLastSecSound();
    }
}

// Turns the end time back into a duration, which resumeTimer adds to the clock again: with 9 s
// left at the pause, 9 s are left at the resume, however long the roll took.
void PlayerComponent::pauseTimer()
{
    if (offline) {
        return;
    }
    running = false;
    engine::scheduler().cancel(this, kTickTimer);
    remaining = static_cast<int>(endTime - Globals::millisecondNow());
    SoundController::sharedController()->stopLastSecSound();
    lastSecondsSound = false;
}

void PlayerComponent::resumeTimer()
{
    if (offline) {
        return;
    }
    running = true;
    endTime = Globals::millisecondNow() + remaining;
    scheduleTick();
}

void PlayerComponent::deactivate()
{
    // Cancelled directly, since pauseTimer does nothing on an offline seat and the tick would go
    // on.
    engine::scheduler().cancel(this, kTickTimer);
    running = false;
    show(turnRing, false);
    show(kSeatGloss.in(activeMode), false);
    // The own dice stay in sight, greyed. Another seat's are hidden by a delayed action on the
    // group, which activate and rollDice can still cancel.
    if (!isOwn() && diceGroup != nullptr) {
        diceGroup->stopAllActions();
        diceGroup->run(engine::actions::after(kOtherDiceSeconds, [group = diceGroup] { group->setVisible(false); }));
    }
    show(rolledNumbers, false);
    if (namePlate != nullptr) {
        show(namePlate->child("info"), true);
    }
    toggleDice(false, false);
    hideSpinner();
    lastSecondsSound = false;
    SoundController::sharedController()->stopLastSecSound();
    if (timeline) {
        timeline->rewind();
        timeline->pause();
    }
    if (isOwn()) {
        show(undoConfirm, false);
        hideUndo();
        if (const PlayerInfo* shown = player(); shown != nullptr && shown->isMyBot()) {
            toggleAuto(true);
        }
    }
    if (diceCount == 2) {
        hideRewardDice();
    }
}

void PlayerComponent::setTurnAnimation(bool on)
{
    if (turnPointer == nullptr) {
        return;
    }
    turnPointer->stopAllActions();
    if (!on) {
        turnPointer->setVisible(false);
        // The stop may catch the pointer mid-bounce, and the next bounce moves relative to where
        // it stands.
        turnPointer->setPosition(pointerHome);
        return;
    }
    // The pointer bounces away from the board's edge first.
    const float first = isTopCorner() ? -kPointerBounce : kPointerBounce;
    using namespace engine::actions;
    turnPointer->run(forever(sequence({moveBy(kPointerSeconds, {0, first}, engine::Ease::BackOut),
                                       moveBy(kPointerSeconds, {0, -first}, engine::Ease::BackOut)})));
    turnPointer->setVisible(true);
}

} // namespace tavrun
