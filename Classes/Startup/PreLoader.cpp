#include "Startup/PreLoader.h"

#include "Controllers/NotificationBuilder.h"
#include "Controllers/PopupController.h"
#include "Controllers/SoundController.h"
#include "Engine/Storage/Files.h"
#include "Startup/PictureCache.h"
#include "Views/Layers/WordHudLayer.h"
#include "Views/Nodes/BarrelNode.h"
#include "Views/Nodes/LetterBox.h"
#include "Views/Nodes/MagicChest.h"
#include "Views/Nodes/PuzzleContainer.h"
#include "Views/Nodes/TreasurePath.h"
#include "Views/Pages/GamePage.h"
#include "Views/Popups/ExtraWordPopup.h"
#include "Views/Popups/GenericPopup.h"
#include "Views/Popups/GuidePopup.h"
#include "Views/Popups/LevelEndPopup.h"
#include "Views/Popups/PaymentDonePopup.h"
#include "Views/Popups/RateUsPopup.h"
#include "Views/Popups/SettingsPopup.h"
#include "Views/Popups/ShopPopup.h"

namespace tavrun {
namespace {

/// The word game's views and no others: the layouts of the board games do not load in this app.
void registerReaders()
{
    ExtraWordPopupReader::registerAs("ExtraWordPopupReader");
    GuidePopupReader::registerAs("GuidePopupReader");
    GamePageReader::registerAs("GamePageReader");
    PuzzleContainerReader::registerAs("PuzzleContainerReader");
    BarrelNodeReader::registerAs("BarrelNodeReader");
    LetterBoxReader::registerAs("LetterBoxReader");
    LevelEndPopupReader::registerAs("LevelEndPopupReader");
    WordHudLayerReader::registerAs("WordHudLayerReader");
    MagicChestReader::registerAs("MagicChestReader");
    TreasurePathReader::registerAs("TreasurePathReader");
    SettingsPopupReader::registerAs("SettingsPopupReader");
    ShopPopupReader::registerAs("ShopPopupReader");
    GenericPopupReader::registerAs("GenericPopupReader");
    RateUsPopupReader::registerAs("RateUsPopupReader");
    PaymentDonePopupReader::registerAs("PaymentDonePopupReader");
}

} // namespace

void PreLoader::init()
{
    registerReaders();
    NotificationBuilder::getInstance()->initListeners();
    PopupController::sharedController()->preloadPopup();
    initFile();
    SoundController::sharedController()->preloadSoundsLobby();
}

void PreLoader::initFile()
{
    engine::files().createDirectory(PictureCache::folder());
}

} // namespace tavrun
