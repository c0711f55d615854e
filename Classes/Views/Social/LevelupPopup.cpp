/*
 * Celebrates a new level with its number and title, a sound, a burst of sparks and a turning
 * starburst, and lets the player share a picture of it. The layout's nodes have to be bound first,
 * since initChildren, initialize and show use those pointers directly. initialize then fills in
 * one level and adds its sparks, show starts the movement, and hide stops the starburst and
 * removes the sparks. The buttons work later with the level number and the callback that
 * initialize stored.
 */
#include "Views/Social/LevelupPopup.h"

#include "Controllers/GameServiceController.h"
#include "Controllers/SoundController.h"
#include "Core/Config/ConfigController.h"
#include "Core/Config/GameConstant.h"
#include "Core/Names/Buttons.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Animation/Timeline.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Scene/ParticleSystem.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Storage/Files.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Platform/InviteInterface.h"

namespace tavrun {
namespace {

using namespace engine::actions;

constexpr float kStarburstTurnSeconds = 4;
constexpr int kSparks = 400;
constexpr float kSparkSpeed = 200;

engine::ParticleSystem* makeSparks()
{
    engine::ParticleSettings sparks = engine::ParticleSettings::explosion();
    sparks.count = kSparks;
    sparks.colors = {engine::kWhite};
    sparks.endColor = engine::Color{255, 255, 0};
    sparks.speed = {kSparkSpeed, kSparkSpeed};
    sparks.pictures = {engine::Picture::frame("shine.png")};
    return engine::create<engine::ParticleSystem>(std::move(sparks));
}

} // namespace

LevelupPopup* LevelupPopup::createFromCSB()
{
    LevelupPopupReader::registerReader();
    return loadView<LevelupPopup>();
}

// The chain stops at the first member that takes the node; false means that no member wanted it.
bool LevelupPopup::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    const MemberBinding offered{kView, name, node};
    return offered.bind("level", level) || offered.bind("achievement", achievement)
        || offered.bind("emitterHolder", emitterHolder) || offered.bind("shareBtn", shareBtn)
        || offered.bind("starburst", starburst) || offered.bind("brandParchisi", brandParchisi)
        || offered.bind("gameName", gameName);
}

void LevelupPopup::initChildren()
{
    timeline = runTimeline<LevelupPopup>(this);
    // Hidden until share() shows it, so the logo is on the captured picture but not on the popup
    // before that.
    brandParchisi->setVisible(false);
    brandParchisi->setPicture(engine::Picture::frame(GameConstant::getLogoSpriteName()));
    gameName->setLiteral(GameConstant::getGameInitialInCaps());
    PopupLayer::initChildren();
}

void LevelupPopup::initialize(int newLevel, int /*unused1*/, int /*unused2*/, std::function<void()> done)
{
    onDone = std::move(done);
    shownLevel = newLevel;
    level->setLiteral(std::to_string(newLevel));
    achievement->setText(ConfigController::sharedController()->getSignatureForLevel(newLevel));
    SoundController::sharedController()->playSound("new_level.mp3");
    // Adds a new particle system at every call; hide() empties the holder, which keeps bursts from
    // piling up.
    emitterHolder->addChild(makeSparks());
    GameServiceController::sharedController()->updateLevelupAchievement(newLevel);
}

void LevelupPopup::show()
{
    // Ends the popup's running actions before the timeline is run again below.
    stopAllActions();
    setVisible(true);
    setAnchor(engine::kCenter);
    setScale(getPopupScale());
    setOpacity(255);
    if (timeline) {
        run(timeline);
        timeline->play("animate");
    }
    // One turn of 360 degrees in 4 seconds, until hide() stops it.
    starburst->run(forever(rotateBy(kStarburstTurnSeconds, 360)));
}

/// The burst of this level goes with it; the next level brings its own.
void LevelupPopup::hide()
{
    starburst->stopAllActions();
    emitterHolder->removeAllChildren();
    hideComplete();
}

void LevelupPopup::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    if (button->name() == Buttons::OK_BTN) {
        // An empty callback is allowed. It runs before the popup closes.
        if (onDone) {
            onDone();
        }
        close();
    } else if (button->name() == Buttons::SHARE_BTN) {
        share();
    }
}

/// The logo stays, so that every later picture of the popup says which game it is.
void LevelupPopup::share()
{
    brandParchisi->setVisible(true);
    const std::string text = "I made it to Level " + std::to_string(shownLevel) + " in " + GameConstant::getGameName()
        + ". " + GameConstant::getGameHashTags() + " #fun";
    // The capture completes later, so the callback holds its own copy of the text and needs
    // nothing from the popup. If saving fails or the file is not there, nothing is shared.
    engine::stage().captureNextFrame("gamend.png", [text](bool saved, const std::string& path) {
        if (saved && engine::files().fileExists(path)) {
            InviteInterface::getInstance()->shareScreenshot(path, text);
        }
    });
}

} // namespace tavrun
