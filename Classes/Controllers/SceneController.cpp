#include "Controllers/SceneController.h"

#include "Core/PageNames.h"
#include "Engine/Runtime/Stage.h"
#include "Views/MainScene.h"

namespace tavrun {

SceneController::SceneController() = default;
SceneController::~SceneController() = default;

void SceneController::moveToScene(std::string_view pageName, const GameConfig& config, bool reload)
{
    const bool isFirstMove = !mainScene;
    if (isFirstMove) {
        mainScene = engine::makeRef<MainScene>();
    }
    mainScene->openPage(pageName, config, reload);
    if (isFirstMove) {
        engine::stage().pushScene(mainScene);
    }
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
