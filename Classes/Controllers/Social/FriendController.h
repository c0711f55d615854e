#pragma once

#include "Core/Singleton.h"
#include "Models/Social/FriendScrollData.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tavrun {

/// The player's friends who also play the game, and which of them are online. The host writes them to a file, which is
/// read whenever the host says that it has changed. Their gifts, and the lucky dice sent to them, pass through here
/// too.
class FriendController final : public engine::Node, public Singleton<FriendController> {
public:
    FriendController();
    ~FriendController() override;

    /// Reads the friends file; a missing one makes an empty list. Everyone starts offline.
    bool initFriendList();
    void cleanFriendList();
    /// Deletes both friends files.
    void removeAppFriendFile();
    [[nodiscard]] bool isInitialized() const { return initialized; }

    /// Null before the first read. Every item is a `FriendScrollData`.
    [[nodiscard]] const DynamicScrollList* getFriendList() const { return friends ? &*friends : nullptr; }
    [[nodiscard]] int getCountOnlineFriends() const { return onlineCount; }
    /// The first name, or "Friend" for a stranger.
    [[nodiscard]] std::string getFriendName(std::string_view id) const;

    /// A presence text is "STATE|DETAIL|". A friend who comes online is offered a match.
    void updateFriendStatus(const std::string& id, std::string_view presence);
    /// A full list of who is online begins with the first, and ends with the second, which is given everyone it named.
    void resetAllStatus();
    void resetStatusOthers(const std::set<std::string>& named);
    /// For a full list that names nobody.
    void setEveryoneOffline();
    void sortFriendListByOnline();
    /// Whether `a` stands before `b`.
    [[nodiscard]] static bool comparator(const DynamicScrollData* a, const DynamicScrollData* b);

    /// The busy layer stays until the server has answered.
    void redeemGift(std::string_view senderName, std::string_view senderId);
    /// Dropped while there is no player.
    void onGiftServerResponse(const DynamicValueMap& answer);
    /// The host has sent a game request to the recipients, whose ids are separated by commas.
    void onSnResponse(int recipientKind, int requestKind, std::string_view recipients);

private:
    void keepOnlineOnly(const std::set<std::string>& named);

    std::optional<DynamicScrollList> friends;
    std::map<std::string, FriendScrollData*, std::less<>> friendsById;
    int onlineCount = 0;
    bool initialized = false;
};

} // namespace tavrun
