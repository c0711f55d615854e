/*
 * Sets up matches for tests on the real controllers, without a server. The constructor signs the
 * player in and settles the lobby, localMatch then turns that user into the occupant of seat 0,
 * and start hands the resulting configuration to the controller before the board enters. After
 * that a test taps through press and reads the popup stack through messageBox and isResultShown,
 * which change nothing.
 */
#include "Tests/Support/Match/MatchTest.h"

#include "Controllers/PopupController.h"
#include "Controllers/SceneController.h"
#include "Controllers/UserController.h"
#include "Core/Config/Deployment.h"
#include "Core/Names/PageNames.h"
#include "Engine/Widgets/Text.h"
#include "Network/Packets/UserPackets.h"
#include "Startup/PreLoader.h"
#include "Views/Kit/ViewLists.h"
#include "Views/MatchPopups/GameEndPopup.h"
#include "Views/Popups/GenericPopup.h"

namespace support {

using namespace tavrun;

MatchTest::MatchTest(bool showsBoard)
{
    PreLoader::getInstance()->init();
    if (showsBoard) {
        registerViews(boardGameViews());
    }
    SceneController::sharedController()->moveToScene(PageNames::PAGE_LOBBY, {}, false);
    engine::stage().settleScene();
    UserController::sharedController()->onUserGet(UserGetResponsePkt::createPacket({{"id", "42"}, {"coins", 500}}));
}

User& MatchTest::user()
{
    return *UserController::sharedController()->getCurrentUser();
}

GameConfig MatchTest::localMatch(GameType type, GameMode mode, int players, RoomType room, RoomMode roomMode)
{
    GameConfig config;
    config.players = players;
    config.gameType = type;
    config.gameMode = mode;
    config.roomType = room;
    config.roomMode = roomMode;

    DynamicValueIntKeyMap seats{{0, user().getValueMapInfo()}};
    // Only LOCAL mode fills further seats; in other modes the map holds seat 0 alone. With two
    // players the one friend sits opposite seat 0, while with four "Friend 1" to "Friend 3" take
    // seats 1 to 3.
    for (int other = 1; mode == GameMode::LOCAL && other < players; ++other) {
        const std::string name = "Friend " + std::to_string(other);
        seats[players == 2 ? oppositeSeat(0) : other] = DynamicValueMap{{"UI", name}, {"NM", name}};
    }
    config.extra = {{"PL", std::move(seats)}, {"SI", 0}};
    return config;
}

void MatchTest::start(const GameConfig& config)
{
    // Set before the controller starts, so that whatever reads the deployment during the start
    // finds this match's game.
    deployment().appGameType = static_cast<int>(config.gameType);
    controller().startGame(config);
    board.enter();
}

std::string MatchTest::messageBox()
{
    const PopupController& popups = *PopupController::sharedController();
    const GenericPopup* box = popups.cached<GenericPopup>();
    // The cache can hold a box that is closed or covered, so finding one is not enough.
    if (box == nullptr || !popups.isTopPopup(box)) {
        return "";
    }
    return box->find<engine::Text>("headerText")->text() + "|" + box->find<engine::Text>("normalContent")->text();
}

bool MatchTest::isResultShown()
{
    const PopupController& popups = *PopupController::sharedController();
    return popups.countOpenPopups() == 1 && popups.isTopPopup(popups.cached<GameEndPopup>());
}

void MatchTest::press(std::string_view path)
{
    runFor(0.5f);
    tap(scene().find(path));
}

} // namespace support
