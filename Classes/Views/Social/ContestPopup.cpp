/*
 * Shows a contest with its countdown and, where offered, either rewarded videos or the game
 * service's sign-in and gifts. Setting up the children picks between these and reads the contest;
 * initialize refreshes the gift count and the video offer; show subscribes to the results and
 * starts the updates that hide stops. A watched video can be reported twice, by an event and by a
 * counter in local storage, so the flag videoStarted decides whether a report is paid. The
 * contest's picture comes from disk, or is downloaded first.
 */
#include "Views/Social/ContestPopup.h"

#include "Controllers/HudController.h"
#include "Controllers/PopupController.h"
#include "Controllers/UserController.h"
#include "Core/Config/ConfigController.h"
#include "Core/Globals.h"
#include "Core/Language/LocalizedString.h"
#include "Core/Names/Buttons.h"
#include "Core/Names/Events.h"
#include "Core/Names/Protocol.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Host/HostCall.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Scene/ClippingNode.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Storage/Files.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Models/Player/Reward.h"
#include "Models/Player/User.h"
#include "Network/NetworkController.h"
#include "Platform/AdsInterface.h"
#include "Platform/GameServiceInterface.h"
#include "Startup/DownloadController.h"
#include "Views/Kit/NamedChild.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Social/SocialBackdrop.h"

namespace tavrun {
namespace {

using namespace engine::actions;

// These nodes are looked up from a bound parent at each use instead of being members. A lookup can
// come back empty, so code that touches the node directly tests for null first.
const NamedChild kInfo{ContestPopup::kView, "contestNode", "info"};
const NamedChild kLoader{ContestPopup::kView, "contestNode", "loader"};
const NamedChild kImageContainer{ContestPopup::kView, "contestNode", "imageContainer"};
const NamedChild kStencil{ContestPopup::kView, "contestNode/imageContainer", "stencil"};
const NamedChild kOpener{ContestPopup::kView, "running", "contestURLopener"};
const NamedChild kTooltip{ContestPopup::kView, "gplayNode", "tooltip"};
const NamedChild kBadgeLabel{ContestPopup::kView, "inboxBtn", "text"};

constexpr auto kPlacement = "coin";
constexpr auto kWatchMarker = "vq::adwatch::coin";
constexpr auto kPollTimer = "retryAdWatched";
constexpr float kPollSeconds = 2;
// 27 runs of 2 seconds end the poll about 54 seconds after the video was asked for.
constexpr int kPollRuns = 27;
constexpr engine::Color kWatchGreen{49, 211, 49};
constexpr engine::Color kBusyGrey{145, 145, 145};
constexpr float kSlideInSeconds = 0.2f;
constexpr float kSlideOutSeconds = 0.15f;
constexpr float kScreenMargin = 20;
constexpr float kBadgeLabelX = 40;
constexpr float kPlainLabelX = 50;

User* player()
{
    return UserController::sharedController()->getCurrentUser();
}

bool videosOnOffer()
{
    return AdsInterface::getInstance()->isAdAvailable() && User::canShowRewardAds(kPlacement);
}

void message(std::string_view text)
{
    PopupController::sharedController()->openGenericPopup(
        "ERROR", text, "", "OK", nullptr, [] { PopupController::sharedController()->closeGenericPopup(); }, true);
}

} // namespace

ContestPopup* ContestPopup::createFromCSB()
{
    ContestPopupReader::registerReader();
    return loadView<ContestPopup>();
}

bool ContestPopup::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    const MemberBinding offered{kView, name, node};
    return offered.bind("background", background) || offered.bind("contestNode", contestNode)
        || offered.bind("gplayNode", gplayNode) || offered.bind("mainContent", mainContent)
        || offered.bind("fixedNode", fixedNode) || offered.bind("inboxGiftCount", inboxGiftCount)
        || offered.bind("endsTimeText", endsTimeText) || offered.bind("running", running)
        || offered.bind("ended", ended) || offered.bind("watchAdNode", watchAdNode)
        || offered.bind("watchAdButton", watchAdButton) || offered.bind("adMessage", adMessage)
        || offered.bind("videoReward", videoReward);
}

