/*
 * Keeps one line to the server alive and decides which line's events count. `connect` opens a
 * line, `onOpen` sends the join, and `onJoinAcknowledged` marks the line as usable and announces
 * it. A loss, a long silence or a change of network leads to `reconnect`, which plans the next
 * `connect` on a timer. The callbacks compare the protocol they are given with `transport` and
 * `previousTransport`, so these two fields must be set before a line can report anything.
 */
#include "Network/NetworkController.h"

#include "Controllers/AnalyticsController.h"
#include "Controllers/PopupController.h"
#include "Controllers/UserController.h"
#include "Core/Config/Deployment.h"
#include "Core/Events/ZTEventListener.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Globals.h"
#include "Core/Names/Events.h"
#include "Core/Names/StatCounter.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Net/Url.h"
#include "Network/IPacket.h"
#include "Network/WebSocketProtocol.h"
#include "Platform/DeviceInfoInterface.h"
#include "Startup/StateMachineController.h"

#include <fmt/core.h>

#include <algorithm>

namespace tavrun {
namespace {

/// Only the host publishes it.
constexpr auto kConnectionTypeChange = "eventConnectionTypeChange";
constexpr int kDefaultPort = 443;

constexpr auto kWatchdogTimer = "watchdog";
constexpr float kWatchdogPeriod = 4;
// The fourth silent tick gives the line up, which is 12 to 16 seconds after the last envelope.
constexpr int kSilentTicksAllowed = 3;

constexpr auto kReconnectTimer = "reconnect";
constexpr float kReconnectDelayStep = 0.5f;
constexpr float kLongestReconnectDelay = 3;

constexpr auto kReloadOfferTimer = "reloadOffer";
constexpr float kReloadOfferPeriod = 0.25f;

std::string withDefaultPort(const std::string& address)
{
    const auto url = engine::Url::parse(address);
    if (!url || url->port) {
        return address;
    }
    // An IPv6 host needs its brackets, or its own colons would run into the one before the port.
    const bool isIpv6 = url->host.find(':') != std::string::npos;
    return fmt::format("{}://{}:{}{}", url->scheme, isIpv6 ? "[" + url->host + "]" : url->host, kDefaultPort,
                       url->target);
}

// Takes the field itself by reference, so it is null afterwards and a second call does nothing.
void closeAndForget(engine::Ref<NetworkProtocol>& line)
{
    if (line) {
        line->close();
        line.reset();
    }
}

DynamicValueMap joinMessage()
{
    const UserLocalStorage* storage = UserLocalStorage::getInstance();
    return {
        {"os", Globals::getInstallOS()},
        {"cv", Globals::getClientVersion()},
        {MID::DEVICE_ID, DeviceInfoInterface::getInstance()->getUniqueDeviceId()},
        {MID::USER_ID, storage->getPid()},
        {FID::SNUID, storage->getSnuid()},
        // The server opens the record of a social id only with the access token that first brought it.
        {"AT", storage->getAccessToken()},
    };
}

void closeNotice()
{
    PopupController::sharedController()->closeGenericPopup();
}

/// A message box that only its one button closes.
void showNotice(std::string_view title, std::string_view message, std::string_view button, std::function<void()> action)
{
    PopupController::sharedController()->openGenericPopup(title, message, "", button, nullptr, std::move(action), true);
}

// Also how the timer in `onRefused` recognizes its own offer among other message boxes.
constexpr auto kReloadHeader = "MULTIPLE_CONN";

/// Nothing else may take its place: a join turned away or given up meanwhile, for one, leads nowhere but here.
void offerReload()
{
    const auto reload = [] {
        closeNotice();
        // Posted, so that the reload runs after the button's handler has returned and not inside
        // it.
        engine::scheduler().post([] { StateMachineController::sharedController()->reloadGame(); });
    };
    PopupController::sharedController()->insistOnGenericPopup(kReloadHeader, "ANOTHER_DEVICE_MSG", "", "RELOAD",
                                                              nullptr, reload, true);
}

} // namespace

void NetworkController::onCreated()
{
    subscribe(this, kConnectionTypeChange, &NetworkController::onConnectionTypeChange);
    // Must come before `connect`, which gives up on an empty address.
    serverUrl = withDefaultPort(deployment().serverUrl);
    connect();
}

NetworkController::~NetworkController()
{
    // The timers capture `this` and the lines hold it as their delegate, so both must be stopped
    // before the object goes.
    engine::scheduler().cancelAll(this);
    closeAndForget(transport);
    closeAndForget(previousTransport);
    ZTEventListener::removeAllListenerForTarget(this);
}

bool NetworkController::showDisconnected()
{
    // Both are asked, since `joined` stays true after the device loses its network until the line
    // reports it or the watchdog acts.
    if (joined && DeviceInfoInterface::getInstance()->isConnected()) {
        return false;
    }
    showNotice("NO_INTERNET_CONN", "NO_INTERNET_MSG", "OK", closeNotice);
    return true;
}

void NetworkController::connect()
{
    // Leaves `previousTransport` alone, so a silent line can still win its place back while the
    // new one opens.
    closeAndForget(transport);
    // A build that names no server stays offline, rather than building a line every few seconds that cannot open.
    if (serverUrl.empty()) {
        return;
    }
    transport = makeTransport ? makeTransport() : engine::makeRef<WebSocketProtocol>();
    transport->initialize(*this, serverUrl);
}

void NetworkController::reconnect()
{
    // Cleared before the early returns, so `isConnected` is false even when no attempt gets
    // planned.
    joined = false;
    if (refused) {
        engine::scheduler().cancel(this, kWatchdogTimer);
        return;
    }
    if (reconnectPending) {
        return;
    }
    // Listeners get the count before this attempt: 0 for the first one after a join.
    publish(Events::EVENT_ROUTER_RECONNECT, reconnectAttempts);
    reconnectPending = true;
    ++reconnectAttempts;
    AnalyticsController::sharedController()->count(StatCounter::Performance, reconnectAttempts, "reconnect", "retry");
    // The count is already raised here, so the delays are 1, 1.5, 2 and 2.5 seconds, then 3 for
    // each further attempt.
    const float delay =
        std::min(kReconnectDelayStep * static_cast<float>(reconnectAttempts + 1), kLongestReconnectDelay);
    engine::scheduler().scheduleOnce(this, kReconnectTimer, delay, [this] { connectWithDelay(); });
}

void NetworkController::connectWithDelay()
{
    // Things may have changed during the delay: the old line may have been reinstated or the
    // server may have refused us, and a new line would then be wrong.
    if (reconnectPending && !joined && !refused) {
        connect();
    }
}

void NetworkController::onWatchdogTick()
{
    if (++silentTicks <= kSilentTicksAllowed) {
        return;
    }
    // Makes room, so that at most one silent line is kept beside the current one.
    closeAndForget(previousTransport);
    // Set aside without closing, so it may still speak. Until `connect` runs there is no line, and
    // messages sent are lost.
    previousTransport = std::exchange(transport, nullptr);
    // An attempt that is still pending would make `reconnect` return without planning a new one.
    reconnectPending = false;
    silentTicks = 0;
    reconnect();
}

void NetworkController::onConnectionTypeChange()
{
    // When not joined, an attempt is already under way. The old line stays in `transport` until
    // `connect` replaces it a second later.
    if (joined && !reconnectPending) {
        reconnect();
    }
}

void NetworkController::onOpen(NetworkProtocol* protocol)
{
    // A line that opens after it has been replaced or set aside is of no use.
    if (protocol != transport.get()) {
        protocol->close();
        return;
    }
    // From here the previous line cannot return: `admit` finds no pending reconnection and closes
    // it when it speaks.
    reconnectPending = false;
    silentTicks = 0;
    send(ROUTE_HEADER::JOIN, "", joinMessage());
    engine::scheduler().schedule(this, kWatchdogTimer, kWatchdogPeriod, [this](float) { onWatchdogTick(); });
}

void NetworkController::onMessage(NetworkProtocol* protocol, std::string_view message)
{
    if (!admit(protocol)) {
        return;
    }
    if (const engine::Ref<IPacket> packet = IPacket::createReceivedPacket(message)) {
        // Any readable envelope proves the line alive, even one whose router nobody handles. Text
        // that is no envelope does not.
        silentTicks = 0;
        route(*packet);
    }
}

void NetworkController::onClose(NetworkProtocol* protocol)
{
    // Losing the current line starts a new attempt, while losing the one set aside only frees it.
    // The protocol may be gone after `closeAndForget`, so it is not touched again.
    if (protocol == transport.get()) {
        closeAndForget(transport);
        // Without this, a line that fails while opening would end the retries, since its own
        // attempt still counts as pending.
        reconnectPending = false;
        reconnect();
    } else if (protocol == previousTransport.get()) {
        closeAndForget(previousTransport);
    }
}

void NetworkController::onError(NetworkProtocol* protocol, std::string_view /*error*/)
{
    onClose(protocol);
}

bool NetworkController::admit(NetworkProtocol* protocol)
{
    if (protocol == transport.get()) {
        return true;
    }
    if (protocol != previousTransport.get()) {
        protocol->close();
        return false;
    }
    // The successor is planned or still opening, so the old line is the better one and its message
    // counts. Otherwise the successor has taken over, and the message is dropped with the line.
    if (reconnectPending && !joined) {
        reinstatePreviousTransport();
        return true;
    }
    closeAndForget(previousTransport);
    return false;
}

void NetworkController::reinstatePreviousTransport()
{
    closeAndForget(transport);
    transport = std::exchange(previousTransport, nullptr);
    reconnectPending = false;
    reconnectAttempts = 0;
    // The line sent its join when it opened, so no second join is sent.
    joined = true;
    // Last, since the listeners send at once, and that needs the line back in its place.
    publish(Events::EVENT_ROUTER_OPEN);
}

void NetworkController::onJoinAcknowledged()
{
    reconnectAttempts = 0;
    joined = true;
    // Asked again after each join until the record has arrived; later joins skip it.
    if (!userRecordReceived) {
        UserController::sharedController()->sendUserGet();
    }
    publish(Events::EVENT_ROUTER_OPEN);
}

void NetworkController::onRefused()
{
    // Set first, as it is what stops `reconnect` and `connectWithDelay` from opening further
    // lines.
    refused = true;
    offerReload();
    // There is no other way on, and the one message box may be closed or covered meanwhile.
    engine::scheduler().schedule(this, kReloadOfferTimer, kReloadOfferPeriod, [](float) {
        const PopupController& popups = *PopupController::sharedController();
        // An offer still on top is left as it is, rather than asked again four times a second.
        if (popups.isGenericPopupAsking(kReloadHeader)) {
            return;
        }
        // A box that lies under something else is closed first, so that the new offer can open on
        // top.
        if (!popups.isGenericPopupOnTop()) {
            closeNotice();
        }
        offerReload();
    });
}

} // namespace tavrun
