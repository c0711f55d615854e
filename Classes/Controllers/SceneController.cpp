/*
 * Keeps one main scene and swaps the pages inside it, so that the engine's stage gets a new scene
 * only on the first move or after the loading screen. A move to a board page also tells that
 * board's room controller when the page is ready. The questions about the current page all go
 * through the main scene and answer false or null while there is none.
 */
#include "Controllers/SceneController.h"

#include "Controllers/Match/LudoController.h"
#include "Controllers/Match/ParcheesiController.h"
#include "Core/Names/PageNames.h"
#include "Engine/Runtime/Stage.h"
#include "Views/Kit/MainScene.h"
#include "Views/Lobby/LoadingScene.h"

namespace tavrun {
namespace {

// Null for every page that is not a board, which moveToScene takes as nobody to tell.
RoomController* roomControllerOf(std::string_view pageName)
{
    if (pageName == PageNames::PAGE_LUDO) {
        return LudoController::sharedController();
    }
    return pageName == PageNames::PAGE_PARCHEESI ? ParcheesiController::sharedController() : nullptr;
}

} // namespace

SceneController::SceneController() = default;
SceneController::~SceneController() = default;

void SceneController::moveToScene(std::string_view pageName, const GameConfig& config, bool reload)
{
    // Looked up first, as the name may belong to the page that is about to go.
    RoomController* room = roomControllerOf(pageName);
    // Noted before the scene is made, as the reference is set from then on. It is true again after
    // openLoadingScene.
    const bool isFirstMove = !mainScene;
    if (isFirstMove) {
        mainScene = engine::makeRef<MainScene>();
    }
    // The page is opened before the scene is pushed, so the scene never reaches the stage without
    // one.
    mainScene->openPage(pageName, config, reload);
    if (isFirstMove) {
        engine::stage().pushScene(mainScene);
    }
    // Last, because the room controller may count on the board page being open and its scene being
    // on the stage.
    if (room != nullptr) {
        room->onBoardReady(config);
    }
}

void SceneController::openLoadingScene()
{
    // Without this the next move would take itself for a later one and open its page in a scene
    // that is no longer on the stage.
    mainScene.reset();
    engine::stage().replaceScene(LoadingScene::createScene());
}

bool SceneController::checkCurrentPage(std::string_view pageName) const
{
    return mainScene && mainScene->getPageName() == pageName;
}

bool SceneController::isInGameScene() const
{
    return checkCurrentPage(PageNames::PAGE_PARCHEESI) || checkCurrentPage(PageNames::PAGE_LUDO);
}

Page* SceneController::getCurrentPage() const
{
    return mainScene ? mainScene->getActivePage() : nullptr;
}

} // namespace tavrun