// Works only with members already bound: fixedNode, gplayNode, watchAdNode and mainContent are
// used unchecked, so the layout must hold them all.
void ContestPopup::initChildren()
{
    replaceBackdrop(background);
    background = nullptr;
    const engine::Size screen = engine::stage().visibleSize();
    fixedNode->setY(screen.height);

    float reserved = ViewUtils::getNodeSize(gplayNode).height;
    const User* user = player();
    if (user != nullptr && user->isAdEnabled()) {
        gplayNode->setVisible(false);
        watchAdNode->setVisible(true);
        const std::int64_t coins = user->getAdReward() != nullptr ? user->getAdReward()->getCoin() : 0;
        ViewUtils::findAndSetText(
            watchAdNode, "value",
            ViewUtils::setLocalizedString("VIDEO_FOR_GOLD", {{"%AMOUNT%", std::to_string(coins)}}));
    } else if (User::getInstallOS().starts_with("android")) {
        gplayNode->setVisible(true);
        watchAdNode->setVisible(false);
    } else {
        gplayNode->setVisible(false);
        watchAdNode->setVisible(false);
        mainContent->setPosition({screen.width / 2, screen.height / 2});
        reserved = 0;
    }
    const float needed = ViewUtils::getNodeSize(mainContent).height - reserved;
    // Content is shrunk but never enlarged: 800 needed on a screen 720 high meets 700 available,
    // hence a scale of 0.875; 700 or less stays as it is.
    if (const float available = screen.height - kScreenMargin; needed > available) {
        mainContent->setScale(available / needed);
    }

    // Has to come before updateContestView, which returns at once while the contest has no image.
    contest = ConfigController::sharedController()->getValueForKeyInConfig("contest", "appConfig").asValueMap();
    updateContestView();
    resetWatchButton();
}

void ContestPopup::initialize()
{
    const int gifts = GameServiceInterface::getInstance()->getGiftInboxCount();
    if (inboxGiftCount != nullptr) {
        engine::Node* label = kBadgeLabel.in(inboxGiftCount->parent());
        inboxGiftCount->setVisible(gifts >= 1);
        ViewUtils::findAndSetText(inboxGiftCount, "value", std::to_string(gifts));
        // With at least one gift the label sits at 40 beside the visible badge, otherwise at 50.
        if (label != nullptr) {
            label->setX(gifts >= 1 ? kBadgeLabelX : kPlainLabelX);
        }
    }
    setGplayContainerView();
    // Reset before the offer is checked, because showVideosUnavailable disables the button and has
    // to have the last word.
    resetWatchButton();
    if (videosOnOffer()) {
        adMessage->setText("WATCH_TO_EARN_GOLD");
        videoReward->setVisible(true);
    } else {
        showVideosUnavailable();
    }
}

void ContestPopup::show()
{
    subscribe(this, Events::EVENT_GAME_SERVICE_LOGIN_RESULT, [this] { setGplayContainerView(); });
    subscribe(this, Events::EVENT_REDEEM_CODE_RESULT, &ContestPopup::redeemCodeResult);
    subscribe(this, Events::EVENT_ROUTER_OPEN, [] { PopupController::sharedController()->hideSpinnerLayer(); });
    subscribe(this, Events::EVENT_VIDEO_WATCH_RESULT, &ContestPopup::onWatchResult);
    startUpdates();
    const float width = engine::stage().visibleSize().width;
    // An exit slide still under way is cancelled, or its hideComplete would run on the popup that
    // is just opening.
    stopAllActions();
    setVisible(true);
    setPosition({-width, 0});
    run(moveTo(kSlideInSeconds, {0, 0}));
}

void ContestPopup::hide()
{
    // Listeners go first, so that no event reaches the popup during the slide. Stopping the
    // actions also cancels an entrance still under way.
    ZTEventListener::removeAllListenerForTarget(this);
    stopUpdates();
    stopAllActions();
    run(sequence(
        {moveTo(kSlideOutSeconds, {-engine::stage().visibleSize().width, 0}), call([this] { hideComplete(); })}));
    // The top bar's free-coins badge counts the videos watched here.
    HudController::sharedController()->updateFreeCounter();
}

// Renews the countdown, and swaps the running part for the ended one when time runs out while the
// popup is open.
void ContestPopup::update(float /*seconds*/)
{
    updateContestActionNode();
}

void ContestPopup::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    const std::string& name = button->name();
    if (name == Buttons::CLOSE_POPUP_BTN) {
        close();
    } else if (name == "signInBtn") {
        GameServiceInterface::getInstance()->login(true);
    } else if (name == "sendGiftBtn") {
        if (const User* user = player()) {
            GameServiceInterface::getInstance()->showGiftSender(user->getAlias(), user->getPid());
        }
    } else if (name == "inboxBtn") {
        GameServiceInterface::getInstance()->showGiftInbox();
    } else if (name == "contestURLopener") {
        // Handed to the platform's opener as it stands; nothing here builds a command of it.
        if (contest.contains("actionURL")) {
            engine::openAddress(contest["actionURL"].asString());
        }
    } else if (name == "redeemBtn") {
        // The code entry sends the code, and the server's answer comes back here.
        PopupController::sharedController()->openEnterCodePopup(
            "ENTER_REWARD_REDEEM_CODE", "REDEEM", [] {}, CodeEntryType::Redeem, "");
    } else if (button == watchAdButton) {
        watchVideo();
    }
}

