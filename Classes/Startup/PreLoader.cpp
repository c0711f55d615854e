#include "Startup/PreLoader.h"

#include "Controllers/NotificationBuilder.h"
#include "Controllers/PopupController.h"
#include "Controllers/SoundController.h"
#include "Core/Config/GameConstant.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Storage/Files.h"
#include "Startup/PictureCache.h"
#include "Views/Kit/ViewLists.h"

#include <utility>

namespace tavrun {

void PreLoader::init()
{
    registerViews(wordGameViews());
    // The layouts of the board games do not load in the word game.
    if (GameConstant::isBoardGame()) {
        registerViews(boardGameViews());
    }
    NotificationBuilder::getInstance()->initListeners();
    // The word game's level end is built ahead so that it shows at once; the board games never show it. It is built on
    // the frame after the first, which it would hold up by a twentieth of the start.
    if (!GameConstant::isBoardGame()) {
        constexpr int kOnceMore = 1;
        engine::scheduler().schedule(
            this, "buildLevelEnd", 0,
            [shown = false](float) mutable {
                if (std::exchange(shown, true)) {
                    PopupController::sharedController()->preloadPopup();
                }
            },
            kOnceMore);
    }
    initFile();
    SoundController::sharedController()->preloadSoundsLobby();
}

void PreLoader::initFile()
{
    engine::files().createDirectory(PictureCache::folder());
}

} // namespace tavrun
