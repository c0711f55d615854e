/*
 * Lets the player roll a set of lucky dice one at a time, pays out gems when the set is full, and
 * sends dice to friends. A roll starts two things at once, a request to the server and the flight
 * of a die, and whichever ends last reveals the number. The flags rollRequested, answerArrived and
 * rolling carry that meeting between roll, land, onServerResponse and revealNumber. initialize
 * redraws the whole board from the user's LuckyDiceInfo and clears the flags, so it is the way
 * back to a resting state after a roll, an error or a reward.
 */
#include "Views/Social/LuckyDicePopup.h"

#include "Controllers/PopupController.h"
#include "Controllers/SoundController.h"
#include "Controllers/UserController.h"
#include "Core/Events/ZTEventListener.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Language/Application.h"
#include "Core/Names/Events.h"
#include "Core/Names/Protocol.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Animation/Timeline.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Scene/ParticleSystem.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Models/Player/User.h"
#include "Models/Social/InvitableFriendCollector.h"
#include "Models/Social/LuckyDiceInfo.h"
#include "Network/NetworkController.h"
#include "Platform/FabricAnswersInterface.h"
#include "Platform/FacebookInterface.h"
#include "Views/Kit/NamedChild.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Social/SocialBackdrop.h"

#include <array>

namespace tavrun {
namespace {

using namespace engine::actions;

constexpr int kPositions = LuckyDiceInfo::kRollsInSet;
// The order has to match the layout's rows: row 1 is searched for "triple6GemReward", row 2 for
// "tripletGemReward", and so on.
constexpr std::array<std::string_view, 5> kCombinations{"triple6", "triplet", "sequence", "pair", "any"};

const NamedChild kBlankPanel{LuckyDicePopup::kView, "middleNode", "blankDicePanel", kPositions};
const NamedChild kFinalPanel{LuckyDicePopup::kView, "middleNode", "finalDicePanel", kPositions};
const NamedChild kRewardPanel{LuckyDicePopup::kView, "rewardNode", "dicePanel", kPositions};
// The path names the first panel, but setDiceForRewardNode passes in the panel of the position it
// wants, so this one entry serves all positions.
const NamedChild kRewardDie{LuckyDicePopup::kView, "rewardNode/dicePanel1", "dice"};
const NamedChild kRow{LuckyDicePopup::kView, "explainNode/rewards", "row", static_cast<int>(kCombinations.size())};
const NamedChild kRewards{LuckyDicePopup::kView, "explainNode", "rewards"};
const NamedChild kDescription{LuckyDicePopup::kView, "explainNode", "descriptionNode"};
const NamedChild kRollMessage{LuckyDicePopup::kView, "popupTitle", "rollMessage"};
const NamedChild kPrizes{LuckyDicePopup::kView, "popupTitle", "prizes"};

constexpr auto kRequestTitle = "Lucky Dices";
constexpr auto kRequestMessage = "You got Lucky Dice from your friend";
constexpr int kRequestToPlayers = 1;
constexpr int kRequestToInvitable = 2;
constexpr int kRequestToAnyone = 3;
/// Listeners of friend selection run lowest first; the match screen hears it before this popup, the lobby after.
constexpr int kFriendSelectionPriority = 2;

constexpr float kRowMargin = 50;
constexpr float kFitSlack = 20;
constexpr float kSheetGap = 25;
constexpr engine::Vec2 kLandingOffset{-2, 2};
// 17 frames of 0.03 seconds take 0.51 seconds, so the tumbling pictures run out just before the
// flight of 0.54 seconds lands.
constexpr int kFlightFrames = 17;
constexpr float kFrameSeconds = 0.03f;
constexpr float kFlightSeconds = 0.54f;
constexpr float kFlightGrowth = 0.4f;
constexpr float kSpinnerTurnSeconds = 1.5f;
constexpr float kRewardDelaySeconds = 0.5f;
constexpr float kPointerStep = 10;
constexpr float kPointerSeconds = 0.25f;
constexpr engine::Color kNoDiceTint{166, 166, 166};

std::string gems(int count)
{
    return std::to_string(count) + " " + ViewUtils::getLocalizedString("GEMS_CAPS");
}

// Accepts null, so the result of a child lookup can be passed straight in.
void setShown(engine::Node* node, bool shown)
{
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

} // namespace

LuckyDicePopup* LuckyDicePopup::createFromCSB()
{
    LuckyDicePopupReader::registerReader();
    return loadView<LuckyDicePopup>();
}

// Looks the user up afresh at each call instead of keeping a pointer. The result is null when
// there is no current user, and callers have to allow for that.
LuckyDiceInfo* LuckyDicePopup::dice()
{
    User* user = UserController::sharedController()->getCurrentUser();
    return user != nullptr ? user->getLuckyDiceInfo() : nullptr;
}

bool LuckyDicePopup::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    const MemberBinding offered{kView, name, node};
    return offered.bind("background", background) || offered.bind("popupTitle", popupTitle)
        || offered.bind("middleNode", middleNode) || offered.bind("templateDice", templateDice)
        || offered.bind("mainRollBtn", mainRollBtn) || offered.bind("countContainer", countContainer)
        || offered.bind("senderText", senderText) || offered.bind("spinner", spinner)
        || offered.bind("gemCount", gemCount) || offered.bind("rewardNode", rewardNode)
        || offered.bind("maxRewardCount", maxRewardCount) || offered.bind("emitterHolder", emitterHolder)
        || offered.bind("rollPointer", rollPointer) || offered.bind("explainNode", explainNode)
        || offered.bind("gameNode", gameNode);
}

void LuckyDicePopup::initChildren()
{
    replaceBackdrop(background);
    // The old background has just been replaced, so the member is cleared to keep later code from
    // using it.
    background = nullptr;
    const float height = engine::stage().visibleSize().height;
    popupTitle->setY(height);
    middleNode->setY(height * 0.5f);
    rewardNode->setY(height * 0.5f);
    for (int position = 1; position <= kPositions; ++position) {
        setShown(kBlankPanel.in(middleNode, position), true);
        setShown(kFinalPanel.in(middleNode, position), false);
    }

    const float title = ViewUtils::getNodeSize(popupTitle).height;
    // Height left under the title. With a screen of 640 and a title of 140 it is 640 - 140 - 50 =
    // 450; a dice row 500 high is then scaled to (450 - 20) / 500 = 0.86.
    const float available = height - title - kRowMargin;
    if (const float row = ViewUtils::getNodeSize(middleNode).height; row > available) {
        middleNode->setScale((available - kFitSlack) / row);
    }
    engine::Node* rewards = kRewards.in(explainNode);
    engine::Node* description = kDescription.in(explainNode);
    if (rewards != nullptr && description != nullptr) {
        const float rewardsHeight = ViewUtils::getNodeSize(rewards).height;
        // Rewards and description are stacked with a gap of 25 and treated as one sheet. Heights
        // of 300 and 275 give 600; with 450 available both are scaled by 0.75, the rewards start
        // right under the title, and the description sits (300 + 25) * 0.75 = 243.75 below them. A
        // sheet that fits keeps its scale and has the spare height split evenly above and below.
        const float sheet = rewardsHeight + ViewUtils::getNodeSize(description).height + kSheetGap;
        if (sheet > available) {
            const float scale = available / sheet;
            rewards->setScale(scale);
            description->setScale(scale);
            rewards->setY(height - title);
            description->setY(rewards->position().y - (rewardsHeight + kSheetGap) * scale);
        } else {
            rewards->setY(height - title - (available - sheet) * 0.5f);
            description->setY(rewards->position().y - (rewardsHeight + kSheetGap));
        }
    }

    // Runs on gameNode and not on the popup itself, because show() and hide() stop the popup's own
    // actions.
    timeline = runTimeline<LuckyDicePopup>(gameNode);
    initParticleEffects();
    // The dice are added to their parent at order 1, so 2 puts the spinner above them.
    spinner->setZOrder(2);

    const LuckyDiceInfo* info = dice();
    for (int row = 1; row <= static_cast<int>(kCombinations.size()); ++row) {
        const std::string_view combination = kCombinations.at(static_cast<std::size_t>(row - 1));
        ViewUtils::findAndSetText(kRow.in(rewards, row), std::string(combination) + "GemReward",
                                  gems(info != nullptr ? info->getGemRewardFor(combination) : 0));
    }
}

// Builds both effects once and leaves them hidden until playEffects(). initialize() stops them
// without a null check, so this has to run before it, as it does from initChildren().
void LuckyDicePopup::initParticleEffects()
{
    if (!burst) {
        engine::ParticleSettings settings = engine::ParticleSettings::explosion();
        settings.count = 100;
        settings.colors = {engine::kWhite};
        settings.endColor = engine::Color{0, 255, 0};
        settings.speed = {150, 150};
        settings.pictures = {engine::Picture::frame("shine.png")};
        burst = engine::makeRef<engine::ParticleSystem>(std::move(settings));
        emitterHolder->addChild(burst);
        burst->setVisible(false);
    }
    if (!snow) {
        engine::ParticleSettings settings = engine::ParticleSettings::snow();
        settings.count = 20;
        settings.colors = {engine::kWhite};
        settings.speed = {300, 300};
        settings.pictures = {engine::Picture::frame("shine.png")};
        snow = engine::makeRef<engine::ParticleSystem>(std::move(settings));
        snow->setPosition({0, engine::stage().visibleSize().height * 0.5f});
        emitterHolder->addChild(snow);
        snow->setVisible(false);
    }
}

// Draws the board from the stored rolls and can be called again at any time after initChildren().
// A missing LuckyDiceInfo counts as no dice, no reward and no sender.
void LuckyDicePopup::initialize()
{
    const LuckyDiceInfo* info = dice();
    const int available = info != nullptr ? info->getCountAvailableDice() : 0;
    int waiting = 0;
    for (int position = 1; position <= kPositions; ++position) {
        engine::Node* blank = kBlankPanel.in(middleNode, position);
        engine::Node* final = kFinalPanel.in(middleNode, position);
        setShown(blank, true);
        setShown(final, false);
        engine::Sprite* die = getDiceForPosition(position);
        die->setVisible(false);
        // This also drops the landing call at the end of a flight still under way; the flags
        // cleared at the end of this method match that.
        die->stopAllActions();
        // Positions count from 1, the stored rolls from 0. A value below 1 means that this
        // position has not been rolled.
        const int rolled = info != nullptr ? info->getRolledNumberAtIndex(position - 1) : 0;
        if (rolled >= 1) {
            die->setFrame("dice" + std::to_string(rolled) + ".png");
            die->setVisible(true);
            setDiceForRewardNode(position, rolled);
        } else if (available - waiting > 0) {
            ++waiting;
        } else {
            continue;
        }
        setShown(blank, false);
        setShown(final, true);
    }
    maxRewardCount->setLiteral(gems(info != nullptr ? info->getMaxReward() : 0));
    setSenderName(info != nullptr ? info->getFullNameOfActiveRollSender() : "");
    setMainRollingNode(available > 0);
    // roll() disables the button and only this line enables it again, so after a full set it stays
    // disabled until the thanks button leads back here.
    mainRollBtn->setEnabled(true);
    updateAvailableCounter(available);

    spinner->stopAllActions();
    spinner->setVisible(false);
    rewardNode->setVisible(false);
    toggleGameNode(true);
    burst->stop();
    snow->stop();
    rollRequested = false;
    answerArrived = false;
    rolling = false;
}

// An empty name means that there is no active roll from anyone, and the text asks the player to
// send and get dice instead.
void LuckyDicePopup::setSenderName(const std::string& name)
{
    senderText->setLiteral(name.empty() ? ViewUtils::getLocalizedString("NO_DICE") + "\n"
                                   + ViewUtils::getLocalizedString("SEND_GET_TO_PLAY")
                                        : ViewUtils::getLocalizedString("SENT_BY") + " " + name);
}

void LuckyDicePopup::setMainRollingNode(bool canRoll)
{
    templateDice->setVisible(true);
    templateDice->setColor(canRoll ? engine::kWhite : kNoDiceTint);
    setPointerAnimation(canRoll);
}

void LuckyDicePopup::setPointerAnimation(bool on)
{
    rollPointer->stopAllActions();
    const engine::Vec2 beside =
        templateDice->position() + engine::Vec2{templateDice->size().width * templateDice->scaleX(), 0};
    // The swing below is made of relative moves, so the pointer is put back beside the die each
    // time; otherwise a swing stopped halfway would shift the next one. The die's width is
    // multiplied by its scale to find its drawn edge.
    rollPointer->setPosition(beside);
    rollPointer->setVisible(on);
    if (on) {
        rollPointer->run(forever(sequence({moveBy(kPointerSeconds, {kPointerStep, 0}, engine::Ease::BackOut),
                                           moveBy(kPointerSeconds, {-kPointerStep, 0}, engine::Ease::BackOut)})));
    }
}

void LuckyDicePopup::updateAvailableCounter(int count)
{
    countContainer->setVisible(count >= 1);
    ViewUtils::findAndSetText(countContainer, "value", std::to_string(count));
}

// The game and the explanation of the prizes exclude each other, and each has its own part of the
// title, so all four nodes switch together.
void LuckyDicePopup::toggleGameNode(bool game)
{
    gameNode->setVisible(game);
    setShown(kRollMessage.in(popupTitle), game);
    explainNode->setVisible(!game);
    setShown(kPrizes.in(popupTitle), !game);
}

void LuckyDicePopup::show()
{
    const float width = engine::stage().visibleSize().width;
    // Also cancels a hide() still sliding out, whose last step would otherwise complete the hiding
    // of a popup that is being shown again.
    stopAllActions();
    setVisible(true);
    setPosition({width, 0});
    run(moveBy(0.2f, {-width, 0}));
}

void LuckyDicePopup::hide()
{
    stopAllActions();
    // hideComplete() comes last in the sequence, so the popup is finished with only once it has
    // left the screen to the right.
    run(sequence({moveTo(0.15f, {engine::stage().visibleSize().width, 0}), call([this] { hideComplete(); })}));
}

void LuckyDicePopup::onEnter()
{
    PopupLayer::onEnter();
    subscribe(this, Events::EVENT_LUCKY_DICE_RESULT, &LuckyDicePopup::onServerResponse);
    // Both friend listeners are registered with this popup as their target, which is how onExit()
    // finds and removes them.
    engine::events().add(
        ZTEventListener::create(
            Events::EVENT_FRIEND_INVITE, [this](const DynamicValue& value) { inviteFriend(value); }, this, true),
        kFriendSelectionPriority);
    engine::events().add(
        ZTEventListener::create(
            Events::EVENT_FRIEND_ADD, [this](const DynamicValue& /*value*/) { addFriend(); }, this, true),
        kFriendSelectionPriority);
}

void LuckyDicePopup::onExit()
{
    ZTEventListener::removeAllListenerForTarget(this);
    PopupLayer::onExit();
}

void LuckyDicePopup::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    const std::string& name = button->name();
    if (name == "getDiceBtn" || name == "sendAndGetBtn") {
        openGetDice();
    } else if (name == "rollDiceBtn") {
        roll();
    } else if (name == "backBtn") {
        close();
    } else if (name == "prizeBtn") {
        toggleGameNode(false);
    } else if (name == "thanksBtn") {
        // The timeline goes back to its start before the board is redrawn, so that initialize()
        // has the last word on what is visible.
        timeline->rewind();
        initialize();
    } else if (name == "closeExplainBtn") {
        toggleGameNode(true);
    }
}

