#pragma once

#include "Core/Names/Protocol.h"
#include "Core/Singleton.h"
#include "Core/Values/DynamicValue.h"
#include "Network/NetworkProtocol.h"

#include <functional>
#include <string>
#include <string_view>

namespace tavrun {

class IPacket;

/// The game's one connection to its server, opened by the first use and ended by a full reload. It joins, answers
/// heartbeats, routes each message to its owner, and reconnects, with a growing delay, when the line breaks or falls
/// silent. A silent line is kept open meanwhile, and wins its place back if it speaks before its successor opens.
class NetworkController final : public engine::RefCounted,
                                public NetworkProtocol::Delegate,
                                public Singleton<NetworkController> {
public:
    ~NetworkController() override;

    /// Whether the server has acknowledged the join on the current line.
    [[nodiscard]] bool isConnected() const { return joined; }
    /// Once the server has refused this device, the game offers only a reload, whatever the line does.
    [[nodiscard]] bool isRefused() const { return refused; }
    /// The deployment's address, with port 443 where that names none.
    [[nodiscard]] const std::string& getServerUrl() const { return serverUrl; }
    /// The game never runs without its server.
    [[nodiscard]] bool isOffline() const { return false; }
    /// For an action that needs the server: when that is out of reach, tells the player so and answers true.
    bool showDisconnected();

    /// Nothing is queued: a message sent while there is no line is lost.
    void send(std::string_view router, std::string_view type, DynamicValueMap payload);
    void send(std::string_view router, std::string_view type, int sequence, DynamicValueMap payload);
    void sendPacket(const IPacket* packet);
    void sendHeartBeatAck();

    /// Replaces the current line at once.
    void connect();
    /// Plans to, unless that is planned already or the server has refused us.
    void reconnect();

    void onOpen(NetworkProtocol* protocol) override;
    void onMessage(NetworkProtocol* protocol, std::string_view message) override;
    void onClose(NetworkProtocol* protocol) override;
    void onError(NetworkProtocol* protocol, std::string_view error) override;

    void processUserPacket(const IPacket* packet);
    void processGamePacket(const IPacket* packet);

    /// Makes each line that `connect` opens; unset, a websocket. A test may put a line within the process in its place.
    static inline std::function<engine::Ref<NetworkProtocol>()> makeTransport;

private:
    friend Singleton;
    void onCreated();

    void connectWithDelay();
    void onWatchdogTick();
    void onConnectionTypeChange();
    /// Whether a message from that line counts.
    bool admit(NetworkProtocol* protocol);
    void reinstatePreviousTransport();

    void route(const IPacket& packet);
    void onJoinAcknowledged();
    void onRefused();

    std::string serverUrl;
    /// The line being opened or in use, and the one that the watchdog gave up on.
    engine::Ref<NetworkProtocol> transport;
    engine::Ref<NetworkProtocol> previousTransport;

    bool joined = false;
    /// From planning a reconnection until its line opens.
    bool reconnectPending = false;
    bool refused = false;
    bool userRecordReceived = false;
    /// Since the last join.
    int reconnectAttempts = 0;
    /// Of the watchdog, since the last envelope.
    int silentTicks = 0;
};

} // namespace tavrun
