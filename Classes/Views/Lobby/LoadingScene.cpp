/*
 * Runs the start-up screen by polling: each frame update() reads the current start-up state and
 * does the work that belongs to it, until the steady state moves on to the lobby. A login starts
 * by itself, from a button or from the answer to an alert; success publishes EVENT_LOGIN_DONE, and
 * failure brings the buttons back. These ways share the flag loginStarted, so that polling does
 * not start a second login while one is under way.
 */
#include "Views/Lobby/LoadingScene.h"

#include "Controllers/AnalyticsController.h"
#include "Controllers/PopupController.h"
#include "Controllers/SceneController.h"
#include "Controllers/Social/FriendController.h"
#include "Core/Config/ConfigController.h"
#include "Core/Config/GameConstant.h"
#include "Core/Events/ZTEventListener.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Globals.h"
#include "Core/Names/ConfigNames.h"
#include "Core/Names/Events.h"
#include "Core/Names/PageNames.h"
#include "Core/Names/StatCounter.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Models/Match/GameConfig.h"
#include "Platform/AlertViewInterface.h"
#include "Platform/DeviceInfoInterface.h"
#include "Platform/FacebookInterface.h"
#include "Startup/PreLoader.h"
#include "Startup/SocialIdentity.h"
#include "Startup/StateMachineController.h"
#include "Views/Kit/NamedChild.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Lobby/LobbyPrompts.h"

#include <utility>

namespace tavrun {
namespace {

constexpr float kTipSeconds = 4.0f;
/// Reports of a finished preload that the start state may miss before it is ended by hand.
constexpr int kPreloadReportsByEvent = 3;
/// Of the local match's button, from the top of the screen.
constexpr float kOfflineButtonDrop = 18;
constexpr int kPopupsZ = 99;

const NamedChild kBackground{LoadingScene::kView, "", "baseBackgroundNode"};
const NamedChild kLogo{LoadingScene::kView, "baseBackgroundNode", "gameLogo"};

State currentState()
{
    return StateMachineController::sharedController()->getCurrentState();
}

void countFunnel(std::string_view step, std::string_view detail = {}, std::string_view more = {})
{
    AnalyticsController::sharedController()->count(StatCounter::Funnel, 1, step, detail, more);
}

/// The scene of the loading screen when it stands alone: the popups lie over it, as over the main scene's pages.
class LoadingStage final : public engine::Scene {
public:
    void onEnter() override
    {
        Scene::onEnter();
        addChild(PopupController::sharedController()->getBaseLayer(), kPopupsZ);
    }

    void onExit() override
    {
        // The layer is borrowed from the popup controller and has to outlive this scene, so it is
        // detached with Cleanup::Keep before the base class leaves.
        if (PopupController* popups = PopupController::existing()) {
            removeChild(popups->getBaseLayer(), engine::Cleanup::Keep);
        }
        Scene::onExit();
    }
};

} // namespace

engine::Ref<engine::Scene> LoadingScene::createScene()
{
    auto scene = engine::makeRef<LoadingStage>();
    if (LoadingScene* page = createFromCSB()) {
        page->initChildren();
        scene->addChild(page);
    }
    return scene;
}

LoadingScene* LoadingScene::createFromCSB()
{
    return loadView<LoadingScene>();
}

// Offers a node of the layout to the members in turn, stopping at the first that takes it. A name
// the layout lacks leaves its member null, hence the tests before use.
bool LoadingScene::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    const MemberBinding offered{kView, name, node};
    return offered.bind("loadingNode", loadingNode) || offered.bind("loginNode", loginNode)
        || offered.bind("playOfflineBtn", playOfflineBtn) || offered.bind("tips", tips);
}

void LoadingScene::initChildren()
{
    // Has to come before the button's own setVisible(): showing the spinner hides the local match,
    // and a returning player is to see it during loading too.
    toggleLoadingSpinner(true);
    const bool canResume = GameConstant::supportsOffline() && !UserLocalStorage::getInstance()->getPid().empty();
    if (playOfflineBtn != nullptr) {
        playOfflineBtn->setVisible(canResume);
        if (canResume) {
            // On top of the login view, so that it shows over the spinner as well.
            const engine::Ref<engine::Node> button = playOfflineBtn;
            button->removeFromParent(engine::Cleanup::Keep);
            addChild(button);
            const engine::Size screen = engine::stage().visibleSize();
            button->setPosition({screen.width / 2, screen.height - kOfflineButtonDrop});
        }
    }
    if (tips != nullptr) {
        tips->setVisible(true);
    }
    readTips();
    if (tips != nullptr) {
        // The tag holds the index of the next tip to show, so 0 starts at the head of the list.
        tips->setTag(0);
    }
    updateLoadingMessage();
    responsiveUI();
}

