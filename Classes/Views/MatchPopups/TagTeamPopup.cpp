/*
 * Takes a player from choosing a variant and stake to waiting for an online, private-table or team
 * match. Initialize stores the mode, resets the view and lets showMode adapt it; button clicks
 * then change the variant and the stake step, from which the price and the Play label are worked
 * out. Play hands the resulting configuration to GameController. The answers come back over the
 * event bus: a team acknowledgement brings the room code that invitations need, and a room
 * acknowledgement closes the popup. Nodes must be bound and initChildren run before initialize,
 * which uses them directly.
 */
#include "Views/MatchPopups/TagTeamPopup.h"

#include "Controllers/AnalyticsController.h"
#include "Controllers/Match/GameController.h"
#include "Controllers/PopupController.h"
#include "Controllers/UserController.h"
#include "Core/Config/GameConstant.h"
#include "Core/DeviceController.h"
#include "Core/Events/ZTEventListener.h"
#include "Core/Globals.h"
#include "Core/Language/Application.h"
#include "Core/Names/Events.h"
#include "Core/Names/Protocol.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Models/Match/GameConfig.h"
#include "Models/Match/Messages/GameMessages.h"
#include "Models/Player/User.h"
#include "Models/Social/InvitationRecord.h"
#include "Platform/FacebookInterface.h"
#include "Platform/InviteInterface.h"
#include "Views/Kit/NamedChild.h"
#include "Views/Kit/ViewUtils.h"