// Guests are asked to connect first. Others get the friend list, whose choice comes back as an
// event to inviteFriend() or addFriend().
void LuckyDicePopup::openGetDice()
{
    if (!UserLocalStorage::getInstance()->isGameCentreEnabled()) {
        PopupController::sharedController()->openGuestConnectPopup();
    } else {
        PopupController::sharedController()->openFriendListPopup(FriendListPopupType::LuckyDice, "SEND_LUCKY_DICES");
    }
}

// Starts one roll. Nothing changes on the board when there is no connection, and a player without
// a die to roll is led to getting some. The button is disabled before the request goes out, so a
// second tap cannot start another roll while this one is open.
void LuckyDicePopup::roll()
{
    if (NetworkController::sharedController()->showDisconnected()) {
        return;
    }
    LuckyDiceInfo* info = dice();
    if (info == nullptr || !info->canRollDice()) {
        openGetDice();
        return;
    }
    mainRollBtn->setEnabled(false);
    rollPointer->stopAllActions();
    rollPointer->setVisible(false);
    rollRequested = true;

    // Cleared before sending, so that an answer left from an earlier roll cannot count for this
    // one.
    answerArrived = false;
    NetworkController::sharedController()->send(ROUTE_HEADER::USER, USER_URI::LUCKY_DICE_ROLL,
                                                {{"LD", info->getActiveRoll()}});
    FabricAnswersInterface::getInstance()->logEvent(
        "Lucky Dice Claim", UserLocalStorage::getInstance()->getSnuid().empty() ? "Guest" : "SN", 1);

    SoundController::sharedController()->playSound("dice_roll.mp3");
    animRollingTrajectory(info->getTargetNextDice());
}

