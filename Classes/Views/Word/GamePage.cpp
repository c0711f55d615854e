#include "Views/Word/GamePage.h"

#include "Controllers/PopupController.h"
#include "Controllers/WordGameController.h"
#include "Core/Events/ZTEventListener.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/FPSController.h"
#include "Core/Names/Events.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Scene/ParticleSystem.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Platform/AlertViewInterface.h"
#include "Platform/FacebookInterface.h"
#include "Startup/PreLoader.h"
#include "Startup/SocialIdentity.h"
#include "Startup/StateMachineController.h"
#include "Views/Kit/NamedChild.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Word/BarrelNode.h"
#include "Views/Word/PuzzleContainer.h"

#include <algorithm>
#include <cmath>

namespace tavrun {
namespace {

/// A screen is short when it has less than this beside the map.
constexpr float kRoomBesideMap = 120;
constexpr float kShortMapDrop = 35;
constexpr float kShortGridLift = 15;
constexpr float kShortWheelScale = 0.7f;
constexpr float kLeastPaperHeight = 198;
/// From the wheel holder's place in the layout up to where the map's share of the screen begins.
constexpr float kWheelHeadroom = 33;
/// How far the wheel's picture reaches below its middle, rim and all, and the least room that it leaves beneath.
constexpr float kWheelRimRadius = 93;
constexpr float kWheelFooting = 5;
/// The map's corners hold its drawings (waves, compass, palm, cross), which the title's sign must leave in sight.
constexpr engine::Size kMapCornerDrawing{60, 60};

constexpr float kConfettiHeadroom = 50;
constexpr int kConfettiCount = 300;

constexpr float kTitleSeconds = 1.0f;
constexpr int kPreloadTriesByEvent = 3;

const NamedChild kGridHolder{GamePage::kView, "gameNode", "puzzleContainerHolder"};
const NamedChild kWheelHolder{GamePage::kView, "gameNode", "barrelNodeHolder"};
const NamedChild kPaper{GamePage::kView, "baseMap", "map"};
const NamedChild kLogo{GamePage::kView, "gameNameNode", "logo"};
const NamedChild kLoadingSpinner{GamePage::kView, "loadingNode", "spinner"};

/// The view, built and hidden in its holder; null, with the reason logged, when either is missing.
template <typename View>
View* buildInto(engine::Node* holder)
{
    View* view = holder != nullptr ? View::createFromCSB() : nullptr;
    if (view != nullptr) {
        view->initChildren();
        view->hide();
        holder->addChild(view);
    }
    return view;
}

State currentState()
{
    return StateMachineController::sharedController()->getCurrentState();
}

} // namespace

GamePage::GamePage()
{
    FPSController::getInstance()->resetFPSLimit(true);
}

GamePage::~GamePage()
{
    if (FPSController* limiter = FPSController::existing()) {
        limiter->resetFPSLimit(false);
    }
}

GamePage* GamePage::createFromCSB()
{
    return loadView<GamePage>();
}

bool GamePage::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    const MemberBinding offered{kView, name, node};
    return offered.bind("baseMap", baseMap) || offered.bind("woodBackground", woodBackground)
        || offered.bind("loadingNode", loadingNode) || offered.bind("gameNode", gameNode)
        || offered.bind("gameNameNode", gameNameNode) || offered.bind("loadingMessage", loadingMessage)
        || offered.bind("dowryEffect", dowryEffect) || offered.bind("extraWordAlert", extraWordAlert)
        || offered.bind("loginButtons", loginButtons);
}

void GamePage::initChildren()
{
    gameNode->setVisible(false);
    loadingNode->setVisible(true);
    extraWordAlert->setVisible(false);
    dowryEffect->setCount(kConfettiCount);
    fitToScreen();

    timeline = runTimeline<GamePage>(this);
    timeline->onEnd("entry", [this] { onGameNameAnimDone(); });
}

