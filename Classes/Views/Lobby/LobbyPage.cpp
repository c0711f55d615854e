/*
 * Shows the lobby as one page with two faces, the game select and the room select, and moves
 * between them by timeline animations. initChildren() prepares the layout; onEnter() then
 * subscribes to events, takes over the top bar and opens the game select, in that order. Clicks
 * meet in onButtonClicked(), the cards' by way of touch listeners that tell a click from a scroll.
 * The flag atGameSelect records which face is up, and the back key goes by it.
 */
#include "Views/Lobby/LobbyPage.h"

#include "Controllers/AnalyticsController.h"
#include "Controllers/HudController.h"
#include "Controllers/Match/FtueController.h"
#include "Controllers/PopupController.h"
#include "Controllers/Social/StatusController.h"
#include "Controllers/SoundController.h"
#include "Controllers/UserController.h"
#include "Core/Config/GameConstant.h"
#include "Core/Events/ZTEventListener.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Globals.h"
#include "Core/Names/Events.h"
#include "Core/Names/StatCounter.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Animation/Timeline.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Scene/RadialProgress.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/ListView.h"
#include "Engine/Widgets/ScrollView.h"
#include "Models/Player/User.h"
#include "Platform/DeviceInfoInterface.h"
#include "Views/Kit/NamedChild.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Lobby/HudLayer.h"
#include "Views/Lobby/LobbyPrompts.h"
#include "Views/Match/GuideHand.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tavrun {
namespace {

/// A touch on a card that moves farther than this scrolls the column instead.
constexpr float kDragUnits = 25;
constexpr float kCardPopScale = 1.1f;
constexpr float kCardPopSeconds = 0.2f;
constexpr int kTwoPlayerWinsForLogo = 4;
constexpr float kTabletCentreY = -25;
constexpr int kHudZ = 1;
/// Of the tutorial hand, from the first card's "option".
constexpr float kHandOffsetX = 5;
constexpr float kHandOffsetY = 40;
/// Higher numbers hear a friend's invitation after the popups that may be open over the lobby.
constexpr int kFriendEventPriority = 3;

// A name here gets the listener of addPageViewButtonListener(); onButtonClicked() must know it
// too, or the card pops and sounds without doing anything.
constexpr std::array<std::string_view, 5> kCardButtons{"button1", "button2", "privateTableBtn", "tagTeamBtn",
                                                       "playOfflineBtn"};

const NamedChild kBaseNode{LobbyPage::kView, "", "baseNode"};
const NamedChild kGameLogo{LobbyPage::kView, "baseNode", "gameLogo"};
const NamedChild kCentralNode{LobbyPage::kView, "", "centralNode"};

User* player()
{
    return UserController::sharedController()->getCurrentUser();
}

} // namespace

// initChildren() uses gameSelectNode, timerStencil, dailyBonusBtn and friendsOnlineCounter without
// a test, so a layout has to supply them; radialGradient and fbLoginButton may be missing.
bool LobbyPage::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    const MemberBinding offered{kView, name, node};
    return offered.bind("radialGradient", radialGradient) || offered.bind("roomList", roomList)
        || offered.bind("gameSelectNode", gameSelectNode) || offered.bind("timerStencil", timerStencil)
        || offered.bind("fbLoginButton", fbLoginButton) || offered.bind("dailyBonusBtn", dailyBonusBtn)
        || offered.bind("gplayOptionContainer", gplayOptionContainer)
        || offered.bind("gplayGiftContainer", gplayGiftContainer) || offered.bind("giftCounter", giftCounter)
        || offered.bind("friendsOnlineCounter", friendsOnlineCounter) || offered.bind("gplayOptionBtn", gplayOptionBtn)
        || offered.bind("gplayGiftBtn", gplayGiftBtn) || offered.bind("inboxGiftCount", inboxGiftCount);
}

