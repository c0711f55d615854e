/*
 * Fills one card from two sources. initialize remembers the shown id and resets the card to a
 * spinner; then the player's own record goes through displayPlayerInfo, while another player's
 * figures go through onPlayerInfoFetched, at once if the match holds them or after a request and
 * its event. Both paths call showCard, which swaps the spinner for the details. The card also
 * follows changes of alias and avatar, steps aside for the profile editor and switches the block
 * on a player.
 */
#include "Views/Social/PlayerInfoPopup.h"

#include "Controllers/Match/GameController.h"
#include "Controllers/PopupController.h"
#include "Controllers/SceneController.h"
#include "Controllers/UserController.h"
#include "Core/DeviceController.h"
#include "Core/Names/Buttons.h"
#include "Core/Names/Events.h"
#include "Core/Names/Protocol.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Models/Match/Game.h"
#include "Models/Match/Messages/GameMessages.h"
#include "Models/Player/User.h"
#include "Models/Social/PlayerStat.h"
#include "Views/Kit/NamedChild.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Social/EditProfilePopup.h"
#include "Views/Social/PlayerPicture.h"

#include <array>

namespace tavrun {
namespace {

const NamedChild kPicture{PlayerInfoPopup::kView, "profilePic", "dpHolder"};
const NamedChild kReportCaption{PlayerInfoPopup::kView, "reportBtn", "text"};

// For the player's own card each name is both the label's name and the key in the record's map, so
// the two must match. onPlayerInfoFetched writes the same eleven labels one by one, and a name
// added here needs a line there too.
constexpr std::array<std::string_view, 5> kInfoLabels{"level", "signature", "totalEarning", "currentCoins", "xp"};
constexpr std::array<std::string_view, 6> kStatsLabels{"gamesWon",    "winRate",   "4PlayerWins",
                                                       "2PlayerWins", "winStreak", "teamWins"};
constexpr float kPictureRadius = 22;
constexpr float kEditButtonGap = 20;
/// One step of a popup's exit.
constexpr float kAsideSeconds = 0.1f;
constexpr int kAsideTag = 11;

User* player()
{
    return UserController::sharedController()->getCurrentUser();
}

/// The match's card of that player, while a match is played.
PlayerStat* cardOf(std::string_view userId)
{
    const GameController* match = GameController::sharedController();
    // The game is consulted only while a match is played. Otherwise the result is null, as it is
    // without a game, so callers have to check it.
    const Game* game = match->isPlaying() ? match->getCurrentGame() : nullptr;
    return game != nullptr ? game->getPlayerStat(userId) : nullptr;
}

} // namespace

PlayerInfoPopup* PlayerInfoPopup::createFromCSB()
{
    PlayerInfoPopupReader::registerReader();
    return loadView<PlayerInfoPopup>();
}

bool PlayerInfoPopup::onLocateMemberCallback(std::string_view member, engine::Node* node)
{
    const MemberBinding offered{kView, member, node};
    return offered.bind("clipContent", clipContent) || offered.bind("headerText", headerText)
        || offered.bind("spinner", spinner) || offered.bind("infoNode", infoNode)
        || offered.bind("allLabelsInfo", allLabelsInfo) || offered.bind("allLabelsStats", allLabelsStats)
        || offered.bind("profilePic", profilePic) || offered.bind("editNameBtn", editNameBtn)
        || offered.bind("reportBtn", reportBtn) || offered.bind("userid", userid) || offered.bind("name", name);
}

void PlayerInfoPopup::initChildren()
{
    ViewUtils::formPopupDesign(clipContent);
    PopupLayer::initChildren();
}

void PlayerInfoPopup::onEnter()
{
    PopupLayer::onEnter();
    subscribe(this, Events::EVENT_PLAYER_INFO, &PlayerInfoPopup::onPlayerInfoFetched);
    subscribe(this, Events::EVENT_USER_ALIAS_UPDATE, [this] { onUserAliasUpdate(); });
    subscribe(this, Events::EVENT_AVATAR_UPDATED, [this] { onUserAvatarUpdate(); });
}

void PlayerInfoPopup::initialize(std::string_view userId)
{
    // Set before anything is drawn, because onPlayerInfoFetched, which may be called further down,
    // compares its id with this one.
    shownId = userId;
    spinner->setVisible(true);
    setName("Fetching details...");
    ViewUtils::spinMe(spinner);
    infoNode->setVisible(false);
    toggleEditBtns(false);
    reportBtn->setVisible(false);

    // Tested before the match, so that the player's own card comes from the record even during a
    // game.
    if (const User* user = player(); user != nullptr && user->getPid() == shownId) {
        displayPlayerInfo(user->getPlayerStatsAsMap());
        if (SceneController::sharedController()->checkCurrentPage("lobbyPage")) {
            toggleEditBtns(true);
        }
    } else if (GameController::sharedController()->isPlaying()) {
        // A card that the match already holds is drawn by the handler that also serves the event.
        // Without one the request goes out, and the spinner turns until EVENT_PLAYER_INFO names
        // this id.
        if (cardOf(shownId) != nullptr) {
            onPlayerInfoFetched(shownId);
        } else {
            GameController::sharedController()->send(msg::PlayerInfoRequest{.userId = shownId});
        }
    }
}

void PlayerInfoPopup::setName(std::string_view text)
{
    name->setLiteral(text);
}

void PlayerInfoPopup::showCard()
{
    infoNode->setVisible(true);
    spinner->stopAllActions();
    spinner->setVisible(false);
}

void PlayerInfoPopup::displayPlayerInfo(const DynamicValueMap& card)
{
    showCard();
    for (const std::string_view label : kInfoLabels) {
        ViewUtils::setValueToLabel(allLabelsInfo, label, card);
    }
    for (const std::string_view label : kStatsLabels) {
        ViewUtils::setValueToLabel(allLabelsStats, label, card);
    }
    setName(card["name"].asString());
    if (const std::string pid = card["pid"].asString(); !pid.empty()) {
        userid->setLiteral("User Id: " + pid);
        userid->setVisible(true);
    }
    // Without an avatar the social network's id is used. showPlayerPicture tells the two apart by
    // whether the game has a frame of that name.
    const std::string avatar = card["avatarId"].asString();
    showPlayerPicture(kPicture.in(profilePic), avatar.empty() ? card["snuid"].asString() : avatar, kPictureRadius,
                      false);
}

/// A late answer about a player shown before must not fill the card of the player shown now.
void PlayerInfoPopup::onPlayerInfoFetched(const DynamicValue& value)
{
    const std::string id = value.asString();
    // The event brings just an id; the figures are read from the match, which must hold the card
    // by then.
    const PlayerStat* card = cardOf(id);
    if (card == nullptr || id != shownId) {
        return;
    }
    showCard();
    const auto write = [](engine::Node* labels, std::string_view label, std::string_view text) {
        ViewUtils::findAndSetText(labels, label, text);
    };
    write(allLabelsInfo, "level", std::to_string(card->getLevel()));
    write(allLabelsInfo, "signature", card->getSignature());
    write(allLabelsInfo, "totalEarning",
          DeviceController::sharedController()->formatNumber(card->getTotalWinAmount(), false));
    write(allLabelsInfo, "currentCoins", std::to_string(card->getCoins()));
    write(allLabelsInfo, "xp", std::to_string(card->getXP()));
    write(allLabelsStats, "gamesWon", card->getGamesWon());
    write(allLabelsStats, "winRate", card->getWinRate());
    write(allLabelsStats, "4PlayerWins", std::to_string(card->getFourGamesWon()));
    write(allLabelsStats, "2PlayerWins", std::to_string(card->getTwoGamesWon()));
    write(allLabelsStats, "winStreak", std::to_string(card->getWinStreak()));
    write(allLabelsStats, "teamWins", std::to_string(card->getTeamUpGamesWon()));
    userid->setVisible(false);
    setName(card->getName());

    engine::Node* picture = kPicture.in(profilePic);
    // The picture's address comes first, then the avatar, then the social network's id. The last
    // argument is true for the address alone.
    if (!card->getProfilePic().empty()) {
        showPlayerPicture(picture, card->getProfilePic(), kPictureRadius, true);
    } else {
        showPlayerPicture(picture, card->getAvatarId().empty() ? card->getSNUID() : card->getAvatarId(), kPictureRadius,
                          false);
    }
    reportBtn->setVisible(true);
    // The caption names what the next tap will do and not the present state, so a blocked player
    // reads UNBLOCK.
    ViewUtils::findAndSetText(reportBtn, "text", UserLocalStorage::getInstance()->isBlocked(id) ? "UNBLOCK" : "REPORT");
}

void PlayerInfoPopup::toggleEditBtns(bool visible)
{
    editNameBtn->setVisible(visible);
    if (visible) {
        // Puts the button 20 units past the right edge of a centred name: at x 300, 120 wide and
        // in full scale, that is 300 + 60 + 20 = 380.
        editNameBtn->setX(name->position().x + name->size().width * name->scaleX() / 2 + kEditButtonGap);
    }
}

void PlayerInfoPopup::onUserAliasUpdate()
{
    if (const User* user = player()) {
        // Written before the button is placed, since the width of the new name decides where it
        // goes.
        setName(user->getAlias());
        toggleEditBtns(true);
    }
}

void PlayerInfoPopup::onUserAvatarUpdate()
{
    if (const User* user = player()) {
        const std::string& avatar = user->getAvatarId();
        showPlayerPicture(kPicture.in(profilePic), avatar.empty() ? User::getSNUID() : avatar, kPictureRadius, false);
    }
}

void PlayerInfoPopup::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    if (button->name() == Buttons::CLOSE_POPUP_BTN) {
        close();
    } else if (button == editNameBtn) {
        PopupController* popups = PopupController::sharedController();
        popups->openEditProfilePopup();
        // The card fades only if the editor has really come to the top; otherwise the player would
        // be left with nothing to see.
        if (popups->isTopPopup(popups->cached<EditProfilePopup>())) {
            stepAside();
        }
    } else if (button == reportBtn) {
        toggleBlock();
    }
}

