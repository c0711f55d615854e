/*
 * Holds the current player and keeps it in step with the server. Cleared levels and emptied jars
 * are applied on the device at once, stored as reports, and sent; a report stays stored until an
 * answer or a fresh record shows that the server has counted it. When a record arrives, onUserGet
 * first drops the counted reports, then replays the rest on the new player and sends them again,
 * so the order of those steps decides whether coins are lost or paid twice. Purchases, device
 * switches and the queue of rewards for the top bar are handled beside this.
 */
#include "Controllers/UserController.h"

#include "Controllers/AnalyticsController.h"
#include "Controllers/GameServiceController.h"
#include "Controllers/PopupController.h"
#include "Controllers/SoundController.h"
#include "Core/Events/ZTEventListener.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Globals.h"
#include "Core/Names/Events.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Core/Scheduler.h"
#include "Network/NetworkController.h"
#include "Network/Packets/UserPackets.h"
#include "Platform/CrashlyticsContext.h"
#include "Platform/PaymentInterface.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Popups/ShopPopup.h"

namespace tavrun {
namespace {

UserLocalStorage& storage()
{
    return *UserLocalStorage::getInstance();
}

void tellServer(std::string_view type, DynamicValueMap payload)
{
    NetworkController::sharedController()->send(ROUTE_HEADER::USER, type, std::move(payload));
}

// The number of the bottle, counting from the player's first, and in an answer the number that the
// server has reached.
constexpr auto kJarBottle = "EXR";
/// Whose jar or level a kept report is.
constexpr auto kReporter = "pid";
constexpr auto kJarCoins = "coins";
constexpr auto kLevel = "LV";
constexpr auto kNextPuzzle = "PZ";
constexpr auto kLevelExtraWords = "EW";

/// Of the jars kept, those that the server can still count: this player's bottles that follow the `emptied`, without a
/// gap. The others were counted already, or belong to another player.
DynamicValueList stillDue(const DynamicValueList& kept, std::string_view pid, int emptied)
{
    DynamicValueList due;
    for (const DynamicValue& each : kept) {
        const DynamicValueMap& jar = each.asValueMap();
        // The expected number moves on with each match. With 3 emptied and bottles 3, 4, 5 and 7
        // kept, 4 and 5 are due: 3 is counted already, and 7 does not follow 5.
        const bool next = jar[kJarBottle].asInt() == emptied + 1 + static_cast<int>(due.size());
        if (next && jar[kReporter].asString() == pid) {
            due.push_back(each);
        }
    }
    return due;
}

/// Of the cleared levels kept, those that the server can still count: this player's, beyond the `level` that it has.
DynamicValueList levelsStillDue(const DynamicValueList& kept, std::string_view pid, int level)
{
    DynamicValueList due;
    // Gaps do not matter here, unlike with the jars. The number is the level that the player moved
    // on to, so at level 8 a kept report of 8 is settled and one of 9 is still due.
    std::ranges::copy_if(kept, std::back_inserter(due), [&](const DynamicValue& each) {
        const DynamicValueMap& report = each.asValueMap();
        return report[kLevel].asInt() > level && report[kReporter].asString() == pid;
    });
    return due;
}

/// A kept report as it went to the server, without the player it is kept for.
DynamicValueMap asSent(const DynamicValue& kept)
{
    // A copy, since the stored report needs its player id for the next settling.
    DynamicValueMap report = kept.asValueMap();
    report.erase(kReporter);
    return report;
}

engine::Ref<Reward> rewardOf(const PurchaseAckPacket& purchase)
{
    auto reward = engine::makeRef<Reward>();
    // A booster's amount and duration come from the shop's configuration for the package; other
    // purchases carry their contents in the packet.
    if (purchase.isXpBooster()) {
        const DynamicValueMap product = ShopPopup::getConfigForPkgId(purchase.pkgId);
        reward->initialize(product["grant"].asInt(), product["time"].asLong());
    } else {
        reward->initialize(purchase.potions, purchase.coins, 0, purchase.mysteryBoxes);
    }
    return reward;
}

} // namespace

void UserController::onCreated()
{
    // Covers a line that reopens while a player is loaded. Before the first record there is no
    // player to settle for, and onUserGet sends the reports itself.
    subscribe(this, Events::EVENT_ROUTER_OPEN, [this] {
        if (currentUser) {
            sendUnansweredReports();
        }
    });
}

UserController::~UserController()
{
    // Timers and listeners are tied to this object and must not fire after it is gone.
    engine::scheduler().cancelAll(this);
    ZTEventListener::removeAllListenerForTarget(this);
}

void UserController::sendUserGet()
{
    DynamicValueMap request{
        {FID::SNID, storage().getSnid()},   {FID::SNUID, storage().getSnuid()},  {"name", storage().getName()},
        {"os", Globals::getInstallOS()},    {"cv", Globals::getClientVersion()}, {"DT", storage().getDeviceToken()},
        {"AT", storage().getAccessToken()},
    };
    // The email goes along only while no player id is stored; onUserGet stores one with each
    // record.
    if (storage().getPid().empty()) {
        request["email"] = storage().getEmail();
    }
    tellServer(PKT_ID::USER_GET_PACKET, std::move(request));
}

void UserController::onPacketReceive(Packet* packet)
{
    if (packet->getType() == PKT_ID::USER_GET_RESPONSE_PACKET) {
        onUserGet(packet);
    } else if (packet->getType() == PKT_ID::PURCHASE_ACK) {
        onPurchaseResult(packet);
    }
}

void UserController::onMessage(std::string_view type, const DynamicValueMap& payload)
{
    if (type == PKT_ID::BOX_OPEN_RESULT_PACKET) {
        PopupController::sharedController()->mysteryBoxResult(payload);
    } else if (type == USER_URI::EMPTY_JAR && currentUser) {
        settleJars(payload[kJarBottle].asInt());
    } else if (type == USER_URI::CLEAR_LEVEL && currentUser) {
        settleLevels(payload[kLevel].asInt());
    }
}

void UserController::onUserGet(Packet* packet)
{
    const auto* record = dynamic_cast<const UserGetResponsePkt*>(packet);
    // A packet of another class leaves the present player as it is.
    if (record == nullptr) {
        return;
    }
    // The controller lets go of the previous User here, so callers should ask getCurrentUser again
    // after the loaded event and not hold on to an older pointer.
    currentUser = engine::makeRef<User>();
    currentUser->deserialize(record->response);

    const std::string& pid = currentUser->getPid();
    // A record asked for on a new line may come before the levels and jars sent again on it are counted.
    settleLevels(currentUser->getLevel());
    // What is left after settling is missing from the record, so it is replayed on the new player.
    // If the record says level 7 and a report says 8, its coins and words are restored and the
    // player moves on to 8; a report of 7 is already gone and is not paid again.
    for (const DynamicValue& kept : storage().getUnansweredLevels()) {
        const DynamicValueMap& level = kept.asValueMap();
        currentUser->resumeLevel(level[FID::COINS].asLong(), level[kLevelExtraWords].asInt());
        currentUser->onPuzzleComplete(level[kLevel].asInt(), level[kNextPuzzle].asString());
    }
    // Must come before the loop, which raises the player's own count of emptied bottles. Settling
    // against the raised count would drop reports that the server has not counted.
    settleJars(currentUser->getExtraWordRewardsCollected());
    for (const DynamicValue& jar : storage().getUnansweredJars()) {
        // The same two steps as in emptyExtraWordJar, with the coins that were paid at the time.
        currentUser->updateCoinCount(jar[kJarCoins].asInt(), true);
        currentUser->updateExtraWordRewardCollect();
    }
    sendUnansweredReports();
    storage().setPid(pid);
    AnalyticsController::sharedController()->gaSetUser(pid);
    if (const CrashlyticsContext* crashReporter = CrashlyticsContext::current()) {
        crashReporter->setUserIdentifier(pid);
    }
    // Published last, so that listeners find the replayed progress and the stored player id in
    // place.
    publish(Events::EVENT_PLAYER_LOADED);
}

void UserController::onPurchaseResult(Packet* packet)
{
    const auto* purchase = dynamic_cast<const PurchaseAckPacket*>(packet);
    // Returns before the payment interface hears of the package, so the purchase is not closed
    // without a player to credit.
    if (purchase == nullptr || !currentUser) {
        return;
    }
    AnalyticsController::sharedController()->count("shop", 1, "paymentresult");

    PopupController* popups = PopupController::sharedController();
    if (purchase->success) {
        // It is the popup that credits the reward.
        const engine::Ref<Reward> reward = rewardOf(*purchase);
        const Globals::Tokens tokens{{"%AMOUNT%", reward->asPhrase()}};
        popups->openPaymentDonePopup("PAYMENT_SUCCESS", ViewUtils::setLocalizedString("PAYMENT_SUCCESS_MSG", tokens),
                                     reward);
    }
    // Both calls are made for a failed purchase too, which gets no reward popup.
    popups->onBuyResponsePackageId(purchase->pkgId);
    PaymentInterface::getInstance()->onPurchaseResult(purchase->pkgId);
}

void UserController::emptyExtraWordJar()
{
    if (!currentUser || !currentUser->canCollectExtraWordReward()) {
        return;
    }
    // The amount is read before the bottle is marked as collected, and the same figure goes to the
    // player, the stored report and the server.
    const int reward = currentUser->getExtraWordReward();
    currentUser->updateCoinCount(reward, true);
    currentUser->updateExtraWordRewardCollect();
    syncState();

    DynamicValueList jars = storage().getUnansweredJars();
    jars.push_back(DynamicValueMap{
        {kReporter, currentUser->getPid()},
        {kJarBottle, currentUser->getExtraWordRewardsCollected()},
        {kJarCoins, reward},
    });
    // Stored before it is sent, so that a send that fails still leaves a report to repeat.
    storage().setUnansweredJars(std::move(jars));
    tellServer(USER_URI::EMPTY_JAR, {{kJarBottle, currentUser->getExtraWordRewardsCollected()}, {kJarCoins, reward}});
}

void UserController::settleJars(int emptied) const
{
    // Rewrites the whole stored list, which also drops the reports of other players. It needs a
    // current player, as does settleLevels.
    storage().setUnansweredJars(stillDue(storage().getUnansweredJars(), currentUser->getPid(), emptied));
}

void UserController::settleLevels(int level) const
{
    storage().setUnansweredLevels(levelsStillDue(storage().getUnansweredLevels(), currentUser->getPid(), level));
}

void UserController::sendUnansweredReports() const
{
    // Sending removes nothing from storage, so a report may go out several times before it is
    // settled.
    for (const DynamicValue& level : storage().getUnansweredLevels()) {
        tellServer(USER_URI::CLEAR_LEVEL, asSent(level));
    }
    for (const DynamicValue& jar : storage().getUnansweredJars()) {
        tellServer(USER_URI::EMPTY_JAR, asSent(jar));
    }
}

void UserController::clearedLevel(int level, std::string_view nextPuzzleId)
{
    if (!currentUser) {
        return;
    }
    // Collected before onPuzzleComplete runs, because that call banks the pending coins and the
    // report has to carry them.
    const DynamicValueMap report{
        {FID::COINS, currentUser->getPendingLevelCoins()},
        {kLevelExtraWords, currentUser->getLocalExtraWordCount()},
        {kLevel, level},
        {kNextPuzzle, nextPuzzleId},
    };
    // Kept until the server says that it has the level, and sent again on every new line until then, so that the
    // level's coins and words outlast a line that is down.
    DynamicValueList levels = storage().getUnansweredLevels();
    DynamicValueMap kept = report;
    // The id goes into the stored copy alone; the message below is sent without it, as asSent does
    // for repeats.
    kept[kReporter] = currentUser->getPid();
    levels.emplace_back(std::move(kept));
    storage().setUnansweredLevels(std::move(levels));
    tellServer(USER_URI::CLEAR_LEVEL, report);
    currentUser->onPuzzleComplete(level, nextPuzzleId);
    // Its coins are banked now, so a kept copy of the level would pay them twice.
    storage().setLevelInProgress({});
    // Comes after the move to the new level, so that the saved progress includes it.
    syncState();
}

void UserController::syncState()
{
    // Without a player the saved progress is left as it is, not overwritten with an empty one.
    if (currentUser) {
        storage().setUserWordGameState(currentUser->getWordGameStateAsMap());
    }
}

void UserController::loadPlayerOffline()
{
    currentUser = engine::makeRef<User>();
    // Kept reports are neither replayed nor sent here; that waits for a record from the server in
    // onUserGet.
    currentUser->deserializeOfflineUser(storage().getUserWordGameState());
    engine::scheduler().scheduleOnce(this, "playerLoad", 0, [] { publish(Events::EVENT_PLAYER_LOADED); });
}

void UserController::setFTUEStage(int stage)
{
    tellServer(USER_URI::FTUE_STAGE, {{"ftue", stage}});
}

void UserController::unlockInitialAchievements()
{
    engine::scheduler().cancel(this, "unlockInitial");
    GameServiceController::sharedController()->updateBulkCheckAchievements();
}

bool UserController::isVibrationOn() const
{
    return storage().getSFX();
}

void UserController::toggleVibration(bool on)
{
    storage().setSFX(on);
    // Storing the switch does not reach music that is playing, so the sound controller is told as
    // well.
    SoundController::sharedController()->toggleMusic(on);
}

bool UserController::isSoundOn() const
{
    return storage().getSound();
}

void UserController::toggleSound(bool on)
{
    // Storing is enough here, since SoundController reads this switch again before each effect.
    storage().setSound(on);
}

bool UserController::isChatOn() const
{
    return !storage().getChatDisabled();
}

void UserController::toggleChat(bool on)
{
    // Stored the other way round, as a flag for chat being disabled, hence the negation here and
    // in isChatOn.
    storage().setChatDisabled(!on);
    publish(Events::EVENT_CHAT_TOGGLED);
}

bool UserController::isNotificationOn() const
{
    return storage().isNotificationAllowed();
}

void UserController::toggleNotification(bool on)
{
    // Stored before the event, so that a listener that reads the switch sees the new value.
    storage().setNotificationAllowed(on);
    publish(Events::EVENT_QUEUE_NOTIF, "all");
}

bool UserController::isGameCenterConnected() const
{
    return storage().isGameCentreEnabled();
}

void UserController::addToPendingHudChange(Reward* reward)
{
    // Null is never queued, so a null from popPendingHudChange can only mean that the queue is
    // empty. The queue holds plain pointers, and whoever adds a reward must keep it alive until it
    // has been taken out and shown.
    if (reward != nullptr) {
        pendingHudChanges.push_back(reward);
    }
}

Reward* UserController::popPendingHudChange()
{
    if (pendingHudChanges.empty()) {
        return nullptr;
    }
    Reward* oldest = pendingHudChanges.front();
    pendingHudChanges.pop_front();
    return oldest;
}

void UserController::initListeners()
{
    // Called for its effect alone; the pointer is not needed.
    NetworkController::sharedController();
}

} // namespace tavrun