void LobbyPage::initChildren()
{
    if (radialGradient != nullptr) {
        radialGradient->setSize({radialGradient->size().width, engine::stage().visibleSize().height});
    }
    gameSelectNode->setScrollBarEnabled(false);
    gameSelectNode->jumpToTop();

    // The Parcheesi lobby is built on the Ludo one, and plays its animations.
    timeline = runTimeline<LobbyPage>(this);
    if (timeline) {
        // These callbacks lower the animating flag that opening either face raises. They are
        // registered before onEnter() plays the first entrance.
        timeline->onEnd("enterGameSelect", [this] { onGameSelectAnimDone(); });
        timeline->onEnd("enterRoomSelect", [this] { animating = false; });
    }
    pageViewTouchHandler();

    // The ring takes over the stencil's picture, place, scale and parent, all read before the
    // stencil is removed. The parent then holds the ring, so chestTimer can be a plain pointer.
    auto ring = engine::makeRef<engine::RadialProgress>(timerStencil->picture());
    ring->setPosition(timerStencil->position());
    ring->setScale(timerStencil->scaleX(), timerStencil->scaleY());
    ring->setName("chestTimer");
    timerStencil->parent()->addChild(ring);
    timerStencil->removeFromParent();
    chestTimer = ring.get();
    chestTimer->setPercent(0);

    // Has to happen before responsiveUI(): growCardColumn() gives up room for the button only
    // while it is visible.
    if (UserLocalStorage::getInstance()->isGameCentreEnabled() && fbLoginButton != nullptr) {
        fbLoginButton->setVisible(false);
    }
    setBottomMenuToDefault();
    responsiveUI();
    dailyBonusBtn->setVisible(true);
    friendsOnlineCounter->setVisible(false);
}

// Places what depends on the screen and the player. The column grows first, because the height it
// gains goes into the logo's placement. With getTwoGamesWon() at 3 the logo stays hidden, at 4 it
// shows; without a user it stays hidden too.
void LobbyPage::responsiveUI()
{
    if (engine::Node* base = child(kBaseNode.names().front())) {
        gameLogo = kGameLogo.in(base);
    }
    const User* user = player();
    const bool earned = gameLogo != nullptr && user != nullptr && user->getTwoGamesWon() >= kTwoPlayerWinsForLogo;
    const float growth = growCardColumn(ViewUtils::getSpareRoomAboveMenus(earned));
    // A tablet lowers the cards, and leaves the brand that much more room.
    const float lowered = Globals::isTablet() ? -kTabletCentreY : 0;
    if (gameLogo != nullptr) {
        gameLogo->setVisible(earned);
        if (earned) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(gameLogo)) {
                sprite->setFrame(GameConstant::getLogoSpriteName());
            }
            // A growth of 400 is passed on as 400 on a phone and as 375 on a tablet, where the
            // cards sit 25 lower.
            const ViewUtils::LogoInfo placement = ViewUtils::getInfoForLogo(growth - lowered);
            gameLogo->setY(placement.y);
            gameLogo->setScale(placement.scale);
        }
    }
    if (Globals::isTablet()) {
        if (engine::Node* centre = child(kCentralNode.names().front())) {
            centre->setY(kTabletCentreY);
        }
    }
}

// Returns the height gained, 0 when a card is missing or none fits. Take a pitch of 200, a room of
// 500 and a visible login button 80 high: 420 remain, and with 650 still hidden, floor(420 / 200)
// gives 2 cards, so the window grows by 400. With only 150 hidden the result is 0.
float LobbyPage::growCardColumn(float room)
{
    // A tall screen shows more of the column, whole cards up to all of them, rather than an empty sky above it. The
    // column grows upwards: its bottom stays on the bar. The guest's login button hangs below the top bar.
    const engine::Node& cards = gameSelectNode->container();
    const engine::Node* first = cards.child("panel1");
    const engine::Node* second = cards.child("panel2");
    if (first == nullptr || second == nullptr) {
        return 0;
    }
    const float pitch = first->position().y - second->position().y;
    if (fbLoginButton != nullptr && fbLoginButton->isVisible()) {
        room -= fbLoginButton->size().height;
    }
    const engine::Size window = gameSelectNode->size();
    const float hidden = gameSelectNode->innerSize().height - window.height;
    // The hidden part caps the growth, so the window does not outgrow its content. The test of
    // pitch avoids a division by zero; a negative result changes nothing below and is returned as
    // 0.
    const float growth = pitch > 0 ? std::floor(std::min(room, hidden) / pitch) * pitch : 0;
    if (growth > 0) {
        gameSelectNode->setSize({window.width, window.height + growth});
        gameSelectNode->setY(gameSelectNode->position().y + growth * (1 - gameSelectNode->anchor().y));
        gameSelectNode->jumpToTop();
    }
    return std::max(growth, 0.0f);
}

void LobbyPage::pageViewTouchHandler()
{
    for (const engine::Ref<engine::Node>& panel : gameSelectNode->container().children()) {
        engine::Node* option = panel->child("option");
        if (option == nullptr) {
            continue;
        }
        for (const std::string_view name : kCardButtons) {
            if (auto* button = option->child<engine::Widget>(name)) {
                addPageViewButtonListener(button);
                // The scroll view has to receive the touch as well, or a drag that begins on a
                // card could not scroll the column.
                button->setSwallowsTouches(false);
            }
        }
    }
}

