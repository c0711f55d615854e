#pragma once

#include "Core/Singleton.h"
#include "Core/Values/DynamicValue.h"
#include "Models/Social/DynamicScrollData.h"

#include <set>
#include <string>
#include <string_view>

namespace tavrun {

/// The player's friends who do not play the game yet. They are read from the host's file on first use, and again
/// whenever the host says that it has changed. A full reload keeps the collector.
class InvitableFriendCollector final : public Singleton<InvitableFriendCollector> {
public:
    InvitableFriendCollector();
    ~InvitableFriendCollector();

    void loadFriendsFromFile();
    void writeToFile() const;
    void cleanFriendList() { invitable.clear(); }

    /// Never null. Every item is a `FriendScrollData`.
    [[nodiscard]] const DynamicScrollList* getInvitableFriendList() const { return &invitable; }
    /// True also for a friend who has since left the file.
    [[nodiscard]] bool hasFriend(std::string_view id) const { return loadedIds.contains(id); }
    /// Does nothing for a known id, and does not write the file.
    void addFriend(std::string_view id, std::string_view firstName, std::string_view lastName,
                   std::string_view fullName);

private:
    void append(std::string_view id, const DynamicValueMap& record);

    std::set<std::string, std::less<>> loadedIds;
    DynamicValueMap records;
    DynamicScrollList invitable;
};

} // namespace tavrun
