#include "Views/Word/LevelEndPopup.h"

#include "Controllers/PopupController.h"
#include "Controllers/SoundController.h"
#include "Controllers/UserController.h"
#include "Controllers/WordGameController.h"
#include "Core/Events/ZTEventListener.h"
#include "Core/Globals.h"
#include "Core/Names/Buttons.h"
#include "Core/Names/Events.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Scene/ParticleSystem.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Models/Player/User.h"
#include "Models/Words/WordGame.h"
#include "Network/NetworkController.h"
#include "Views/Kit/NamedChild.h"
#include "Views/Word/MagicChest.h"
#include "Views/Word/StarBurst.h"
#include "Views/Word/TreasurePath.h"

#include <algorithm>

namespace tavrun {
namespace {

using namespace engine::actions;

constexpr int kChestZ = 10;
constexpr engine::Vec2 kChestOffset{0, -100};
constexpr float kButtonWait = 2.5f;
constexpr int kLevelsPerRating = 24;
constexpr int kLevelsPerChestTier = 30;

const NamedChild kPathHolder{LevelEndPopup::kView, "", "chestNode"};
const NamedChild kNewLevel{LevelEndPopup::kView, "levelChangeNode", "award/medal/newLevel"};
const NamedChild kOldLevel{LevelEndPopup::kView, "levelChangeNode", "award/medal/oldLevel"};

void setNumber(engine::Text* text, int number)
{
    if (text != nullptr) {
        text->setText(std::to_string(number));
    }
}

constexpr StarBurst kStars{.count = {20, 30},
                           .distance = {80, 140},
                           .firstScale = 0.8f,
                           .lastScaleInTenths = {10, 14},
                           .flightSeconds = 3,
                           .fadeSeconds = 1};

} // namespace

LevelEndPopup* LevelEndPopup::createFromCSB()
{
    return loadView<LevelEndPopup>();
}

bool LevelEndPopup::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    const MemberBinding offered{kView, name, node};
    return offered.bind("starEmitter", starEmitter) || offered.bind("dowryEffect", dowryEffect)
        || offered.bind("levelChangeNode", levelChangeNode) || offered.bind("nextLevelBtn", nextLevelBtn);
}

void LevelEndPopup::initChildren()
{
    PopupLayer::initChildren();
    timeline = runTimeline<LevelEndPopup>(levelChangeNode);
    dowryEffect->stop();

    // Without the path or the chest a level still ends, with less to see.
    engine::Node* pathHolder = kPathHolder.in(this);
    path = pathHolder != nullptr ? TreasurePath::createFromCSB() : nullptr;
    if (path != nullptr) {
        path->initChildren();
        pathHolder->addChild(path);
    }
    chest = MagicChest::createFromCSB();
    if (chest != nullptr) {
        chest->initChildren();
        chest->setPosition(engine::stage().visibleSize().center() + kChestOffset);
        addChild(chest, kChestZ);
    }
    hideWaysOut();
}

void LevelEndPopup::initialize(int nextLevel)
{
    level = nextLevel;
    timeline->rewind();
    setNumber(kNewLevel.in<engine::Text>(levelChangeNode), level);
    setNumber(kOldLevel.in<engine::Text>(levelChangeNode), level - 1);
    if (path != nullptr) {
        path->show();
        path->showPathChangeForLeveL(level);
    }
}

void LevelEndPopup::show()
{
    playEntrance(1);
    subscribe(this, Events::OPEN_CHEST, &LevelEndPopup::onChestOpen);
    subscribe(this, Events::OPEN_CHEST_DONE, &LevelEndPopup::onChestOpened);
}

void LevelEndPopup::showComplete()
{
    kStars.playIn(*starEmitter);
    SoundController::sharedController()->playSound("firework.mp3");
    if (!dowryEffect->isEmitting()) {
        dowryEffect->restart();
    }
    timeline->play("levelChange");

    if (TreasurePath::levelsToChest(level) > 0) {
        nextLevelBtn->run(after(kButtonWait, [this] {
            nextLevelBtn->setVisible(true);
            nextLevelBtn->setEnabled(true);
            nextLevelBtn->run(fadeIn(0.1f));
        }));
    }
}

void LevelEndPopup::hide()
{
    PopupLayer::hide();
    ZTEventListener::removeAllListenerForTarget(this);
}

void LevelEndPopup::hideComplete()
{
    hideWaysOut();
    PopupLayer::hideComplete();
}

void LevelEndPopup::hideWaysOut()
{
    nextLevelBtn->stopAllActions();
    nextLevelBtn->setVisible(false);
    nextLevelBtn->setOpacity(0);
    if (chest != nullptr) {
        chest->hide();
    }
}

void LevelEndPopup::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    if (button->name() == "nextLevelBtn") {
        onNextLevel();
    } else if (button->name() == Buttons::CLOSE_POPUP_BTN) {
        close();
    }
}

void LevelEndPopup::onNextLevel()
{
    if (NetworkController::sharedController()->showDisconnected()) {
        return;
    }
    // A second tap while the popup closes would skip a level.
    nextLevelBtn->setEnabled(false);
    if (level % kLevelsPerRating == 0 && !UserLocalStorage::getInstance()->hasRated()) {
        PopupController::sharedController()->openRateUsPopup();
    }
    onChestOpened();
}

void LevelEndPopup::onChestOpen()
{
    if (path != nullptr) {
        path->hide();
    }
    if (chest != nullptr) {
        chest->show(drawChestCoins(UserController::sharedController()->getCurrentUser()->getLevel()));
    }
}

int LevelEndPopup::drawChestCoins(int playerLevel)
{
    const long tier = playerLevel / kLevelsPerChestTier + 1;
    const long coins = Globals::getRand(std::min(20 * tier, 250L), std::min(40 * tier, 800L));
    return static_cast<int>(coins / 10 * 10);
}

void LevelEndPopup::onChestOpened()
{
    WordGameController::sharedController()->getCurrentGame()->startNextPuzzle();
    close();
}

} // namespace tavrun