// Turns a touch into a click only if it ends without a drag. Distance is measured from where the
// touch began: 25 units still click, 26 scroll. Once set, dragged holds until the touch ends, even
// if the finger returns. The cards share this one flag, so each touch clears it at its start.
void LobbyPage::addPageViewButtonListener(engine::Widget* button)
{
    engine::TouchListener listener;
    listener.claims = [button](const engine::Touch& touch) { return button->acceptsTouchAt(touch.location); };
    listener.began = [this](const engine::Touch& /*touch*/) { dragged = false; };
    listener.moved = [this](const engine::Touch& touch) {
        if (!dragged && (touch.location - touch.start).length() > kDragUnits) {
            dragged = true;
        }
    };
    listener.ended = [this, button](const engine::Touch& /*touch*/) {
        if (!dragged) {
            if (engine::Node* icon = button->parent()->child("icon")) {
                using namespace engine::actions;
                // The pop takes 0.4 s. A second tap within it starts afresh; without this two
                // scalings would work on the icon at once.
                icon->stopAllActions();
                icon->run(sequence({scaleTo(kCardPopSeconds, kCardPopScale), scaleTo(kCardPopSeconds, 1.0f)}));
            }
            SoundController::sharedController()->playSound("click.mp3");
            // The click may leave the lobby, which must outlive the call.
            const engine::Ref<LobbyPage> self = this;
            onButtonClicked(button, CustomButtonEvent::Click);
        }
        dragged = false;
    };
    listener.cancelled = [this](const engine::Touch& /*touch*/) { dragged = false; };
    button->addTouchListener(std::move(listener));
}

// The bonus view is checked here and again in onGameSelectAnimDone(), since the first check falls
// while the entrance is still running.
void LobbyPage::openGameSelect()
{
    setBottomMenuToDefault();
    if (hudLayer != nullptr) {
        hudLayer->playShowAnim();
    }
    animating = true;
    resting = false;
    if (timeline) {
        timeline->play("enterGameSelect");
    }
    atGameSelect = true;
    checkBonusView();
}

// Runs after each entrance of the game select and settles the tutorial hand: while getFtueStage()
// is 0 it is moved onto the first card, otherwise it is hidden.
void LobbyPage::onGameSelectAnimDone()
{
    animating = false;
    checkBonusView();
    // The cards lie in the column's container, out of reach of the layout's paths.
    engine::Node* panel = gameSelectNode->container().child("panel1");
    engine::Node* option = panel != nullptr ? panel->child("option") : nullptr;
    const User* user = player();
    if (panel == nullptr || option == nullptr || user == nullptr) {
        return;
    }
    GuideHand* hand = FtueController::sharedController()->getGuideHand();
    if (hand == nullptr) {
        return;
    }
    if (user->getFtueStage() != 0) {
        // Looks for the name given to the hand below, so a hand that sits anywhere but on this
        // card is left alone.
        if (panel->child("guideHand") != nullptr) {
            hand->hide();
        }
        return;
    }
    const engine::Ref<GuideHand> keep = hand;
    hand->removeFromParent(engine::Cleanup::Keep);
    hand->setName("guideHand");
    // Starts from the middle of the panel and adds the option's place: a panel 400 wide with its
    // option at (10, 60) puts the hand at (215, 100).
    hand->setPosition(
        {panel->size().width / 2 + kHandOffsetX + option->position().x, option->position().y + kHandOffsetY});
    panel->addChild(hand);
    hand->show();
}

// The order matters: listeners come first, so that they hear what is announced from here on, and
// the top bar is in place before openGameSelect() animates it.
void LobbyPage::onEnter()
{
    DeviceInfoInterface::getInstance()->sendCrashlyticsLog("Lobby::onEnter start");
    Page::onEnter();
    initListeners();
    startUpdates();

    hudLayer = HudController::sharedController()->getHudLayer();
    if (hudLayer != nullptr) {
        const engine::Ref<HudLayer> bar = hudLayer;
        // The bar may still hang on another parent, so it is detached first; the reference keeps
        // it alive meanwhile. On a screen 1920 high a bar of 150 lands at y 1770.
        bar->removeFromParent(engine::Cleanup::Keep);
        bar->setY(engine::stage().visibleSize().height - bar->size().height);
        addChild(bar, kHudZ);
    }
    AnalyticsController::sharedController()->count(StatCounter::Funnel, 1, "lobby_enter");
    publish(Events::EVENT_QUEUE_NOTIF, "all");
    openGameSelect();

    const User* user = player();
    // A banned player gets the lobby with the notice on it; the rating prompt, invitation, rewards
    // and status below are skipped.
    if (user != nullptr && user->getUserBanned()) {
        showBanNotice();
        return;
    }
    promptRateUs();
    // Picks up an invitation stored before the page was listening; later ones are announced by
    // EVENT_BRANCH_DATA.
    checkBranchData();
    scheduleOnce("specialRewards", 1.0f, [this] { checkSpecialRewardDispense(); });
    StatusController::sharedController()->submitStatusLobby();
    onFriendStatusUpdate();
    DeviceInfoInterface::getInstance()->sendCrashlyticsLog("Lobby::onEnter end");
}