void GamePage::fitToScreen()
{
    const float height = engine::stage().visibleSize().height;
    const bool isShort = height < std::trunc(baseMap->size().height + kRoomBesideMap);

    engine::Node* wheelHolder = kWheelHolder.in(gameNode);
    const float wheelTop = (wheelHolder != nullptr ? wheelHolder->position().y : 0) + kWheelHeadroom;
    if (wheelHolder != nullptr) {
        wheelHolder->setY(0);
        wheelHolder->setScale(isShort ? kShortWheelScale : 1);
    }

    const float mapY = (wheelTop + height) / 2 - (isShort ? kShortMapDrop : 0);
    baseMap->setY(mapY);
    if (engine::Node* gridHolder = kGridHolder.in(gameNode)) {
        gridHolder->setY(mapY + (isShort ? kShortGridLift : 0));
    }
    engine::Node* paper = kPaper.in(baseMap);
    // The grid does not shrink with the screen, so the paper under it follows the grid.
    if (paper != nullptr && isShort) {
        paper->setSize({paper->size().width, kLeastPaperHeight});
        paper->setY(paper->position().y + kShortGridLift);
    }
    placeSign(paper);

    extraWordAlert->setY(0);
    dowryEffect->setY(height + kConfettiHeadroom);
}

void GamePage::placeSign(const engine::Node* paper)
{
    const engine::Node* sign = kLogo.in(gameNameNode);
    if (paper == nullptr || sign == nullptr) {
        return;
    }
    // The sign stands in the middle of the paper, and is only as large as lets it clear the drawings in the corners:
    // either between those on the left and those on the right, or between those above and those below.
    const engine::Size room{paper->size().width - 2 * kMapCornerDrawing.width,
                            paper->size().height - 2 * kMapCornerDrawing.height};
    gameNameNode->setScale(
        std::min(1.0f, std::max(room.width / sign->size().width, room.height / sign->size().height)));
    gameNameNode->setY(baseMap->position().y - baseMap->size().height / 2 + paper->position().y);
}

void GamePage::seatWheel()
{
    engine::Node* holder = barrelNode != nullptr ? barrelNode->parent() : nullptr;
    if (holder == nullptr) {
        return;
    }
    // On a short screen the smaller wheel would sink below the edge; it rises as far as its rim needs.
    const float rimBottom = holder->scaleY() * (barrelNode->position().y - kWheelRimRadius);
    holder->setY(std::max(0.0f, kWheelFooting - rimBottom));
}

void GamePage::onEnter()
{
    Page::onEnter();
    dowryEffect->stop();

    subscribe(this, Events::LOAD_NEW_PUZZLE, &GamePage::onLoadNewPuzzle);
    subscribe(this, Events::NEW_LETTER_TOUCHED, &GamePage::onNewLetterTouched);
    subscribe(this, Events::LETTER_UNTOUCHED, &GamePage::onLetterUnTouched);
    subscribe(this, Events::SHUFFLE_LETTERS, &GamePage::onShuffleLetters);
    subscribe(this, Events::SHOW_HINT, &GamePage::onShowHint);
    subscribe(this, Events::UPDATE_LOADING_MESSAGE, &GamePage::onUpdateLoadMessage);
    subscribeBackKey(this, &GamePage::onBackKey);
    subscribe(this, Events::AUTO_COMPLETE_LEVEL, &GamePage::onLevelOver);
    subscribe(this, Events::EVENT_FACEBOOK_LOGIN_FAILED, &GamePage::onFacebookLoginFailed);
    subscribe(this, Events::EVENT_FACEBOOK_LOGIN_SUCCESS, &GamePage::onFacebookLoginSuccess);

    startUpdates();
    timeline->play("entry");
    toggleLoadingSpinner(true);
    publish(Events::EVENT_QUEUE_NOTIF, "all");
}

