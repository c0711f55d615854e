/*
 * Mirrors the host's file of invitable friends in memory. `records` holds the file's content and
 * is what gets written back, `invitable` is the list for display, and `loadedIds` remembers each
 * id ever appended. Each reload replaces the records, so an added friend lasts only if
 * `writeToFile` runs before the next one.
 */
#include "Models/Social/InvitableFriendCollector.h"

#include "Core/Events/ZTEventListener.h"
#include "Core/Values/JsonController.h"
#include "Models/Social/FriendScrollData.h"
#include "Models/Social/FriendsFile.h"

#include <utility>

namespace tavrun {

InvitableFriendCollector::InvitableFriendCollector()
{
    subscribe(this, kInvitableFriendsFile.updatedEvent, &InvitableFriendCollector::loadFriendsFromFile);
    loadFriendsFromFile();
}

InvitableFriendCollector::~InvitableFriendCollector()
{
    // The subscription holds this object's address, so it must end with the object.
    ZTEventListener::removeAllListenerForTarget(this);
}

void InvitableFriendCollector::loadFriendsFromFile()
{
    // Clearing comes before the file check, so a missing file leaves an empty list rather than a
    // stale one.
    cleanFriendList();
    const std::string path = kInvitableFriendsFile.path();
    if (!engine::files().fileExists(path)) {
        return;
    }
    records = JsonController::getValueMapFromJson(engine::files().read(path));
    for (const auto& [id, record] : std::as_const(records)) {
        append(id, record.asValueMap());
    }
}

void InvitableFriendCollector::writeToFile() const
{
    engine::files().write(kInvitableFriendsFile.path(), JsonController::getJsonStringFromValueMap(records));
}

void InvitableFriendCollector::addFriend(std::string_view id, std::string_view firstName, std::string_view lastName,
                                         std::string_view fullName)
{
    if (hasFriend(id)) {
        return;
    }
    const DynamicValueMap record{{"firstname", firstName}, {"lastname", lastName}, {"name", fullName}};
    records[id] = record;
    append(id, record);
}

// Leaves `records` alone, because the loading loop is walking through it; `addFriend` therefore
// stores the record itself.
void InvitableFriendCollector::append(std::string_view id, const DynamicValueMap& record)
{
    const auto item = engine::makeRef<FriendScrollData>();
    item->initialize(id, record);
    loadedIds.emplace(id);
    invitable.emplace_back(item);
}

} // namespace tavrun