namespace tavrun {
namespace {

using engine::Node;

constexpr float kEntranceSeconds = 0.15f;
constexpr float kSlideSeconds = 0.2f;
/// The view off screen stands this many screen widths to the side.
constexpr float kOffScreen = 1.5f;
/// What the middle block leaves of the screen's height, for the strips above and below it.
constexpr float kMiddleMargin = 100;
constexpr float kLudoWaitingRise = 10;
constexpr float kPictureRadius = 28;
// The heading of the variant list stands at the first height normally and at the second while the
// warning is shown.
constexpr float kPlainHeadingY = 24;
constexpr float kWarnedHeadingY = 40;
constexpr float kPrivateTablePrizeScale = 0.85f;
/// The social request's two numbers, as the host takes them.
constexpr int kRequestRecipients = 3;
constexpr int kRequestKind = 2;
/// Heard before the lobby (3), after the match screen (1), which both take friend events too.
constexpr int kFriendEventPriority = 2;

// The middle value is the layout path of the parent, and the calls to in() below pass the node of
// that same parent. A node renamed or moved in the layout needs its path changed here.
const NamedChild kDesign{TagTeamPopup::kView, "middleNode/firstNode/gameModeNode", "design"};
const NamedChild kFirstNode{TagTeamPopup::kView, "middleNode", "firstNode"};
const NamedChild kSecondNode{TagTeamPopup::kView, "middleNode", "secondNode"};
const NamedChild kPlayLabel{TagTeamPopup::kView, "middleNode/firstNode/playBtn", "text"};
const NamedChild kTeamUpButton{TagTeamPopup::kView, "middleNode/firstNode/tagTeamCheckbox", "teamUpCheckBtn"};
const NamedChild kTeamUpCheck{TagTeamPopup::kView, "middleNode/firstNode/tagTeamCheckbox/teamUpCheckBtn", "check"};
const NamedChild kInviteMessage{TagTeamPopup::kView, "bottomMenu", "inviteMsg"};
const NamedChild kLudoList{TagTeamPopup::kView, "middleNode/firstNode/ludoVariants", "variationList"};
const NamedChild kParcheesiList{TagTeamPopup::kView, "middleNode/firstNode/parcheesiVariants", "variationList"};

PopupController& popups()
{
    return *PopupController::sharedController();
}

void setShown(Node* node, bool shown)
{
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

// Null when nobody is signed in, so callers test the result before they use it.
const User* signedIn()
{
    return UserController::sharedController()->getCurrentUser();
}

// With nobody signed in, both the balance and the room cost read as 0. No shortage is then seen,
// and the button does not turn into BUY.
std::int64_t coins()
{
    const User* user = signedIn();
    return user != nullptr ? user->getCoins() : 0;
}

/// The mode's picture among the children of "design"; "board" is always shown with it.
std::string_view pictureOf(int players, RoomMode roomMode, GameMode gameMode)
{
    // The team test comes first, so a private table in team mode gets the team picture. titleOf
    // tests in the same order, which keeps picture and title in step.
    if (roomMode == RoomMode::TEAM) {
        return "tagTeam";
    }
    if (gameMode == GameMode::PRIVATE_TABLE) {
        return "privateTable";
    }
    if (gameMode == GameMode::ONLINE && players == 2) {
        return "2player";
    }
    if (gameMode == GameMode::ONLINE && players == 4) {
        return "4player";
    }
    return "";
}

std::string_view titleOf(int players, RoomMode roomMode, GameMode gameMode)
{
    if (roomMode == RoomMode::TEAM) {
        return "TEAM_UP";
    }
    if (gameMode == GameMode::PRIVATE_TABLE) {
        return "PLAY_WITH_FRIENDS";
    }
    if (gameMode == GameMode::ONLINE && players == 2) {
        return "1_ON_1";
    }
    if (gameMode == GameMode::ONLINE && players == 4) {
        return "4_PLAYER";
    }
    // An empty title, as for three players online, makes showMode leave the header's text as it
    // was.
    return "";
}

void emptyCodeEntryCallback() {}

} // namespace

bool TagTeamPopup::onLocateMemberCallback(std::string_view name, Node* node)
{
    // The chain stops at the first bind that returns true; the result is false when no member
    // takes the name.
    const MemberBinding offered{kView, name, node};
    return offered.bind("background", background) || offered.bind("topMenu", topMenu)
        || offered.bind("gameModeNode", gameModeNode) || offered.bind("middleNode", middleNode)
        || offered.bind("btnIncrease", btnIncrease) || offered.bind("btnDecrease", btnDecrease)
        || offered.bind("playBtn", playBtn) || offered.bind("prizeContainer", prizeContainer)
        || offered.bind("bottomMenu", bottomMenu) || offered.bind("currentPrize", currentPrize)
        || offered.bind("board", board) || offered.bind("gameModeHeader", gameModeHeader)
        || offered.bind("modeInfoBtn", modeInfoBtn) || offered.bind("selectVariationText", selectVariationText)
        || offered.bind("warning", warning) || offered.bind("dpHolder", dpHolder)
        || offered.bind("tagTeamCheckbox", tagTeamCheckbox) || offered.bind("teamCode", teamCode)
        || offered.bind("ludoVariants", ludoVariants) || offered.bind("parcheesiVariants", parcheesiVariants);
}

void TagTeamPopup::initChildren()
{
    SetUpScreen::dress(background, topMenu, middleNode, ViewUtils::getNodeSize(middleNode).height, kMiddleMargin);
    if (GameConstant::isAppLudo()) {
        if (Node* waiting = kSecondNode.in(middleNode)) {
            // The rise is added to the current height, so running this twice on the same nodes
            // would lift the waiting view by 20 instead of 10.
            waiting->setY(waiting->position().y + kLudoWaitingRise);
        }
        variants.attach(kLudoList.in(ludoVariants));
    } else {
        board->setFrame("golden_ludo.png");
        variants.attach(kParcheesiList.in(parcheesiVariants));
    }
    toggleTagTeamCheckBox(false);
    // Loaded once and kept, as slideTo runs the same timeline whenever the waiting view comes in.
    timeline = engine::layouts::loadTimeline(kView.layout);
}

void TagTeamPopup::onEnter()
{
    PopupLayer::onEnter();
    engine::EventDispatcher& bus = engine::events();
    // The last flag says whether the event stops here. The friend events are consumed, so that the
    // lobby does not answer the same tap; the two join acknowledgements are left for later
    // listeners as well.
    const auto listen = [&](std::string_view event, ZTEventListener::Callback handler, int priority, bool consumes) {
        bus.add(ZTEventListener::create(event, std::move(handler), this, consumes), priority);
    };
    listen(
        Events::EVENT_TAG_JOIN_ACK, [this](const DynamicValue& value) { onTagJoinAck(value); }, 1, false);
    listen(
        Events::EVENT_FRIEND_INVITE, [this](const DynamicValue& value) { inviteFriend(value); }, kFriendEventPriority,
        true);
    listen(
        Events::EVENT_FRIEND_ADD, [this](const DynamicValue&) { addFriend(); }, kFriendEventPriority, true);
    listen(
        Events::EVENT_WHATSAPP_INVITE, [this](const DynamicValue&) { whatsAppInvite(); }, kFriendEventPriority, true);
    listen(
        Events::EVENT_ROOM_JOIN_ACK, [this](const DynamicValue& value) { onRoomJoinAck(value); }, 1, false);
    // Coins bought in the store that Play opened land while the popup waits beneath it.
    subscribe(this, Events::EVENT_USER_COIN_UPDATE, [this] { setPrizeValue(stakeStep); });
    bus.add(ZTEventListener::createKeyListener([this](engine::Key key) { onKeyReleased(key); }, this));
}

void TagTeamPopup::logEvent(std::string_view name) const
{
    AnalyticsController::sharedController()->logFbEvent(name);
}

// Builds the analytics name from player count, team or normal, and mode: two players in a normal
// online match give "2_n_real", four in a private team table "4_t_private". Other modes add no
// ending.
std::string TagTeamPopup::getGameAsString(int players, RoomMode roomMode, GameMode gameMode)
{
    std::string name = std::to_string(players) + (roomMode != RoomMode::NORMAL ? "_t" : "_n");
    if (gameMode == GameMode::PRIVATE_TABLE) {
        name += "_private";
    } else if (gameMode == GameMode::ONLINE) {
        name += "_real";
    }
    return name;
}

// The mode fields are set before anything is drawn, because setDefaultView picks the Play label by
// gameMode and slideTo picks the bottom message by both modes. The rest undoes what showMode may
// have changed at an earlier opening, and showMode runs last, on that clean state.
void TagTeamPopup::initialize(int players, RoomMode newRoomMode, GameMode newGameMode, std::string_view newInvitee)
{
    logEvent("ttpopup_open");
    logEvent(getGameAsString(players, newRoomMode, newGameMode) + "_open");
    playerCount = players;
    gameMode = newGameMode;
    roomMode = newRoomMode;
    invitee = newInvitee;
    inviteListOpened = false;
    variantChangeLogged = false;

    setDefaultView();
    slideTo(View::SetUp, false);
    if (GameConstant::isAppLudo()) {
        selectVariationText->setY(kPlainHeadingY);
        warning->setVisible(false);
    }
    modeInfoBtn->setVisible(false);
    variants.enableNonClassic(true);
    prizeContainer->setScale(1);
    toggleTagTeamCheckBox(false);
    const float checkHeight = ViewUtils::getNodeSize(tagTeamCheckbox).height;
    // The checkbox's visibility records whether the Play button has been moved. Hiding a 50-unit
    // checkbox lifts a button at 100 to 150, and showMode takes it back to 100 when it shows the
    // box. Without the test, each opening would move the button further.
    if (tagTeamCheckbox->isVisible()) {
        tagTeamCheckbox->setVisible(false);
        playBtn->setY(playBtn->position().y + checkHeight);
    }
    showMode();
}

void TagTeamPopup::initialize(const GameConfig& config)
{
    // The config's code serves as the invitee, to whom onRoomJoinAck sends the invitation. Its
    // stake and room type are not taken over; both start from the defaults.
    initialize(config.players, config.roomMode, config.gameMode, config.code);
}

void TagTeamPopup::showMode()
{
    const std::string_view title = titleOf(playerCount, roomMode, gameMode);
    if (!title.empty()) {
        gameModeHeader->setText(title);
    }
    if (roomMode == RoomMode::TEAM) {
        modeInfoBtn->setVisible(true);
        const User* user = signedIn();
        // With nobody signed in, the other variants stay locked too. In Ludo setDefaultView has
        // already chosen the classic variant, so locking the rest leaves a valid choice.
        if (GameConstant::isAppLudo() && (user == nullptr || !user->isAllTagTeamVariantEnable())) {
            selectVariationText->setY(kWarnedHeadingY);
            warning->setVisible(true);
            variants.enableNonClassic(false);
        }
    } else if (gameMode == GameMode::PRIVATE_TABLE) {
        prizeContainer->setScale(kPrivateTablePrizeScale);
        if (!tagTeamCheckbox->isVisible()) {
            tagTeamCheckbox->setVisible(true);
            playBtn->setY(playBtn->position().y - ViewUtils::getNodeSize(tagTeamCheckbox).height);
        }
    }
    const std::string_view picture = pictureOf(playerCount, roomMode, gameMode);
    if (Node* design = kDesign.in(gameModeNode)) {
        for (const engine::Ref<Node>& child : design->children()) {
            // With no matching picture only the board remains visible.
            child->setVisible(child->name() == "board" || (!picture.empty() && child->name() == picture));
        }
    }
}

void TagTeamPopup::setDefaultView()
{
    const bool ludo = GameConstant::isAppLudo();
    setShown(ludoVariants, ludo);
    setShown(parcheesiVariants, !ludo);
    variants.unselectAll();
    // Spanish speakers play Parcheesi by their own rules first.
    const int position = !ludo && Application::getCurrentLanguage() == LanguageType::Spanish ? 2 : 1;
    // Position 1 is variant 1 in Ludo and 4 in Parcheesi, both classic rooms; position 2 in
    // Parcheesi is variant 5, a custom room.
    variants.select(position, true);
    selectedVariant = VariantButtons::variantAt(position);
    // Last, because the price depends on the room type of the variant just selected.
    setPrizeValue(1);
}

void TagTeamPopup::show()
{
    // An entrance still running from an earlier call would otherwise go on changing the scale that
    // is reset here.
    stopAllActions();
    setVisible(true);
    setPosition({0, 0});
    setAnchor(engine::kCenter);
    setScale(0);
    run(engine::actions::scaleTo(kEntranceSeconds, 1));
}

// Brings one view to x = 0 and puts the other one and a half screen widths aside: on a 400-unit
// screen the set-up view leaves to -600, the waiting view to 600. Heights are kept. Nothing
// happens if either view is missing.
void TagTeamPopup::slideTo(View view, bool animate)
{
    Node* setUp = kFirstNode.in(middleNode);
    Node* waiting = kSecondNode.in(middleNode);
    if (setUp == nullptr || waiting == nullptr) {
        return;
    }
    const float width = engine::stage().visibleSize().width;
    // Hidden in either case, then shown again below only for the set-up view of a team match or
    // private table.
    setShown(bottomMenu, false);
    engine::Vec2 setUpTarget{0, setUp->position().y};
    engine::Vec2 waitingTarget{0, waiting->position().y};
    if (view == View::Waiting) {
        setUpTarget.x = -kOffScreen * width;
        waiting->setVisible(true);
        // Clears an unfinished slide and the earlier run of the timeline. This has to come before
        // the move is started below, which it would otherwise cancel.
        waiting->stopAllActions();
        if (timeline) {
            waiting->run(timeline);
            timeline->play("waiting", engine::Playback::Loop);
        }
        const User* user = signedIn();
        const std::string avatar = user != nullptr ? user->getAvatarId() : "";
        // A user without an avatar, or nobody signed in, falls back to the social id.
        ViewUtils::setImageInsideCircle(dpHolder, avatar.empty() ? User::getSNUID() : avatar, kPictureRadius, false);
    } else {
        setUp->setVisible(true);
        waitingTarget.x = kOffScreen * width;
        if (roomMode == RoomMode::TEAM || gameMode == GameMode::PRIVATE_TABLE) {
            setShown(bottomMenu, true);
            // A private table takes precedence over team mode in the choice of message.
            ViewUtils::findAndSetText(bottomMenu, "inviteMsg",
                                      gameMode == GameMode::PRIVATE_TABLE ? "HAS_PRIVATE_TABLE_CODE"
                                                                          : "HAS_TEAM_MATE_CODE");
        }
    }
    if (animate) {
        setUp->run(engine::actions::moveTo(kSlideSeconds, setUpTarget));
        waiting->run(engine::actions::moveTo(kSlideSeconds, waitingTarget));
    } else {
        setUp->setPosition(setUpTarget);
        waiting->setPosition(waitingTarget);
    }
}

// Steps count from 1 and the user's cost list from 0, so step 1 asks for index 0.
std::int64_t TagTeamPopup::getRoomCostByIndex(int step) const
{
    const User* user = signedIn();
    return user != nullptr ? user->getRoomCost(getSelectedRoomType(), step - 1) : 0;
}

// Stores the step as given, without clamping, so callers pass 1 to kStakeSteps. Also called with
// the current step to refresh price and label after a change of variant or balance.
void TagTeamPopup::setPrizeValue(int step)
{
    const std::int64_t stake = getRoomCostByIndex(step);
    currentPrize->setLiteral(DeviceController::getInstance()->formatNumber(stake, false) + " "
                             + ViewUtils::getLocalizedString("CURRENT_COINS"));
    stakeStep = step;
    ViewUtils::setButtonState(btnIncrease, step != kStakeSteps);
    ViewUtils::setButtonState(btnDecrease, step != 1);
    std::string_view label = gameMode == GameMode::PRIVATE_TABLE ? "CREATE_TABLE" : "PLAY";
    // A shortage overrides the mode's label: 500 coins against a stake of 1000 show BUY, and play
    // then opens the shop instead of a match.
    if (coins() < stake) {
        label = "BUY";
    }
    if (auto* text = kPlayLabel.in<engine::Text>(playBtn)) {
        text->setText(label);
    }
}

// The tick's visibility is the only record of the choice; a missing node reads as unchecked.
bool TagTeamPopup::isTagTeamChecked() const
{
    const Node* check = kTeamUpCheck.in(kTeamUpButton.in(tagTeamCheckbox));
    return check != nullptr && check->isVisible();
}

void TagTeamPopup::toggleTagTeamCheckBox(bool on) const
{
    setShown(kTeamUpCheck.in(kTeamUpButton.in(tagTeamCheckbox)), on);
}

GameConfig TagTeamPopup::matchConfig() const
{
    GameConfig config;
    config.players = playerCount;
    config.stake = getSelectedRoomCost();
    config.gameType = static_cast<GameType>(GameConstant::getAppGameType());
    config.gameMode = gameMode;
    config.roomType = getSelectedRoomType();
    // The checkbox counts only at a private table, where a tick turns a normal room into a team
    // room. The roomMode field itself stays as initialize set it.
    config.roomMode = gameMode == GameMode::PRIVATE_TABLE && isTagTeamChecked() ? RoomMode::TEAM : roomMode;
    return config;
}

// Starts a signed-in user's very first match at once, in a classic room at the first stake step,
// if it is a normal online match for two or four. True means that a match was started; false
// leaves the caller to go on as usual.
bool TagTeamPopup::checkFTUE(int players, RoomMode checkedRoomMode, GameMode checkedGameMode)
{
    const User* user = signedIn();
    const bool firstMatch = user != nullptr && user->getGamesPlayed() < 1;
    if (!firstMatch || checkedRoomMode != RoomMode::NORMAL || checkedGameMode != GameMode::ONLINE
        || (players != 2 && players != 4)) {
        return false;
    }
    GameConfig config;
    config.players = players;
    config.gameType = static_cast<GameType>(GameConstant::getAppGameType());
    config.gameMode = GameMode::ONLINE;
    config.roomType = RoomType::CLASSIC;
    // The user cannot be null here, since firstMatch requires one.
    config.stake = user->getRoomCost(RoomType::CLASSIC, 0);
    GameController::sharedController()->startGame(config);
    return true;
}

// Variant and info buttons are recognised by the number in their names and return early. The other
// names run on to the overload at the end, which acts only on the back and close buttons.
void TagTeamPopup::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    const std::string& name = button->name();
    if (const int position = variants.positionOf(name, "variation", ""); position != 0) {
        variants.unselectAll();
        // Set before setPrizeValue, which reads the new room type; the stake step itself is kept.
        selectedVariant = VariantButtons::variantAt(position);
        variants.select(position, selectedVariant != 0);
        logEvent("varSelect" + std::to_string(position));
        setPrizeValue(stakeStep);
        // Logged once per opening, since initialize clears the flag; the selection above is logged
        // on every tap.
        if (!variantChangeLogged) {
            variantChangeLogged = true;
            logEvent("toggledVar");
        }
        return;
    }
    if (const int position = variants.positionOf(name, "var", "infoBtn"); position != 0) {
        logEvent("sawRule" + std::to_string(position));
        popups().openAllRulesPopup(VariantButtons::rulesAt(position));
        return;
    }
    if (name == "playBtn") {
        play();
    } else if (button == btnIncrease) {
        setPrizeValue(stakeStep + 1);
    } else if (button == btnDecrease) {
        setPrizeValue(stakeStep - 1);
    } else if (button == modeInfoBtn) {
        if (roomMode == RoomMode::TEAM) {
            popups().openAllRulesPopup(RulesTab::Teams);
        }
    } else if (name == "joinBtn") {
        if (roomMode == RoomMode::TEAM) {
            popups().openEnterCodePopup("ENTER_TEAMMATE_INVITE_CODE", "JOIN", emptyCodeEntryCallback,
                                        CodeEntryType::TeamMate, "");
        } else if (gameMode == GameMode::PRIVATE_TABLE) {
            popups().openEnterCodePopup("ENTER_GAME_JOIN_CODE", "JOIN", emptyCodeEntryCallback,
                                        CodeEntryType::PrivateTable, "");
        }
    } else if (name == "inviteBtn") {
        // The choice comes back as a friend event, which this popup hears before the lobby.
        inviteListOpened = true;
        popups().openFriendListPopup(FriendListPopupType::MatchInvite,
                                     ViewUtils::getLocalizedString("INVITE_FRIENDS_MESSAGE"));
    } else if (name == "teamUpCheckBtn") {
        toggleTagTeamCheckBox(!isTagTeamChecked());
    }
    onButtonClicked(name);
}

void TagTeamPopup::play()
{
    if (coins() < getSelectedRoomCost()) {
        popups().openShopPopup(ShopType::Coins, "NOT_ENOUGH_COINS");
        return;
    }
    // A code belongs to the room it came with; invitations must not go to a room that was left.
    roomCode.clear();
    teamCode->setLiteral("");
    // Only a team match moves on to the waiting view. Otherwise the set-up view stays until
    // onRoomJoinAck closes the popup.
    GameController::sharedController()->startGame(matchConfig());
    if (roomMode == RoomMode::TEAM) {
        slideTo(View::Waiting, true);
    }
}

// The event's value is the room code. Once it is stored here, the three ways of inviting take
// effect; until then they do nothing.
void TagTeamPopup::onTagJoinAck(const DynamicValue& value)
{
    roomCode = value.asString();
    UserLocalStorage::getInstance()->setLastRoomId(roomCode);
    setTeamInviteCode(roomCode);
}

void TagTeamPopup::setTeamInviteCode(std::string_view code)
{
    teamCode->setLiteral(ViewUtils::setLocalizedString("TEAM_CODE", {{"%CODE%", std::string(code)}}));
}

InvitationRecord TagTeamPopup::invitation() const
{
    const User* user = signedIn();
    // The fields must be named in the order in which InvitationRecord declares them, or this does
    // not compile. The room code may be empty, which the callers rule out first.
    return InvitationRecord{
        .playerId = user != nullptr ? user->getPid() : "",
        .roomId = roomCode,
        .roomType = getSelectedRoomType(),
        .socialId = UserLocalStorage::getInstance()->getSnuid(),
        .name = user != nullptr ? user->getAlias() : "",
        .gameMode = gameMode,
        .roomMode = roomMode,
        .stake = getSelectedRoomCost(),
    };
}

void TagTeamPopup::inviteFriend(const DynamicValue& value) const
{
    if (!roomCode.empty()) {
        // The value of the friend event is passed on unchanged as the list of friends.
        GameController::sharedController()->send(msg::Invite{.roomId = roomCode, .friends = value});
    }
}

void TagTeamPopup::addFriend() const
{
    if (roomCode.empty()) {
        return;
    }
    FacebookInterface::getInstance()->postGameRequest(
        ViewUtils::getLocalizedString("INVITE"),
        ViewUtils::getLocalizedString("LETS_TEAM_UP") + GameConstant::getGameName(), "",
        invitation().toSocialRequest(Globals::millisecondNow()), kRequestRecipients, kRequestKind);
}

void TagTeamPopup::whatsAppInvite() const
{
    if (roomCode.empty()) {
        return;
    }
    const User* user = signedIn();
    InviteInterface::getInstance()->shareViaBranch(ViewUtils::getLocalizedString("USE_TEAM_CODE") + " " + roomCode
                                                       + ViewUtils::getLocalizedString("OR_CLICK_LINK"),
                                                   GameConstant::getGameName() + " "
                                                       + ViewUtils::getLocalizedString("REALLY_FUN_LETS_PLAY"),
                                                   user != nullptr ? user->getPid() : "", invitation().toDeepLink());
}

void TagTeamPopup::onRoomJoinAck(const DynamicValue& value)
{
    // The invitee given at opening is invited once the room exists, with the event's value as room
    // id. Clearing it keeps a second acknowledgement from sending the invitation again.
    if (!invitee.empty()) {
        GameController::sharedController()->send(msg::Invite{.roomId = value.asString(), .friends = invitee});
        invitee.clear();
    }
    close();
}

void TagTeamPopup::onButtonClicked(std::string_view name)
{
    if (name == "backBtn") {
        showTagTeamExitPopup(false);
    } else if (name == "closePopupBtn") {
        showTagTeamExitPopup(true);
    }
}

// Leaves at once when no match is being joined; otherwise asks first, because leaving also quits
// the match. Closing ends the popup, while going back returns to the set-up view.
void TagTeamPopup::showTagTeamExitPopup(bool closing)
{
    if (!GameController::sharedController()->isJoining()) {
        const Node* setUp = kFirstNode.in(middleNode);
        if (!closing && setUp != nullptr && !setUp->isVisible()) {
            slideTo(View::SetUp, true);
        } else {
            close();
        }
        return;
    }
    // Runs only when the player answers YES, after this function has returned, so closing is
    // captured by value.
    const auto leave = [this, closing] {
        if (closing) {
            popups().closeGenericPopup();
            close();
        } else {
            slideTo(View::SetUp, true);
            popups().closeGenericPopup();
        }
        GameController::sharedController()->quitGame(true);
    };
    popups().openGenericPopup(
        "EXIT_QUES", inviteListOpened ? "TT_EXIT_WARN_2" : "TT_EXIT_WARN_1", "YES", "NO", leave,
        [] { popups().closeGenericPopup(); }, false);
}

void TagTeamPopup::onKeyReleased(engine::Key key)
{
    // A stubborn top popup ignores the Back key. With others open above, the key hides the topmost
    // one; when a single popup is left, it acts as the back button in team mode and as the close
    // button otherwise.
    PopupController& stack = popups();
    if (stack.isTopPopupStubborn() || key != engine::Key::Back) {
        return;
    }
    if (stack.countOpenPopups() > 1 && stack.isPopupOpen()) {
        stack.hideTopPopup();
    } else if (stack.countOpenPopups() == 1) {
        onButtonClicked(roomMode == RoomMode::TEAM ? "backBtn" : "closePopupBtn");
    }
}

} // namespace tavrun
