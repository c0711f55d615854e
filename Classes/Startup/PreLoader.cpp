#include "Startup/PreLoader.h"

#include "Controllers/NotificationBuilder.h"
#include "Controllers/PopupController.h"
#include "Controllers/SoundController.h"
#include "Core/Config/GameConstant.h"
#include "Engine/Storage/Files.h"
#include "Startup/PictureCache.h"
#include "Views/Kit/ViewLists.h"

namespace tavrun {

void PreLoader::init()
{
    registerViews(wordGameViews());
    // The layouts of the board games do not load in the word game.
    if (GameConstant::isBoardGame()) {
        registerViews(boardGameViews());
    }
    NotificationBuilder::getInstance()->initListeners();
    // The word game's level end is built ahead so that it shows at once; the board games never show it.
    if (!GameConstant::isBoardGame()) {
        PopupController::sharedController()->preloadPopup();
    }
    initFile();
    SoundController::sharedController()->preloadSoundsLobby();
}

void PreLoader::initFile()
{
    engine::files().createDirectory(PictureCache::folder());
}

} // namespace tavrun
