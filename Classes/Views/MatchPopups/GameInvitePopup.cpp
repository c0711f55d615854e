/*
 * Fills, shows and answers the panel that offers a match. initialize() writes the question and
 * stores what accepting will need, show() and hide() slide the container between a hidden spot
 * above the screen and its resting place, and the click handler picks an action by the stored
 * kind. A challenge leads to a private table, or to an event when the player's own table is still
 * waiting; an invitation passes several checks and then joins the room. If a match is running,
 * both can go through the same question about leaving it, so what follows is handed over as a
 * callback.
 */
#include "Views/MatchPopups/GameInvitePopup.h"

#include "Controllers/Match/GameController.h"
#include "Controllers/Match/MatchDialogs.h"
#include "Controllers/PopupController.h"
#include "Controllers/Social/NotificationController.h"
#include "Controllers/SoundController.h"
#include "Controllers/UserController.h"
#include "Core/Config/ConfigController.h"
#include "Core/Config/GameConstant.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Models/Match/Game.h"
#include "Models/Match/GameConfig.h"
#include "Models/Player/User.h"
#include "Views/Kit/NamedChild.h"
#include "Views/Kit/ViewUtils.h"

namespace tavrun {
namespace {

using namespace engine::actions;

constexpr float kAutoCloseSeconds = 5;
constexpr float kSlideInSeconds = 0.28f;
constexpr float kSlideOutSeconds = 0.2f;
/// Above the top edge, out of sight.
constexpr float kHiddenRise = 100;
constexpr float kPictureRadius = 22;
constexpr int kChallengePlayers = 4;

const NamedChild kPositiveLabel{GameInvitePopup::kView, "container/positiveBtn", "text"};

PopupController& popups()
{
    return *PopupController::sharedController();
}

/// The message popup's question before the player leaves the match that runs.
void askToLeaveMatch(std::function<void()> afterLeaving)
{
    // The question is taken down first, then the match is quit, and afterLeaving runs last, so
    // that it starts once the quit has been requested. Answering no runs none of this.
    const auto leave = [afterLeaving = std::move(afterLeaving)] {
        popups().closeGenericPopup();
        GameController::sharedController()->quitGame(false);
        afterLeaving();
    };
    popups().openGenericPopup(
        "EXIT_QUES", GameController::sharedController()->getGameExitWarning(), "YES", "NO", leave,
        [] { popups().closeGenericPopup(); }, false);
}

/// What the inviting player asks for.
std::string_view invitationKey(RoomMode roomMode, GameMode gameMode)
{
    // The game mode matters only in team rooms; any other room mode gives the plain challenge
    // wording.
    if (roomMode != RoomMode::TEAM) {
        return "CHALLENGED_YOU_IN";
    }
    return gameMode == GameMode::PRIVATE_TABLE ? "JOIN_US_PRIVATE_TEAM_UP" : "JOIN_MY_TEAM";
}

} // namespace

// The chain stops at the first bind() that returns true, so false comes back only when none of the
// five took the node.
bool GameInvitePopup::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    const MemberBinding offered{kView, name, node};
    return offered.bind("dpHolder", dpHolder) || offered.bind("message", message)
        || offered.bind("container", container) || offered.bind("negativeBtn", negativeBtn)
        || offered.bind("positiveBtn", positiveBtn);
}

// An invitation overwrites the room, the modes, the stake and the friend's id; a challenge
// overwrites only the id. The fields therefore outlive the offer they came with, and kind decides
// which of them count.
void GameInvitePopup::initialize(Type type, std::string_view newRoomId, std::string_view name,
                                 std::string_view newSocialId, RoomType newRoomType, RoomMode newRoomMode,
                                 GameMode newGameMode, std::int64_t newStake, bool autoClose)
{
    kind = type;
    std::string text = std::string(name) + "\n";
    if (type == Type::Challenge) {
        ViewUtils::findAndSetText(positiveBtn, "text", "CHALLENGE");
        text += ViewUtils::getLocalizedString("IS_ONLINE") + ".\n" + ViewUtils::getLocalizedString("CHALLENGE_QUES");
        socialId = newSocialId;
    } else if (type == Type::Invitation) {
        ViewUtils::findAndSetText(positiveBtn, "text", "JOIN_NOW");
        text += ViewUtils::getLocalizedString(invitationKey(newRoomMode, newGameMode));
        roomType = newRoomType;
        roomMode = newRoomMode;
        gameMode = newGameMode;
        roomId = newRoomId;
        stake = newStake;
        socialId = newSocialId;
    }
    if (type == Type::Challenge || type == Type::Invitation) {
        // The text is already localised and contains a player's name, so it is set literally and
        // not as a key.
        message->setLiteral(text);
    }
    ViewUtils::setButtonState(positiveBtn, true);
    ViewUtils::setImageInsideCircle(dpHolder, socialId, kPictureRadius, false);

    // Whatever replaces a challenge must not go when the challenge's time is up.
    stopAllActions();
    // The countdown runs on the popup itself, while the slides run on the container. That is why
    // show() can stop the container's actions without losing the countdown. It starts here, so the
    // slide-in uses up part of the five seconds.
    if (autoClose) {
        run(sequence({delay(kAutoCloseSeconds), call([] { popups().closeGameInvitePopup(); })}));
    }
}

