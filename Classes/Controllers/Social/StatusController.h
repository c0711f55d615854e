#pragma once

#include "Core/Singleton.h"
#include "Core/Values/DynamicValue.h"

#include <string_view>

namespace tavrun {

/// The client of the server's status router. It says when the player is in the lobby, subscribes to the presence of the
/// player's friends, and hands the updates to the friend list in sequence; after a gap it subscribes again. Without a
/// social login it does nothing.
class StatusController final : public engine::RefCounted, public Singleton<StatusController> {
public:
    StatusController();
    ~StatusController() override;

    /// Tries again every 3 s while the server is out of reach. During a match it says nothing.
    void submitStatusLobby(float elapsed = 0);
    /// Asks for the subscription, every 5 s until the server grants it.
    void getStatus(float elapsed = 0);

    void onMessage(int messageSequence, std::string_view type, const DynamicValueMap& payload);
    void routerConnect();
    void routerDisconnect();
    /// And the timers.
    void removeListeners();

private:
    void onUpdate(int messageSequence, const DynamicValueMap& update);

    /// Of the last acknowledgement or update that was accepted.
    int sequence = 0;
    bool subscribed = false;
};

} // namespace tavrun
