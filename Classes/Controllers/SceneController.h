#pragma once

#include "Core/Singleton.h"

#include <string_view>

namespace tavrun {

class GameConfig;
class MainScene;
class Page;

/// The way to every page. The first move creates the main scene and pushes it; later ones only change its page.
/// Resetting the controller leaves the scene on the stage.
class SceneController final : public Singleton<SceneController> {
public:
    SceneController();
    ~SceneController();

    /// With `reload`, a page that is on screen or comes from the cache is told to reload.
    void moveToScene(std::string_view pageName, const GameConfig& config, bool reload);

    /// Forgets the main scene and shows the loading screen in its place, on a scene of its own; the next move builds a
    /// new main scene.
    void openLoadingScene();

    [[nodiscard]] bool checkCurrentPage(std::string_view pageName) const;
    /// Whether a board-game match is on screen.
    [[nodiscard]] bool isInGameScene() const;
    [[nodiscard]] Page* getCurrentPage() const;

private:
    engine::Ref<MainScene> mainScene;
};

} // namespace tavrun