void LobbyPage::onExit()
{
    stopUpdates();
    Page::onExit();
}

void LobbyPage::initListeners()
{
    subscribe(this, Events::EVENT_CHEST_BTN_TOGGLE, [this] { checkBonusView(); });
    subscribe(this, Events::EVENT_FACEBOOK_LOGIN_FAILED, [this] { onFacebookLoginFailed(); });
    subscribe(this, Events::EVENT_FACEBOOK_LOGIN_SUCCESS, &LobbyPage::onFacebookLoginSuccess);
    subscribeBackKey(this, [this] { onKeyReleased(); });
    subscribe(this, Events::EVENT_BRANCH_DATA, [this] { checkBranchData(); });
    subscribe(this, Events::EVENT_GAME_SERVICE_LOGIN_RESULT, [this] { gameServiceLoginResult(); });
    subscribe(this, Events::EVENT_GAME_SERVICE_GIFT_COUNT_UPDATED, &LobbyPage::onGiftCountUpdated);
    subscribe(this, Events::EVENT_FRIEND_STATUS_UPDATE, [this] { onFriendStatusUpdate(); });
    engine::events().add(
        ZTEventListener::create(
            Events::EVENT_FRIEND_INVITE, [this](const DynamicValue& id) { inviteFriend(id); }, this, false),
        kFriendEventPriority);
    engine::events().add(ZTEventListener::create(
                             Events::EVENT_FRIEND_ADD, [](const DynamicValue&) { addFriend(); }, this, false),
                         kFriendEventPriority);
}

// In the room select the key goes back to the game select. There the popups get it first, then the
// game-service panel, which is tried only if no popup took the key, and last comes the question
// about leaving. A press during the online set-up is not counted.
void LobbyPage::onKeyReleased()
{
    PopupController* popups = PopupController::sharedController();
    // The online set-up keeps the key while it waits for its room.
    if (popups->isPopupOpen("tagteam")) {
        return;
    }
    AnalyticsController::sharedController()->count(StatCounter::Activity, 1, "back_btn");
    if (!atGameSelect) {
        openGameSelect();
        return;
    }
    if (popups->takeBackKey() || closeGameServicePanel()) {
        return;
    }
    LobbyPrompts::askToLeave();
}

void LobbyPage::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    const std::string_view name = button->name();
    // These four names must match the card table of onGameCard(), which uses the entry it finds
    // without a further test.
    if (name == "button1" || name == "button2" || name == "privateTableBtn" || name == "tagTeamBtn") {
        onGameCard(name);
    } else if (name == "playOfflineBtn") {
        LobbyPrompts::playLocalMatch();
    } else if (name == "roomBtn") {
        // The button itself is passed, because its tag carries the room number that
        // updateRoomView() set.
        onRoomButton(*button);
    } else if (name == "backButton") {
        AnalyticsController::sharedController()->count(StatCounter::Activity, 1, "lobby", "room_back_btn");
        openGameSelect();
    } else if (name == "settingsBtn") {
        AnalyticsController::sharedController()->count(StatCounter::Activity, 1, "lobby", "settings_btn");
        PopupController::sharedController()->openSettingsPopup(true);
    } else if (name == "dailyBonusBtn") {
        AnalyticsController::sharedController()->count(StatCounter::Activity, 1, "lobby", "magicbox_btn");
        PopupController::sharedController()->openMysteryBoxPopup();
    } else if (name == "fbLoginButton") {
        onFacebookLogin();
    } else if (name == "gplayOptionBtn") {
        togglePanel(gplayOptionBtn, gplayOptionContainer, gplayGiftBtn, gplayGiftContainer);
    } else if (name == "gplayGiftBtn") {
        togglePanel(gplayGiftBtn, gplayGiftContainer, gplayOptionBtn, gplayOptionContainer);
    } else if (name == "signInBtn" || name == "signOutBtn" || name == "leaderboardBtn" || name == "achievementBtn"
               || name == "sendGiftBtn" || name == "inboxBtn") {
        onGameServiceButton(name);
    } else if (name == "rateUsBtn") {
        rateTheApp();
    } else if (name == "friendListBtn") {
        onFriendList();
    }
}

} // namespace tavrun