// Ends in one of three ways: without an image nothing changes; with the picture on disk the banner
// is shown; otherwise the loader spins while the picture is fetched, and this method runs again
// when it has come.
void ContestPopup::updateContestView()
{
    if (!contest.contains("image")) {
        return;
    }
    for (engine::Node* part : {kInfo.in(contestNode), kLoader.in(contestNode), running, ended}) {
        if (part != nullptr) {
            part->setVisible(false);
        }
    }
    std::string name = contest["image"].asString();
    if (const std::size_t mark = name.find("XX"); mark != std::string::npos) {
        // Only the first "XX" is replaced: were the language initial "en" and the resolution "hd",
        // "cup_XX.png" would become "cup_en-hd.png".
        name.replace(mark, 2, LocalizedString::getLanguageInitial() + "-" + Globals::getDeviceResAsString());
    }
    const std::string path = engine::files().writablePath() + name;
    if (engine::files().fileExists(path)) {
        if (engine::Node* info = kInfo.in(contestNode)) {
            info->setVisible(true);
        }
        engine::Node* container = kImageContainer.in(contestNode);
        // The child's name marks the work as done, so a repeated call adds no second picture.
        if (container != nullptr && container->child("clipper") == nullptr) {
            if (engine::Node* stencil = kStencil.in(container)) {
                auto* clipper = engine::create<engine::ClippingNode>(stencil);
                clipper->setAlphaThreshold(0.5f);
                clipper->setName("clipper");
                clipper->setPosition(stencil->position());
                container->addChild(clipper);
                clipper->addChild(engine::create<engine::Sprite>(engine::Picture::file(path)));
                // Taken out of the container last, after its position has been copied; from here
                // on it serves only as the clipper's mask.
                stencil->removeFromParent();
            }
        }
        updateContestActionNode();
    } else {
        DownloadController::sharedController()->downloadAsset(
            name, [this] { updateContestView(); }, [this] { showBannerWithoutPicture(); });
        if (engine::Node* loader = kLoader.in(contestNode)) {
            loader->setVisible(true);
            ViewUtils::spinMe(loader);
        }
    }
}

// The fallback for a failed download: it ends the spinning that updateContestView began, and the
// contest stays usable.
void ContestPopup::showBannerWithoutPicture()
{
    if (engine::Node* loader = kLoader.in(contestNode)) {
        loader->stopAllActions();
        loader->setVisible(false);
    }
    if (engine::Node* info = kInfo.in(contestNode)) {
        info->setVisible(true);
    }
    updateContestActionNode();
}

// An end of -1 stands for not read yet. A contest without "ends" keeps it, and as -1 lies before
// the present time, it shows as ended. The end itself is already outside the contest: with an end
// of 1000, second 999 still shows it running with 1 second left, and second 1000 shows it ended.
void ContestPopup::updateContestActionNode()
{
    if (contestEnd == -1 && contest.contains("ends")) {
        contestEnd = contest["ends"].asLong();
    }
    ViewUtils::findAndSetText(kOpener.in(running), "btnText",
                              contest.contains("actionText") ? contest["actionText"].asString() : "INFO");
    const std::int64_t now = Globals::secondNow();
    ended->setVisible(contestEnd <= now);
    running->setVisible(contestEnd > now);
    if (contestEnd > now) {
        endsTimeText->setLiteral(ViewUtils::getLocalizedString("CONTEST_ENDS_IN") + " \n"
                                 + Globals::formatTimeEasy(contestEnd - now));
    }
}

void ContestPopup::setGplayContainerView()
{
    ViewUtils::toggleSignInView(kTooltip.in(gplayNode), GameServiceInterface::getInstance()->isLoggedIn());
}

void ContestPopup::watchVideo()
{
    // Set before the ad is asked for, since a success is paid only while this flag is true.
    videoStarted = true;
    ViewUtils::setButtonState(watchAdButton, kWatchGreen, true);
    AdsInterface::getInstance()->playAd(kPlacement);
    checkAdWatched();
}