// Gathers the tips under "common" and those under the store prefix into one list, then shuffles
// it. It appends to tipTexts without clearing it, so a second call would double the tips.
void LoadingScene::readTips()
{
    const DynamicValue& configured =
        ConfigController::sharedController()->getValueForKeyInConfig("LOADING_TIPS", ConfigNames::Constants);
    // Without the key, or with anything but a map under it, the layout's own text stays.
    if (!configured.isMap()) {
        return;
    }
    const DynamicValueMap& lists = configured.asValueMap();
    const std::string ownList = GameConstant::getStorePrefix();
    for (const std::string_view list : {std::string_view("common"), std::string_view(ownList)}) {
        if (lists.contains(list) && lists[list].isList()) {
            const DynamicValueList& entries = lists[list].asValueVector();
            tipTexts.insert(tipTexts.end(), entries.begin(), entries.end());
        }
    }
    // Shuffles in place: each entry from the second on trades places with the one drawn, and a
    // draw of its own index leaves it.
    for (std::size_t i = 1; i < tipTexts.size(); ++i) {
        const auto j = static_cast<std::size_t>(Globals::getRand(0, static_cast<long>(i) + 1));
        if (i != j) {
            std::swap(tipTexts[i], tipTexts[j]);
        }
    }
}

// Shows the tip whose index is in the tag and moves the tag on, back to 0 after the last. With
// three tips the tag goes 0, 1, 2, 0; with one it stays 0. An empty list leaves the layout's text,
// since no index is below its size.
void LoadingScene::updateLoadingMessage()
{
    if (tips == nullptr) {
        return;
    }
    const auto next = static_cast<std::size_t>(tips->tag());
    if (next >= tipTexts.size()) {
        return;
    }
    tips->setText(tipTexts[next].asString());
    tips->setTag(next + 1 < tipTexts.size() ? static_cast<int>(next) + 1 : 0);
}

void LoadingScene::responsiveUI()
{
    engine::Node* background = child(kBackground.names().front());
    if (background == nullptr) {
        return;
    }
    if (auto* logo = kLogo.in<engine::Sprite>(background)) {
        logo->setFrame(GameConstant::getLogoSpriteName());
        const ViewUtils::LogoInfo placement = ViewUtils::getInfoForLogo();
        logo->setY(placement.y);
        logo->setScale(placement.scale);
    }
}

// Without a loadingNode nothing changes at all, the login buttons included. Otherwise each call
// also overrides the visibility that initChildren() gave playOfflineBtn.
void LoadingScene::toggleLoadingSpinner(bool loading)
{
    if (loadingNode == nullptr) {
        return;
    }
    if (loading) {
        ViewUtils::startSpinner(loadingNode);
    } else {
        ViewUtils::stopSpinner(loadingNode);
    }
    if (playOfflineBtn != nullptr) {
        playOfflineBtn->setVisible(!loading);
    }
    loadingNode->setVisible(loading);
    if (loginNode != nullptr) {
        loginNode->setVisible(!loading);
    }
}

void LoadingScene::toggleLoginButton(std::string_view name, bool enabled)
{
    if (loginNode == nullptr) {
        return;
    }
    if (auto* button = loginNode->child<engine::Widget>(name)) {
        button->setEnabled(enabled);
    }
}

void LoadingScene::onEnter()
{
    Page::onEnter();
    // Listening from now on, and anew after each reload, for the friends that the host announces with a social login.
    FriendController::sharedController();
    startUpdates();
    subscribe(this, Events::EVENT_FACEBOOK_LOGIN_FAILED, &LoadingScene::onFacebookLoginFailed);
    subscribe(this, Events::EVENT_FACEBOOK_LOGIN_SUCCESS, &LoadingScene::onFacebookLoginSuccess);
    subscribe(this, Events::EVENT_FB_ALERT_RESPONSE, &LoadingScene::onFacebookAlertResponse);
    subscribeBackKey(this, &LoadingScene::onBackKey);
}

void LoadingScene::onExit()
{
    stopUpdates();
    Page::onExit();
}

void LoadingScene::update(float seconds)
{
    tipElapsed += seconds;
    switch (currentState()) {
    case State::Start:
        if (PreLoader::getInstance()->isLoadingDone()) {
            onPreloadStateAchieved();
        }
        break;
    case State::Login:
        // Offline the login buttons stay, and say so when pressed; the tips wait.
        if (!DeviceInfoInterface::getInstance()->isConnected()) {
            toggleLoadingSpinner(false);
            return;
        }
        onLoginStateAchieved();
        break;
    case State::PlayerLoad:
        // The login has been taken up, so the flag is cleared; should start-up return to the login
        // state, a login can start again.
        loginStarted = false;
        break;
    case State::Steady:
        countFunnel("state_steady");
        PopupController::sharedController()->closePopup(true);
        SceneController::sharedController()->moveToScene(PageNames::PAGE_LOBBY, GameConfig(), false);
        return;
    default:
        break;
    }
    if (tipElapsed > kTipSeconds) {
        updateLoadingMessage();
        // Reset to 0 rather than lowered by 4 s: time also runs on while the tips wait offline,
        // and after a minute of that the tip changes once, not on one frame after another.
        tipElapsed = 0;
    }
}

