#pragma once

#include "Core/Singleton.h"
#include "Models/Player/User.h"

#include <deque>
#include <string_view>

namespace tavrun {

class Packet;
enum class IslandType;

/// Owns the signed-in player and speaks to the server on their behalf: it asks for the record, reports cleared levels
/// and takes in purchases. It also fronts the switches that the device keeps. A full reload destroys it.
class UserController final : public Singleton<UserController> {
public:
    ~UserController();

    /// Null until the first record has arrived.
    [[nodiscard]] User* getCurrentUser() const { return currentUser; }

    void sendUserGet();
    void onPacketReceive(Packet* packet);
    void onMessage(std::string_view type, const DynamicValueMap& payload);
    /// Replaces the player and publishes `Events::EVENT_PLAYER_LOADED`.
    void onUserGet(Packet* packet);
    /// Dropped while there is no player: the purchase stays unfinished, and the store delivers it again.
    void onPurchaseResult(Packet* packet);

    /// Pays the jar's full bottle and tells the server, and tells it again on every new line until it answers, so that
    /// neither the coins nor the bottle are lost with a line that failed unnoticed.
    void emptyExtraWordJar();
    /// Reports the level just played, moves the player on to `level`, and saves. The report is sent again on every new
    /// line until the server answers it, so that a level finished while the line is down loses neither its coins nor
    /// its extra words.
    void clearedLevel(int level, std::string_view nextPuzzleId);
    /// Saves the word game's progress on the device.
    void syncState();
    /// Builds the player from that saved progress, and announces them on the next frame.
    void loadPlayerOffline();
    /// Only tells the server.
    void setFTUEStage(int stage);
    void unlockInitialAchievements();

    /// One switch serves music and vibration.
    [[nodiscard]] bool isVibrationOn() const;
    void toggleVibration(bool on);
    [[nodiscard]] bool isSoundOn() const;
    void toggleSound(bool on);
    [[nodiscard]] bool isChatOn() const;
    void toggleChat(bool on);
    [[nodiscard]] bool isNotificationOn() const;
    void toggleNotification(bool on);
    /// Whether the player is connected with the social network.
    [[nodiscard]] bool isGameCenterConnected() const;

    /// The rewards that the top bar has yet to show, oldest first. They are not owned.
    void addToPendingHudChange(Reward* reward);
    [[nodiscard]] bool isPendingHudChange() const { return !pendingHudChanges.empty(); }
    /// Null when there is none.
    Reward* popPendingHudChange();

    /// Makes sure that the connection exists.
    void initListeners();
    [[nodiscard]] bool canPlayIsland(IslandType /*island*/) const { return false; }
    /// The game is never played offline, so the saved progress holds nothing to report.
    void syncOfflineDelta() {}

private:
    friend Singleton;
    void onCreated();

    /// Keeps only the jars that the server can still count after the `emptied` that it has.
    void settleJars(int emptied) const;
    /// Keeps only the cleared levels beyond the `level` that the server has.
    void settleLevels(int level) const;
    /// The cleared levels first, then the jars, each in the order played.
    void sendUnansweredReports() const;

    engine::Ref<User> currentUser;
    std::deque<Reward*> pendingHudChanges;
};

} // namespace tavrun
