/*
 * Runs the client's half of a sequenced subscription. Router and friends-file events lead to
 * getStatus, which sends a request with the last sequence number and arms a timer to repeat itself
 * until an "SA" message sets subscribed. An "SU" message must then carry the next number before
 * its presences reach FriendController; otherwise the request cycle starts over. Outgoing messages
 * share sendWithIdentity, which adds the stored login.
 */
#include "Controllers/Social/StatusController.h"

#include "Controllers/Match/GameController.h"
#include "Controllers/Social/FriendController.h"
#include "Controllers/UserController.h"
#include "Core/Events/ZTEventListener.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Core/Scheduler.h"
#include "Models/Social/FriendsFile.h"
#include "Network/NetworkController.h"

namespace tavrun {
namespace {

constexpr float kLobbyRetrySeconds = 3;
constexpr float kSubscriptionRetrySeconds = 5;
constexpr auto kSubscriptionTimer = "getStatus";

bool hasSocialLogin()
{
    return !UserLocalStorage::getInstance()->getSnuid().empty();
}

bool canReachServer()
{
    return UserController::sharedController()->getCurrentUser() != nullptr
        && NetworkController::sharedController()->isConnected();
}

void sendWithIdentity(std::string_view type, DynamicValueMap payload)
{
    const UserLocalStorage* storage = UserLocalStorage::getInstance();
    // Written after the caller's entries, so the stored login wins if the payload already has one
    // of these keys.
    payload["AT"] = storage->getAccessToken();
    payload[FID::SNID] = storage->getSnid();
    payload[FID::SNUID] = storage->getSnuid();
    NetworkController::sharedController()->send(ROUTE_HEADER::STATUS, type, std::move(payload));
}

void applyPresences(const DynamicValueMap& presences, bool isFullList)
{
    FriendController* friends = FriendController::sharedController();
    if (isFullList && presences.empty()) {
        friends->setEveryoneOffline();
    } else if (isFullList) {
        friends->resetAllStatus();
    }
    std::set<std::string> named;
    for (const auto& [id, presence] : presences) {
        if (isFullList) {
            named.insert(id);
        }
        friends->updateFriendStatus(id, presence.asString());
    }
    friends->resetStatusOthers(named);
    // Sent once per batch, after the last change, so that listeners read the finished list.
    publish(Events::EVENT_FRIEND_STATUS_UPDATE);
}

} // namespace

StatusController::StatusController()
{
    subscribe(this, Events::EVENT_ROUTER_OPEN, &StatusController::routerConnect);
    subscribe(this, Events::EVENT_ROUTER_RECONNECT, &StatusController::routerDisconnect);
    subscribe(this, kPlayingFriendsFile.updatedEvent, [this] { getStatus(); });
}

StatusController::~StatusController()
{
    // The timers and the friends-file listener capture this, so none of them may outlive the
    // object.
    removeListeners();
}

void StatusController::removeListeners()
{
    ZTEventListener::removeAllListenerForTarget(this);
    engine::scheduler().cancelAll(this);
}

void StatusController::submitStatusLobby(float /*elapsed*/)
{
    if (!hasSocialLogin() || GameController::sharedController()->isPlaying()) {
        return;
    }
    if (canReachServer()) {
        sendWithIdentity("ST", {});
    } else {
        // The retry runs the whole method again, so a match that has begun or a login that has
        // gone in the meantime ends the chain.
        engine::scheduler().scheduleOnce(this, "submitStatusLobby", kLobbyRetrySeconds,
                                         [this] { submitStatusLobby(); });
    }
}

void StatusController::getStatus(float /*elapsed*/)
{
    if (!hasSocialLogin() || subscribed) {
        return;
    }
    if (canReachServer()) {
        sendWithIdentity("GT", {{"SQ", sequence}, {"IG", GameController::sharedController()->isPlaying()}});
    }
    // Armed whether or not a request went out, so one timer covers both a lost request and a
    // missing connection.
    engine::scheduler().scheduleOnce(this, kSubscriptionTimer, kSubscriptionRetrySeconds, [this] { getStatus(); });
}

void StatusController::onMessage(int messageSequence, std::string_view type, const DynamicValueMap& payload)
{
    if (type == "SA") {
        // Taken without a gap check, as the new base: after an acknowledgement numbered 40, the
        // next update must be 41.
        sequence = messageSequence;
        subscribed = true;
        engine::scheduler().cancel(this, kSubscriptionTimer);
    } else if (type == "SU") {
        onUpdate(messageSequence, payload);
    }
}

void StatusController::onUpdate(int messageSequence, const DynamicValueMap& update)
{
    // With sequence at 7 only 8 passes; a repeated 7 or a 9 is dropped unread, and sequence stays
    // 7 for the new request. The 64-bit sum cannot overflow at the top of int.
    if (messageSequence != std::int64_t{sequence} + 1) {
        subscribed = false;
        // The flag has to be cleared first, or getStatus would return at once.
        getStatus();
        return;
    }
    sequence = messageSequence;
    if (update.contains("ST")) {
        applyPresences(update["ST"].asValueMap(), update["FL"].asBool());
    }
}

void StatusController::routerConnect()
{
    if (FriendController::sharedController()->isInitialized()) {
        getStatus();
    }
}

void StatusController::routerDisconnect()
{
    subscribed = false;
}

} // namespace tavrun