void PlayerInfoPopup::stepAside()
{
    // A stepBack still under way would pull the opacity the other way. The tag limits the stop to
    // these fades and spares the popup's other actions.
    stopActions(kAsideTag);
    run(engine::actions::fadeOut(kAsideSeconds), kAsideTag);
}

void PlayerInfoPopup::stepBack()
{
    // The editor swells first and fades only then, over the same time as the card comes back.
    stopActions(kAsideTag);
    run(engine::actions::sequence({engine::actions::delay(kAsideSeconds), engine::actions::fadeIn(kAsideSeconds)}),
        kAsideTag);
}

void PlayerInfoPopup::toggleBlock()
{
    UserLocalStorage& storage = *UserLocalStorage::getInstance();
    // Read before the storage changes. Afterwards isBlocked would give the opposite answer, and
    // the caption and the message would be reversed.
    const bool blocking = !storage.isBlocked(shownId);
    if (blocking) {
        storage.addBlockUser(shownId);
    } else {
        storage.removeBlockUser(shownId);
    }
    ViewUtils::findAndSetText(reportBtn, "text", blocking ? "UNBLOCK" : "REPORT");
    // The block is stored locally in every mode, and a message is sent only when there is a
    // current game and it is online.
    const Game* game = GameController::sharedController()->getCurrentGame();
    if (game != nullptr && game->getGameConfig()->gameMode == GameMode::ONLINE) {
        GameController::sharedController()->send(msg::BlockUser{.userId = shownId, .blocked = blocking ? 1 : 0});
    }
}

} // namespace tavrun