// Dice are created at first use and found again by name, for example "dice2" for position 2, so
// each position keeps one sprite. A new die starts hidden and lies on its final panel, shifted by
// the landing offset.
engine::Sprite* LuckyDicePopup::getDiceForPosition(int position)
{
    const std::string name = "dice" + std::to_string(position);
    if (auto* die = middleNode->child<engine::Sprite>(name)) {
        return die;
    }
    auto* die = engine::create<engine::Sprite>(engine::Picture::frame("dice0.png"));
    die->setName(name);
    die->setScale(templateDice->scaleX());
    die->setVisible(false);
    if (const engine::Node* panel = kFinalPanel.in(middleNode, position)) {
        die->setPosition(panel->position() + kLandingOffset);
        die->setRotation(panel->rotation());
    }
    middleNode->addChild(die, 1);
    return die;
}

// Flies the die from the template's place to its panel. The template is hidden meanwhile, so it
// looks as if that very die were thrown; initialize() shows it again through setMainRollingNode().
void LuckyDicePopup::animRollingTrajectory(int position)
{
    engine::Sprite* die = getDiceForPosition(position);
    const engine::Node* panel = kFinalPanel.in(middleNode, position);
    templateDice->setVisible(false);
    die->stopAllActions();
    die->setPosition(templateDice->position());
    die->setVisible(true);
    die->setRotation(0);

    std::vector<std::string> frames;
    for (int frame = 1; frame <= kFlightFrames; ++frame) {
        // Cycles through six pictures starting with the second: frame 1 gives 2, frame 5 gives 6,
        // frame 6 gives 1.
        frames.push_back("diceroll" + std::to_string(frame % 6 + 1) + ".png");
    }
    const float scale = templateDice->scaleX();
    const engine::Vec2 landing = (panel != nullptr ? panel->position() : die->position()) + kLandingOffset;
    die->run(animateFrames(std::move(frames), kFrameSeconds));
    die->run(rotateTo(kFlightSeconds, panel != nullptr ? panel->rotation() : 0));
    die->run(moveTo(kFlightSeconds, landing));
    // The four actions run side by side. This one grows the die for half the flight, 0.27 seconds,
    // shrinks it back in the other half, and then calls land(), so its length decides when the
    // flight is over.
    die->run(sequence({scaleTo(kFlightSeconds / 2, scale + kFlightGrowth), scaleTo(kFlightSeconds / 2, scale),
                       call([this, die] { land(die); })}));
    rolling = true;
}