/// The host may record a watch that its own answer never brought.
void ContestPopup::checkAdWatched()
{
    // The count lives in the lambda's own copy, so each new poll starts from 0.
    int runs = 0;
    schedule(kPollTimer, kPollSeconds, [this, runs](float) mutable {
        // The last run still goes on to read the counter, so a watch recorded just before the end
        // is not lost.
        if (++runs >= kPollRuns) {
            unschedule(kPollTimer);
        }
        if (!videoStarted) {
            return;
        }
        UserLocalStorage& storage = *UserLocalStorage::getInstance();
        const int watched = storage.getCountForKey(kWatchMarker);
        // Read and cleared together: one record brings one result, and a count of 3 still pays for
        // a single video.
        storage.setCountForKey(kWatchMarker, 0);
        if (watched > 0) {
            onWatchResult("success");
        }
    });
}

// Reached from the event and from the poll alike, and either one ends the poll. An outcome other
// than "fail" and "success" is shown as a video not watched to its end, and leaves the button
// ready for another try.
void ContestPopup::onWatchResult(const DynamicValue& value)
{
    unschedule(kPollTimer);
    if (player() == nullptr) {
        return;
    }
    const std::string outcome = value.asString();
    if (outcome == "fail") {
        showVideosUnavailable();
    } else if (outcome == "success") {
        // A second report of the same video finds the flag cleared and skips the payment, but
        // still refreshes the button.
        if (videoStarted) {
            payForVideo();
        }
        if (videosOnOffer()) {
            resetWatchButton();
        } else {
            showVideosUnavailable();
        }
    } else {
        adMessage->setText("IN_COMPLETE_WATCH_MSG");
        resetWatchButton();
    }
}

/// Once for each video, whether the host's answer or its record came first.
void ContestPopup::payForVideo()
{
    // Cleared before anything else, together with the host's counter, so that neither a late
    // answer nor a left-over record pays again.
    videoStarted = false;
    UserLocalStorage& storage = *UserLocalStorage::getInstance();
    storage.setCountForKey(kWatchMarker, 0);
    // Relies on onWatchResult having found a player. Without an ad reward the coins are 0, and the
    // popup and the message to the server still go out.
    const Reward* perVideo = player()->getAdReward();
    const std::int64_t coins = perVideo != nullptr ? perVideo->getCoin() : 0;
    auto reward = engine::makeRef<Reward>();
    reward->initialize(0, coins, 0, 0);
    const std::string text = ViewUtils::setLocalizedString("WATCH_SUCCESS_MSG", {{"%AMOUNT%", reward->asPhrase()}});
    PopupController::sharedController()->openPaymentDonePopup("WELL_DONE", text, reward.get());
    storage.updateAdsWatched(kPlacement, storage.getAdsWatched(kPlacement) + 1);
    NetworkController::sharedController()->send(ROUTE_HEADER::USER, USER_URI::VIDEO_WATCHED, {{"coins", coins}});
}

void ContestPopup::showVideosUnavailable()
{
    adMessage->setText("VIDEOS_UNAVAILABLE");
    videoReward->setVisible(false);
    makeWatchButtonGrey();
}

void ContestPopup::resetWatchButton()
{
    ViewUtils::setButtonState(watchAdButton, kWatchGreen, false);
}

// The reset comes first because it passes the green colour to the button; grey and the disabled
// state have to go on top.
void ContestPopup::makeWatchButtonGrey()
{
    resetWatchButton();
    watchAdButton->setEnabled(false);
    if (engine::Node* base = watchAdButton->child("base")) {
        base->setColor(kBusyGrey);
    }
}

// An "ER" of whatever value rules out a reward: 1 shows a general error, 2 a used code, and other
// values show nothing. Otherwise "PO" becomes the first amount of the reward, with the other three
// at 0. The spinner is hidden in each case.
void ContestPopup::redeemCodeResult(const DynamicValue& value)
{
    PopupController::sharedController()->hideSpinnerLayer();
    const DynamicValueMap& answer = value.asValueMap();
    if (answer.contains("ER")) {
        if (const int error = answer["ER"].asInt(); error == 1 || error == 2) {
            message(error == 1 ? "SOMETHING_WENT_WRONG" : "CODE_USED");
        }
        return;
    }
    auto reward = engine::makeRef<Reward>();
    reward->initialize(answer["PO"].asInt(), 0, 0, 0);
    const std::string text = ViewUtils::setLocalizedString("PAYMENT_SUCCESS_MSG", {{"%AMOUNT%", reward->asPhrase()}});
    PopupController::sharedController()->openPaymentDonePopup("WELL_DONE", text, reward.get());
}

} // namespace tavrun
