/*
 * Answers what differs between the apps by reading the deployment afresh on each call, so a change
 * made by the host shows at the next one. Names that only the two board apps have go through
 * `byApp`, which leaves other types empty. The hash tags, bucket and feedback form ask `isAppLudo`
 * instead, so there every type but 0 counts as Parcheesi.
 */
#include "Core/Config/GameConstant.h"

#include "Core/Config/Deployment.h"
#include "Core/Language/Application.h"

#include <array>

namespace tavrun {
namespace {

struct RoomNames {
    const char* ludo;
    const char* parcheesi;
};

// A row's place is the room's number less one, so the order is part of the data.
constexpr auto kRoomNames = std::to_array<RoomNames>({
    {"Classic", "London"},
    {"Killers Club", "Madrid"},
    {"Double Trouble", "Bombay"},
    {"Fast Fast Faster", "Los Angeles"},
    {"Krazzy Club", "Paris"},
    {"Masters Paradise", "Mexico"},
});

bool speaksSpanish()
{
    return Application::getCurrentLanguage() == LanguageType::Spanish;
}

const char* byApp(const char* ludo, const char* parcheesi)
{
    switch (GameConstant::getAppGameType()) {
    case GameConstant::kLudoApp:
        return ludo;
    case GameConstant::kParcheesiApp:
        return parcheesi;
    default:
        return "";
    }
}

} // namespace

int GameConstant::getAppGameType()
{
    return deployment().appGameType;
}

bool GameConstant::isAppLudo()
{
    return getAppGameType() == kLudoApp;
}

bool GameConstant::isBoardGame()
{
    return deployment().boardGame;
}

std::string GameConstant::getGamePrefix()
{
    // The flag is asked first because the word game also has type 0 and would otherwise answer
    // "ludo".
    return isBoardGame() ? byApp("ludo", "parcheesi") : "tavrun";
}

std::string GameConstant::getGameInitialInCaps()
{
    return byApp("LUDO", speaksSpanish() ? "PARCHIS" : "PARCHEESI");
}

std::string GameConstant::getLogoSpriteName()
{
    return byApp("brand_ludo.png", speaksSpanish() ? "brand_parchis.png" : "brand_parchisi.png");
}

std::string GameConstant::getPathLobbyCSB()
{
    return byApp("lobby_ludo.csb", "lobby_parcheesi.csb");
}

std::string GameConstant::getRoomName(RoomType room)
{
    // Room 2 gives index 1, "Killers Club" or "Madrid". Room 0 wraps round to the largest size, so
    // the one bounds check below turns it away along with rooms past 6.
    const std::size_t index = static_cast<std::size_t>(room) - 1;
    return index < kRoomNames.size() ? byApp(kRoomNames[index].ludo, kRoomNames[index].parcheesi) : "";
}

std::string GameConstant::getGameHashTags()
{
    if (isAppLudo()) {
        return "#ludo #zarn";
    }
    return speaksSpanish() ? "#parchís #zarn" : "#parcheesi #zarn";
}

std::string GameConstant::getPackageName()
{
    return deployment().packageName;
}

std::string GameConstant::getAppStoreId()
{
    return deployment().appStoreId;
}

std::string GameConstant::getStorePageLink()
{
    return deployment().storePageUrl + getPackageName();
}

std::string GameConstant::getGoogleFeedbackFormLink()
{
    return isAppLudo() ? deployment().ludoFeedbackFormUrl : deployment().parcheesiFeedbackFormUrl;
}

std::string GameConstant::getS3BucketName()
{
    return isAppLudo() ? deployment().ludoBucket : deployment().parcheesiBucket;
}

} // namespace tavrun