// The flight's half of the meeting with the server. If the answer is already there the number is
// shown at once; if not, the die shows a neutral face under the spinner until onServerResponse()
// arrives.
void LuckyDicePopup::land(engine::Sprite* die)
{
    spinner->setPosition(die->position());
    spinner->setVisible(true);
    spinner->stopAllActions();
    spinner->run(forever(rotateBy(kSpinnerTurnSeconds, 360)));
    rolling = false;
    if (answerArrived) {
        revealNumber();
    } else {
        die->setFrame("dice0.png");
    }
}

// The server's half of the meeting. An answer during the flight is only noted, so that the number
// does not appear on a die still in the air, and land() picks it up. An error gives up the roll
// and redraws the board from the stored state.
void LuckyDicePopup::onServerResponse(const DynamicValue& value)
{
    if (value.asValueMap().contains("ER")) {
        PopupController& popups = *PopupController::sharedController();
        popups.openGenericPopup(
            "Uh Oh!", "SOMETHING_WENT_WRONG", "", "OK", nullptr,
            [] { PopupController::sharedController()->closeGenericPopup(); }, true);
        initialize();
    } else if (rolling) {
        answerArrived = true;
    } else {
        revealNumber();
    }
}

void LuckyDicePopup::revealNumber()
{
    LuckyDiceInfo* info = dice();
    // Without an open roll there is nothing to reveal. The flag is cleared below, so a repeated
    // answer does not record a second roll.
    if (!rollRequested || info == nullptr) {
        return;
    }
    // Read before the roll is recorded on the next line, since recording it may move the target on
    // to the next position.
    const int position = info->getTargetNextDice();
    const int number = info->onNewSuccessfulRoll(0);
    getDiceForPosition(position)->setFrame("dice" + std::to_string(number) + ".png");
    setDiceForRewardNode(position, number);
    rollRequested = false;
    answerArrived = false;
    spinner->stopAllActions();
    spinner->setVisible(false);
    // The last position completes the set, so the board stays as it is until the reward appears
    // half a second later. Any earlier position goes straight back to a board ready for the next
    // roll.
    if (position == kPositions) {
        const int won = info->getGemRewardCount();
        rewardNode->run(after(kRewardDelaySeconds, [this, won] { showReward(won); }));
    } else {
        initialize();
    }
    ZTEventPublisher::getInstance()->publishEvent(Events::EVENT_USER_LUCKY_DICE_UPDATE, DynamicValue());
}

