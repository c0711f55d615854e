/*
 * Shows two pictures on a plain background, records the visit and hands over to the first page.
 * Two paths leave onEnter: a timed action on the logo that opens the page, and the start-up
 * states, which begin at once. The action does not ask how far the states have come, so the page
 * can open before they are through. createScene counts the visit, so building a splash has effects
 * beyond the screen.
 */
#include "Startup/SplashScene.h"

#include "Controllers/AnalyticsController.h"
#include "Controllers/SceneController.h"
#include "Core/Config/GameConstant.h"
#include "Core/Globals.h"
#include "Core/Names/PageNames.h"
#include "Core/Names/StatCounter.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Scene/ColorLayer.h"
#include "Engine/Scene/Sprite.h"
#include "Models/Match/GameConfig.h"
#include "Startup/PictureCache.h"
#include "Startup/StateMachineController.h"

#include <fmt/core.h>

namespace tavrun {
namespace {

constexpr engine::Color kBackground{67, 47, 75};
constexpr auto kLogoName = "logo";
constexpr auto kCompanyLogoName = "companyLogo";
/// Of each picture from the middle of the screen.
constexpr float kLogoOffset = 20;
// Growing and resting add up to 0.28 + 0.25 = 0.53 seconds before the first page opens.
constexpr float kGrowSeconds = 0.28f;
constexpr float kRestSeconds = 0.25f;

engine::Sprite* addPicture(engine::Node& parent, std::string_view name, std::string_view file, float offset)
{
    auto* sprite = engine::create<engine::Sprite>(engine::Picture::file(file));
    const engine::Size screen = engine::stage().visibleSize();
    sprite->setName(name);
    // On a screen 800 high, the offsets 20 and -20 put the pictures at heights 420 and 380.
    sprite->setPosition({screen.width / 2, screen.height / 2 + offset});
    parent.addChild(sprite);
    return sprite;
}

void recordVisit()
{
    AnalyticsController* analytics = AnalyticsController::sharedController();
    analytics->logFbEventWithUserData("open");

    UserLocalStorage* storage = UserLocalStorage::getInstance();
    // Counted before it is read, so the very first start reads 1 and takes the install branch.
    storage->incrementVisitNumber();
    const int visit = storage->getVisitNumber();
    if (visit == 1) {
        analytics->count(StatCounter::Engagement, 1, "install");
        storage->setLastLoginDay(Globals::secondNow());
    } else {
        PictureCache::expire();
    }
    analytics->count(StatCounter::Engagement, visit, "app_open");

    const engine::Size screen = engine::stage().visibleSize();
    analytics->count(StatCounter::Debug, 1, "screen",
                     fmt::format("{}x{}", static_cast<int>(screen.width), static_cast<int>(screen.height)));
}

/// The board games begin at their loading screen, which takes the puzzle page's part in start-up.
void openFirstPage()
{
    SceneController::sharedController()->moveToScene(
        GameConstant::isBoardGame() ? PageNames::PAGE_LOGIN : PageNames::PAGE_GAME, GameConfig(), false);
}

} // namespace

SplashScene::SplashScene()
{
    addChild(engine::create<engine::ColorLayer>(kBackground));
    // Invisible at first, as the action in onEnter grows it from 0 to 1; the other picture has its
    // full size from the start.
    addPicture(*this, kLogoName, "quenlow.png", kLogoOffset)->setScale(0);
    addPicture(*this, kCompanyLogoName, "logo.png", -kLogoOffset);
}

engine::Ref<engine::Scene> SplashScene::createScene()
{
    auto scene = engine::makeRef<engine::Scene>();
    scene->addChild(engine::create<SplashScene>());
    recordVisit();
    return scene;
}

void SplashScene::onEnter()
{
    Layer::onEnter();
    if (engine::Node* logo = child(kLogoName)) {
        using namespace engine::actions;
        logo->run(sequence({scaleTo(kGrowSeconds, 1.0f, Ease::BackOut), after(kRestSeconds, openFirstPage)}));
    }
    // After a full reload the states still exist, so this call returns at once.
    StateMachineController::sharedController()->initializeStateMachines();
}

} // namespace tavrun