// The middle of the top edge, in coordinates that grow upwards. On a visible area of 1280 by 720
// the container rests at (640, 720) and hides at (640, 820).
engine::Vec2 GameInvitePopup::restingPlace() const
{
    const engine::Size visible = engine::stage().visibleSize();
    return {visible.width / 2, visible.height};
}

void GameInvitePopup::show()
{
    // A slide-out may still be running, with hideComplete() queued behind it; left alone, it would
    // put away the panel that is being shown again.
    container->stopAllActions();
    setVisible(true);
    const engine::Vec2 rest = restingPlace();
    container->setPosition({rest.x, rest.y + kHiddenRise});
    container->run(sequence({moveTo(kSlideInSeconds, rest), call([this] { showComplete(); })}));
}

// Runs at the end of the slide-in, so the sound comes when the panel has settled. A challenge
// arrives silently.
void GameInvitePopup::showComplete()
{
    if (kind == Type::Invitation) {
        SoundController::sharedController()->playSound("huythoat.mp3");
    }
}

void GameInvitePopup::hide()
{
    // Also the pending close of a challenge.
    stopAllActions();
    const engine::Vec2 rest = restingPlace();
    container->run(
        sequence({moveTo(kSlideOutSeconds, {rest.x, rest.y + kHiddenRise}), call([this] { hideComplete(); })}));
}

void GameInvitePopup::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    if (button == positiveBtn) {
        if (kind == Type::Challenge) {
            onlinePositiveAction();
        } else if (kind == Type::Invitation) {
            invitePositiveAction();
        }
    } else if (button == negativeBtn) {
        popups().closeGameInvitePopup();
        // After a refusal getRoomId() returns an empty string; accepting leaves the id in place.
        roomId.clear();
    }
}

// Has three outcomes: with no match running the table set-up opens at once, a private table that
// is still waiting gets the friend invited to it, and any other match must be left first.
void GameInvitePopup::onlinePositiveAction() const
{
    GameController* matches = GameController::sharedController();
    // The id is copied because openTable may run much later, after the player has answered the
    // question, and must not depend on this popup's fields by then.
    const std::string friendId = socialId;
    const auto openTable = [friendId] {
        popups().openTagTeamPopup(kChallengePlayers, RoomMode::NORMAL, GameMode::PRIVATE_TABLE, friendId);
    };
    if (!matches->isPlaying()) {
        popups().closeGameInvitePopup();
        openTable();
        return;
    }
    const Game* game = matches->getCurrentGame();
    if (game != nullptr && game->getGameConfig()->gameMode == GameMode::PRIVATE_TABLE
        && game->getState() == GameState::WAITING) {
        // The player's own table still has room: the match screen invites the friend to it.
        publish(Events::EVENT_FRIEND_INVITE, friendId);
        popups().closeGameInvitePopup();
        return;
    }
    askToLeaveMatch(openTable);
}

GameConfig GameInvitePopup::joinConfig(std::int64_t joinStake) const
{
    GameConfig config;
    config.players = 0;
    config.stake = joinStake;
    config.gameType = static_cast<GameType>(GameConstant::getAppGameType());
    config.gameMode = gameMode;
    config.roomType = roomType;
    config.roomMode = roomMode;
    return config;
}

// The checks run in order: permission to play, then coins, then a running match. A failed check
// opens its own dialog and returns before anything is joined or left.
void GameInvitePopup::invitePositiveAction()
{
    if (!NotificationController::sharedController()->canPlay(gameMode, roomType, roomMode)) {
        MatchDialogs::offerUpgrade();
        return;
    }
    // A stake of 0 is replaced by the room type's cost and kept, so getStake() returns the new
    // amount from here on.
    if (stake == 0) {
        stake = ConfigController::sharedController()->getRoomCost(static_cast<int>(roomType));
    }
    const User* user = UserController::sharedController()->getCurrentUser();
    // Without a user the balance counts as 0. Having exactly the stake is enough: 500 coins pass
    // for a stake of 500, while 300 coins lead to the shortfall dialog.
    const std::int64_t coins = user != nullptr ? user->getCoins() : 0;
    if (coins < stake) {
        MatchDialogs::explainShortfall(stake, coins);
        return;
    }
    GameController* matches = GameController::sharedController();
    if (!matches->isPlaying()) {
        popups().closeGameInvitePopup();
        matches->joinGame(roomId, joinConfig(0));
        return;
    }
    // Room and config are captured by value, since the answer comes later and another offer may
    // have refilled the fields.
    askToLeaveMatch(
        [room = roomId, config = joinConfig(stake)] { GameController::sharedController()->joinGame(room, config); });
}

} // namespace tavrun