// The reward view has its own dice. They are filled in as numbers become known, here for a fresh
// roll and in initialize() for earlier ones, so the view is complete when it opens.
void LuckyDicePopup::setDiceForRewardNode(int position, int number)
{
    if (auto* die = kRewardDie.in<engine::Sprite>(kRewardPanel.in(rewardNode, position))) {
        die->setFrame("dice" + std::to_string(number) + ".png");
    }
}

// Shows the reward and adds the gems to the user in the same step. It must run once per completed
// set, because each call adds the amount again.
void LuckyDicePopup::showReward(int won)
{
    gemCount->setLiteral(gems(won));
    rewardNode->setVisible(true);
    SoundController::sharedController()->playSound("new_level.mp3");
    timeline->play("reward");
    if (User* user = UserController::sharedController()->getCurrentUser()) {
        user->updatePotionCount(won);
    }
    playEffects();
}

void LuckyDicePopup::playEffects()
{
    SoundController::sharedController()->playSound("firework.mp3");
    // Both effects are kept and reused, so each is stopped and restarted to play from the
    // beginning for every reward.
    for (engine::ParticleSystem* effect : {burst.get(), snow.get()}) {
        effect->stop();
        effect->restart();
        effect->setVisible(true);
    }
}

// Names no recipients, which goes with the request kind for anyone.
void LuckyDicePopup::addFriend()
{
    FacebookInterface::getInstance()->postGameRequest(kRequestTitle, kRequestMessage, "", "", kRequestToAnyone, 1);
}

void LuckyDicePopup::inviteFriend(const DynamicValue& value)
{
    const std::string ids = value.asString();
    // An empty choice is nobody to send to, not a request to anyone.
    if (ids.empty()) {
        return;
    }
    // The choice is a list separated by commas: "12,34" gives "12", and a single id is taken
    // whole. Only this first id decides the kind of request, so all ids of one choice have to be
    // of the same kind, either players or invitable friends.
    const std::string first = ids.substr(0, ids.find(','));
    const bool invitable = InvitableFriendCollector::getInstance()->hasFriend(first);
    FacebookInterface::getInstance()->postGameRequest(kRequestTitle, kRequestMessage, ids, "",
                                                      invitable ? kRequestToInvitable : kRequestToPlayers, 1);
}

} // namespace tavrun