void GamePage::update(float seconds)
{
    elapsed += seconds;
    coinsInFlightFor = std::max(0.0f, coinsInFlightFor - seconds);

    switch (currentState()) {
    case State::Start:
        if (PreLoader::getInstance()->isLoadingDone()) {
            onPreloadStateAchieved();
        }
        break;
    case State::Login:
        if (SocialIdentity::requireNetwork()) {
            onLoginStateAchieved();
        }
        break;
    case State::PlayerLoad:
        loginPending = false;
        break;
    case State::Steady:
        if (entryAnimDone && elapsed > kTitleSeconds) {
            startGame();
        }
        break;
    default:
        break;
    }
}

void GamePage::onGameNameAnimDone()
{
    entryAnimDone = true;
    elapsed = 0;
}

void GamePage::toggleLoadingSpinner(bool on)
{
    if (on) {
        ViewUtils::spinMe(kLoadingSpinner.in(loadingNode));
    } else if (engine::Node* spinner = kLoadingSpinner.in(loadingNode)) {
        spinner->stopAllActions();
    }
    loadingNode->setVisible(on);
    loginButtons->setVisible(!on);
}

void GamePage::onUpdateLoadMessage(const DynamicValue& message)
{
    loadingMessage->setText(message.asString());
}

void GamePage::onPreloadStateAchieved()
{
    ++preloadTries;
    publish(Events::EVENT_PRELOAD_DONE);
    if (preloadTries <= kPreloadTriesByEvent) {
        publish(Events::EVENT_PRELOAD_DONE);
        return;
    }
    StateMachineController::sharedController()->endStartState();
}

void GamePage::onLoginStateAchieved()
{
    AlertViewInterface::getInstance()->hideNetworkError();
    if (loginPending) {
        return;
    }
    loginPending = UserLocalStorage::getInstance()->isGameCentreEnabled();
    toggleLoadingSpinner(loginPending);
    if (loginPending) {
        FacebookInterface::getInstance()->login(true);
    }
}

void GamePage::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    if (button->name() == "fbLoginBtn" && SocialIdentity::requireNetwork()) {
        loginFB();
    } else if (button->name() == "playGuestBtn" && SocialIdentity::requireNetwork()) {
        SocialIdentity::forget();
        loginGuest();
    }
}

void GamePage::loginFB()
{
    FacebookInterface::getInstance()->login(false);
    toggleLoadingSpinner(true);
    loginPending = true;
}

void GamePage::loginGuest()
{
    publish(Events::EVENT_LOGIN_DONE);
    toggleLoadingSpinner(true);
    loginPending = true;
}

void GamePage::onFacebookLoginSuccess(const DynamicValue& identity)
{
    SocialIdentity::store(identity);
    if (currentState() == State::Login) {
        loginPending = false;
        publish(Events::EVENT_LOGIN_DONE);
        return;
    }
    // The game starts over as the new player, but not from inside a listener that the reload removes.
    PopupController::sharedController()->hideSpinnerLayer();
    engine::scheduler().post([] { StateMachineController::sharedController()->reloadGame(); });
}

void GamePage::onFacebookLoginFailed()
{
    SocialIdentity::forget();
    loginPending = false;
    // A login from the settings fails over the puzzle, where the login buttons have no place.
    if (currentState() == State::Login) {
        toggleLoadingSpinner(false);
    } else {
        PopupController::sharedController()->hideSpinnerLayer();
    }
}

void GamePage::startGame()
{
    PopupController::sharedController()->closePopup(true);
    entryAnimDone = false;
    loadOtherNode();
    // Without its grid or its wheel the puzzle cannot be played; the page stays as it is, and the log says why.
    if (puzzleContainer != nullptr && barrelNode != nullptr) {
        WordGameController::sharedController()->startGame();
    }
}

void GamePage::loadOtherNode()
{
    puzzleContainer = buildInto<PuzzleContainer>(kGridHolder.in(gameNode));
    barrelNode = buildInto<BarrelNode>(kWheelHolder.in(gameNode));
    seatWheel();
}

} // namespace tavrun
