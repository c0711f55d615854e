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
#include "Engine/Scene/Sprite.h"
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
#include <cmath>
#include <numbers>
#include <vector>

namespace tavrun {
namespace {

using namespace engine::actions;

constexpr int kChestZ = 10;
constexpr engine::Vec2 kChestOffset{0, -100};
constexpr float kButtonWait = 2.5f;
constexpr int kLevelsPerRating = 24;
constexpr int kLevelsPerChestTier = 30;

const NamedChild kPathHolder{LevelEndPopup::kView, "", "chestNode"};
const NamedChild kRays{LevelEndPopup::kView, "levelChangeNode", "award/rays"};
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

/// What rays.png shows: a round glow of 0.4 of its width about the middle, and twelve rays every 30 degrees, each from
/// the middle to the edge and 0.12 of its length wide on either side there, where it has faded out. Between the rays
/// beyond the glow, and beyond the edge, the picture is clear.
constexpr int kRayCount = 12;
constexpr float kRaySpread = 0.12f;
/// Round every piece, in shares of the picture: the smoothed edges, and the texels that filtering takes in.
constexpr float kRayMargin = 0.008f;
/// The glow, and that margin round it, lies within the hub's polygon.
constexpr float kHubRadius = 0.42f;

/// The rays, each as one piece from the edge of the hub outwards, and the hub as a fan of pieces. They meet along
/// the same corners, so that no pixel is drawn twice.
std::vector<engine::Vec2> rayPieces()
{
    constexpr engine::Vec2 kMiddle{0.5f, 0.5f};
    std::vector<engine::Vec2> pieces;
    std::vector<engine::Vec2> hub;
    for (int ray = 0; ray < kRayCount; ++ray) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(ray) / kRayCount;
        const engine::Vec2 along{std::cos(angle), std::sin(angle)};
        const engine::Vec2 across{-along.y, along.x};
        // Those along the sides end at the picture's edge.
        const float length = std::min(0.5f + kRayMargin, 0.5f / std::max(std::abs(along.x), std::abs(along.y)));
        const auto corner = [&](float distance, float side) {
            return kMiddle + along * distance + across * (side * (kRaySpread * distance + kRayMargin));
        };
        const engine::Vec2 before = corner(kHubRadius, -1);
        const engine::Vec2 after = corner(kHubRadius, 1);
        pieces.insert(pieces.end(), {before, corner(length, -1), corner(length, 1), after});
        hub.insert(hub.end(), {before, after});
    }
    for (std::size_t next = 1; next + 2 < hub.size(); next += 2) {
        pieces.insert(pieces.end(), {hub[0], hub[next], hub[next + 1], hub[next + 2]});
    }
    return pieces;
}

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
    // They turn in front of nearly the whole screen, and most of their square is clear.
    if (auto* rays = kRays.in<engine::Sprite>(levelChangeNode)) {
        rays->setPieces(rayPieces());
    }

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
