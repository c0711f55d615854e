// How a match begins in the lobby: the game-select cards, the room cards and their stakes, a friend's invitation to a
// private table, and an invitation that arrived as a deep link. The lobby only chooses the settings; the set-up popups
// and the match flow check coins and connectivity.

#include "Controllers/AnalyticsController.h"
#include "Controllers/Match/FtueController.h"
#include "Controllers/Match/GameController.h"
#include "Controllers/PopupController.h"
#include "Controllers/Social/NotificationController.h"
#include "Controllers/UserController.h"
#include "Core/Config/ConfigController.h"
#include "Core/Config/GameConstant.h"
#include "Core/DeviceController.h"
#include "Core/Globals.h"
#include "Core/Names/StatCounter.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Animation/Timeline.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ListView.h"
#include "Models/Match/GameConfig.h"
#include "Models/Player/User.h"
#include "Models/Social/InvitationRecord.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Lobby/HudLayer.h"
#include "Views/Lobby/LobbyPage.h"

#include <fmt/core.h>

#include <algorithm>

namespace tavrun {
namespace {

constexpr int kRoomCards = 6;

struct GameCard {
    std::string_view button;
    int players;
    RoomMode roomMode;
    GameMode gameMode;
};

constexpr std::array<GameCard, 4> kGameCards{{
    {"button1", 2, RoomMode::NORMAL, GameMode::ONLINE},
    {"button2", 4, RoomMode::NORMAL, GameMode::ONLINE},
    {"privateTableBtn", 4, RoomMode::NORMAL, GameMode::PRIVATE_TABLE},
    {"tagTeamBtn", 4, RoomMode::TEAM, GameMode::ONLINE},
}};

std::string shortAmount(std::int64_t amount)
{
    return DeviceController::sharedController()->formatNumber(amount, false);
}

GameType appGameType()
{
    return static_cast<GameType>(GameConstant::getAppGameType());
}

} // namespace

void LobbyPage::onGameCard(std::string_view name)
{
    const auto card = std::ranges::find(kGameCards, name, &GameCard::button);
    if (card->roomMode == RoomMode::NORMAL) {
        selectedGameMode = card->gameMode;
    }
    const User* user = UserController::sharedController()->getCurrentUser();
    const bool tutorialDue = user != nullptr && user->getFtueStage() == 0;
    if (card->roomMode == RoomMode::NORMAL && card->gameMode == GameMode::ONLINE && tutorialDue) {
        FtueController::sharedController()->startControlTutorial(card->players, RoomMode::NORMAL, GameMode::ONLINE, "");
        return;
    }
    PopupController::sharedController()->openTagTeamPopup(card->players, card->roomMode, card->gameMode, "");
}

void LobbyPage::openRoomSelect(int players)
{
    if (gameLogo != nullptr) {
        gameLogo->setVisible(false);
    }
    if (hudLayer != nullptr) {
        hudLayer->playShowAnim();
    }
    animating = true;
    resting = false;
    if (timeline) {
        timeline->play("enterRoomSelect");
    }
    selectedPlayers = players;
    atGameSelect = false;
    updateRoomView(players);
}

void LobbyPage::updateRoomView(int players)
{
    for (int room = 1; room <= kRoomCards; ++room) {
        // A list's items lie in its container, out of reach of the layout's paths.
        engine::Node* card = roomList->container().child("room" + std::to_string(room));
        engine::Node* wrapper = card != nullptr ? card->child("wrapper") : nullptr;
        if (wrapper == nullptr) {
            continue;
        }
        if (engine::Node* button = wrapper->child("roomBtn")) {
            button->setTag(room);
        }
        engine::Node* content = wrapper->child("content");
        if (content == nullptr) {
            continue;
        }
        GameConfig config;
        config.players = players;
        config.stake = ConfigController::sharedController()->getRoomCost(room);
        config.gameType = appGameType();
        config.gameMode = GameMode::ONLINE;
        config.roomType = static_cast<RoomType>(room);
        const GameReward reward = ConfigController::getGameReward(config);
        ViewUtils::findAndSetText(content, "winAmount", shortAmount(reward.first));
        ViewUtils::findAndSetText(content, "entryAmount",
                                  fmt::format("{}{}{}", ViewUtils::getLocalizedString("ROOM_ENTRY"),
                                              shortAmount(config.stake), ViewUtils::getLocalizedString("ROOM_GOLD")));
    }
}

void LobbyPage::onRoomButton(const engine::Widget& button)
{
    // The room select waits beside the screen while the game select is shown, and its cards take a touch there too;
    // such a touch has chosen neither a player count nor a room, and the server cannot seat it.
    if (atGameSelect) {
        return;
    }
    GameConfig config;
    config.players = selectedPlayers;
    config.gameType = appGameType();
    config.gameMode = selectedGameMode;
    config.roomType = static_cast<RoomType>(button.tag());
    AnalyticsController::sharedController()->count(
        StatCounter::Activity, button.tag(), "lobby", "room_select",
        fmt::format("{}_{}", selectedPlayers, static_cast<int>(selectedGameMode)));
    GameController::sharedController()->startGame(config);
}

void LobbyPage::inviteFriend(const DynamicValue& friendId)
{
    PopupController* popups = PopupController::sharedController();
    popups->closePopup(false);
    popups->openTagTeamPopup(4, RoomMode::NORMAL, GameMode::PRIVATE_TABLE, friendId.asString());
}

void LobbyPage::checkBranchData()
{
    UserLocalStorage* storage = UserLocalStorage::getInstance();
    const std::string stored = storage->getBranchData();
    if (stored.empty()) {
        return;
    }
    GameInvitation invitation;
    const auto reading = InvitationRecord::read(stored, static_cast<std::int64_t>(storage->getBranchDataExpiry()),
                                                Globals::millisecondNow(), invitation);
    // What is not an invitation may yet be read by a later version, so it stays.
    if (reading == InvitationRecord::Reading::NotInvitation) {
        return;
    }
    if (reading == InvitationRecord::Reading::Valid) {
        NotificationController::sharedController()->onGameInvite(
            invitation.roomCode, invitation.senderName, invitation.senderId, invitation.roomType, invitation.roomMode,
            invitation.gameMode, invitation.stake);
    }
    // Each record is acted on once.
    storage->setBranchData("");
}

} // namespace tavrun