// Called on each frame in which the start state finds the preload done. Calls 1 to 3 publish the
// event, which gives its listeners the chance to end the state; from call 4 on the state is ended
// directly, so a missed event does not hold up the start.
void LoadingScene::onPreloadStateAchieved()
{
    ++preloadReports;
    if (preloadReports <= kPreloadReportsByEvent) {
        publish(Events::EVENT_PRELOAD_DONE);
        return;
    }
    AnalyticsController::sharedController()->count(StatCounter::Performance, 1, "preload_3");
    StateMachineController::sharedController()->endStartState();
}

// Runs on each connected frame of the login state and picks the way in. If isGameCentreEnabled()
// holds, the social login starts. Without a stored player, or with one but no room, the buttons
// are shown. With a player, an empty last room and an invited room, loginGuest() runs at once.
void LoadingScene::onLoginStateAchieved()
{
    AlertViewInterface::getInstance()->hideNetworkError();
    if (loginStarted) {
        return;
    }
    const UserLocalStorage* storage = UserLocalStorage::getInstance();
    if (storage->isGameCentreEnabled()) {
        loginStarted = true;
        toggleLoadingSpinner(true);
        FacebookInterface::getInstance()->login(true);
        return;
    }
    if (storage->getPid().empty()) {
        toggleLoadingSpinner(false);
        return;
    }
    const std::string lastRoom = storage->getLastRoomId();
    const std::string invitedRoom = storage->getInviteRoomId();
    if (lastRoom.empty() && invitedRoom.empty()) {
        toggleLoadingSpinner(false);
        return;
    }
    // A room is waiting for this player, so the game goes in without asking.
    loginGuest();
    AnalyticsController::sharedController()->count(StatCounter::Game, 1, "kill_join", lastRoom, invitedRoom);
}

void LoadingScene::loginFB()
{
    countFunnel("open_as", "fb");
    FacebookInterface::getInstance()->login(false);
    toggleLoadingSpinner(true);
    loginStarted = true;
}

// Makes no login request: publishing the event is enough. The flag keeps later frames of the login
// state from doing it again.
void LoadingScene::loginGuest()
{
    countFunnel("open_as", "guest", "alert");
    publish(Events::EVENT_LOGIN_DONE);
    toggleLoadingSpinner(true);
    loginStarted = true;
}

void LoadingScene::onFacebookLoginSuccess(const DynamicValue& profile)
{
    // A map that names nobody is a failed login; any other answer lets the player in as what is stored.
    if (profile.isMap() && !SocialIdentity::isProfile(profile)) {
        onFacebookLoginFailed();
        return;
    }
    // Stored before the event goes out, so that its listeners already find the new identity.
    SocialIdentity::store(profile);
    publish(Events::EVENT_LOGIN_DONE);
    loginStarted = false;
}

// Also called by onFacebookLoginSuccess() for a profile that names nobody. Clearing the flag lets
// another login start.
void LoadingScene::onFacebookLoginFailed()
{
    countFunnel("open_as", "fb_fail");
    SocialIdentity::forget();
    toggleLoadingSpinner(false);
    loginStarted = false;
}

// Takes the answer to the alert that onPlayGuest() opens: true means the social login, false the
// guest.
void LoadingScene::onFacebookAlertResponse(const DynamicValue& useSocialLogin)
{
    if (useSocialLogin.asBool()) {
        loginFB();
    } else {
        loginGuest();
    }
}

void LoadingScene::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    // Compared by pointer, the other two by name. The local match is the one choice that does not
    // ask for a network first.
    if (button == playOfflineBtn) {
        onPlayOffline();
    } else if (button->name() == "fbLoginButton") {
        if (SocialIdentity::requireNetwork()) {
            loginFB();
        }
    } else if (button->name() == "playGuestBtn") {
        onPlayGuest();
    }
}

void LoadingScene::onPlayGuest()
{
    if (!SocialIdentity::requireNetwork()) {
        return;
    }
    // The identity is dropped before the question is asked, so it is gone whichever answer
    // follows.
    SocialIdentity::forget();
    // Visits 0 and 1 go straight in as a guest; from visit 2 on the alert offers the social login
    // first.
    if (UserLocalStorage::getInstance()->getVisitNumber() < 2) {
        loginGuest();
        return;
    }
    countFunnel("showfbalert");
    AlertViewInterface::getInstance()->dialogAlert(
        "fbAlert", ViewUtils::getLocalizedString("LOGIN_WITH_FB"), ViewUtils::getLocalizedString("LOGIN_WITH_FB_ALERT"),
        ViewUtils::getLocalizedString("LOGIN_WITH_FB"), ViewUtils::getLocalizedString("PLAY_AS_GUEST"));
}

void LoadingScene::onPlayOffline()
{
    LobbyPrompts::playLocalMatch();
}

// The popup controller gets the key first; the question about leaving comes only when it does not
// take it.
void LoadingScene::onBackKey()
{
    if (!PopupController::sharedController()->takeBackKey()) {
        LobbyPrompts::askToLeave();
    }
}

} // namespace tavrun
