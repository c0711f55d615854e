/*
 * Runs the start panel of a waiting table, sends invitations to friends and deals with the outcome
 * of a Facebook login. showStartPanel decides whether this player sees a start button or a notice,
 * and a press in onButtonClicked asks the server to start. The Facebook and WhatsApp invitations
 * both carry the record built by invitation(), so the two describe the same room and settings. A
 * login that succeeds leaves the match and reloads the app, while one that fails leaves the match
 * untouched.
 */
#include "Controllers/AnalyticsController.h"
#include "Controllers/Match/GameController.h"
#include "Controllers/PopupController.h"
#include "Controllers/UserController.h"
#include "Core/Config/GameConstant.h"
#include "Core/Globals.h"
#include "Core/Names/StatCounter.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Widgets/Text.h"
#include "Models/Match/Game.h"
#include "Models/Match/Messages/GameMessages.h"
#include "Models/Player/User.h"
#include "Models/Social/InvitationRecord.h"
#include "Platform/FacebookInterface.h"
#include "Platform/InviteInterface.h"
#include "Startup/StateMachineController.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Match/GameBoard.h"

namespace tavrun {
namespace {

// The layout's name for the button, used both to find it and to recognise a press on it, so the
// two must stay the same.
constexpr auto kStartButton = "startGameBtn";
/// Where a notice stands in place of the start button.
constexpr float kNoticeDrop = 15;
/// The social network's request dialog, with no one chosen beforehand.
constexpr int kAnyRecipients = 3;
constexpr int kGameRequest = 2;
constexpr int kSocialNetwork = 3;

GameController& controller()
{
    return *GameController::sharedController();
}

void countLogin(std::string_view outcome)
{
    AnalyticsController::sharedController()->count(StatCounter::Activity, 1, "fb_login", outcome, "game", "", "");
}

} // namespace

// Null when the panel, its container or the button is absent; callers check before using it.
engine::Widget* GameBoard::getStartGameButton() const
{
    const engine::Node* holder = startPanel != nullptr ? startPanel->child("popContainer") : nullptr;
    return holder != nullptr ? holder->child<engine::Widget>(kStartButton) : nullptr;
}

void GameBoard::showStartPanel()
{
    if (startPanel == nullptr) {
        return;
    }
    startPanel->setVisible(true);
    setPrivateTableCode(game().roomId);
    // Only the one who opened a table of single players may start it.
    if (game().getSelfIndex() != 0 || game().isTeamRoom()) {
        // A team room gets its own notice even for seat 0, which also goes without the button
        // there.
        setStartMessage(game().isTeamRoom() ? "TEAM_UP_GAME_NOTICE" : "WAITING_FOR_RED");
        if (engine::Widget* button = getStartGameButton()) {
            button->setVisible(false);
        }
        return;
    }
    // With one player the button shows greyed out, and a second player enables it.
    setStartButton(game().getPlayerCount() > 1);
}

void GameBoard::setStartButton(bool enabled)
{
    if (engine::Widget* button = getStartGameButton()) {
        button->setVisible(true);
        button->setEnabled(enabled);
        button->setColor(enabled ? engine::kWhite : kDisabledTint);
    }
}

void GameBoard::setStartMessage(std::string_view key)
{
    if (triggerStartMessage != nullptr) {
        // Counted from the stored base, so repeated calls do not push the notice further down: a
        // base of 100 gives 85 however often this runs.
        triggerStartMessage->setY(startMessageBaseY - kNoticeDrop);
        triggerStartMessage->setText(key);
    }
}

void GameBoard::setPrivateTableCode(std::string_view code)
{
    if (privateTableCode != nullptr) {
        // The text is already translated and filled in, so it goes in as a literal and not as a
        // key to look up.
        privateTableCode->setLiteral(ViewUtils::setLocalizedString("TABLE_CODE", {{"%CODE%", std::string(code)}}));
    }
}

void GameBoard::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    if (button->name() == kStartButton) {
        controller().send(msg::kForceStart);
        // The server's answer starts the match; until then it cannot be pressed again.
        button->setColor(kDisabledTint);
        button->setEnabled(false);
    } else if (button->name().starts_with("blocker")) {
        // The signs' names share a prefix, so one branch answers for them all.
        // letBlockersTakeTouches disables them while tokens are highlighted.
        PopupController::sharedController()->openGenericPopup(
            "Kill 1 to enter", "The symbol means that the player has to kill 1 piece to enter home.", "", "OK", nullptr,
            [] { PopupController::sharedController()->closeGenericPopup(); }, false);
    }
}

void GameBoard::inviteFriend(const DynamicValue& friends)
{
    controller().send(msg::Invite{.roomId = game().roomId, .friends = friends});
}

// Needs a match with its configuration set. With no current user the player id and name go out
// empty, and the rest is still filled.
InvitationRecord GameBoard::invitation()
{
    const GameConfig& config = *game().getGameConfig();
    const User* user = UserController::sharedController()->getCurrentUser();
    return InvitationRecord{
        .playerId = user != nullptr ? user->getPid() : "",
        .roomId = game().roomId,
        .roomType = config.roomType,
        .socialId = UserLocalStorage::getInstance()->getSnuid(),
        .name = user != nullptr ? user->getAlias() : "",
        .gameMode = config.gameMode,
        .roomMode = config.roomMode,
        .stake = config.stake,
    };
}

void GameBoard::addFriend()
{
    const std::string title = ViewUtils::getLocalizedString("INVITE");
    const std::string message = ViewUtils::getLocalizedString("LETS_PLAY_FRIENDLY") + " " + GameConstant::getGameName();
    FacebookInterface::getInstance()->postGameRequest(
        title, message, "", invitation().toSocialRequest(Globals::millisecondNow()), kAnyRecipients, kGameRequest);
}

void GameBoard::whatsAppInvite()
{
    const std::string text = ViewUtils::getLocalizedString("USE_PRIVATE_TABLE_CODE") + " " + game().roomId
        + ViewUtils::getLocalizedString("OR_CLICK_LINK");
    const std::string title = GameConstant::getGameName() + " " + ViewUtils::getLocalizedString("REALLY_FUN_LETS_PLAY");
    const User* user = UserController::sharedController()->getCurrentUser();
    InviteInterface::getInstance()->shareViaBranch(text, title, user != nullptr ? user->getPid() : "",
                                                   invitation().toDeepLink());
}

// The match is left and the stored last room cleared before the app starts again, so that room is
// no longer on record. The reload is posted, so it runs after this callback has returned and not
// from within it.
void GameBoard::onFacebookLoginSuccess(const DynamicValue& identity)
{
    controller().send(msg::kLeaveGame);
    UserLocalStorage& storage = *UserLocalStorage::getInstance();
    storage.setLastRoomId("");
    PopupController::sharedController()->hideSpinnerLayer();
    countLogin("success");
    storage.setSnid(kSocialNetwork);
    storage.setSnuid(identity["id"].asString());
    storage.setName(identity["first_name"].asString() + " " + identity["last_name"].asString());
    // Facebook may withhold the email, so the stored one is replaced only when a new one came.
    if (identity.asValueMap().contains("email")) {
        storage.setEmail(identity["email"].asString());
    }
    storage.setAccessToken(identity["access_token"].asString());
    storage.markConnected(true);
    // The match is left, and the app starts again signed in.
    engine::scheduler().post([] { StateMachineController::sharedController()->reloadGame(); });
}

void GameBoard::onFacebookLoginFailed()
{
    PopupController::sharedController()->hideSpinnerLayer();
    countLogin("failed");
}

} // namespace tavrun
