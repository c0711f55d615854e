#pragma once

#include "Controllers/PopupController.h"
#include "Controllers/Social/FriendController.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/UserLocalStorage.h"
#include "Core/Values/JsonController.h"
#include "Models/Social/FriendsFile.h"
#include "Startup/PreLoader.h"
#include "Tests/Support/Game/ServedGameTest.h"

#include <gmock/gmock.h>

namespace tavrun {

/// The social player "me", logged in through the social network but not connected yet, with the real server and the
/// popup layer. Until a test announces them, the player has no friends.
class SocialTest : public support::ServedGameTest {
protected:
    SocialTest()
    {
        PreLoader::getInstance()->init();
        scene().addChild(popups().getBaseLayer());
        storage().setSnid(3);
        storage().setSnuid("me");
        storage().setAccessToken("my token");
        storage().markConnected(true);
    }

    [[nodiscard]] static FriendController& friends() { return *FriendController::sharedController(); }
    [[nodiscard]] static PopupController& popups() { return *PopupController::sharedController(); }
    [[nodiscard]] static UserLocalStorage& storage() { return *UserLocalStorage::getInstance(); }

    /// Does what the host does. Each letter is a friend's id.
    static void announceFriends(std::string_view letters, const FriendsFile& file = kPlayingFriendsFile)
    {
        DynamicValueMap byId;
        for (const char letter : letters) {
            const std::string id(1, letter);
            byId[id] = DynamicValueMap{{"firstname", "First " + id}, {"name", "Full " + id}};
        }
        engine::files().write(file.path(), JsonController::getJsonStringFromValueMap(byId));
        (void)friends();
        publish(file.updatedEvent);
    }

    /// The ids in the order of the list, each with its state unless that is offline: "b2 a c".
    [[nodiscard]] static std::string roster(const DynamicScrollList* list = friends().getFriendList())
    {
        std::string text;
        for (const engine::Ref<DynamicScrollData>& item : *list) {
            auto& person = dynamic_cast<FriendScrollData&>(*item);
            text += (text.empty() ? "" : " ") + person.getSnuid();
            if (person.isOnline()) {
                text += std::to_string(static_cast<int>(person.getOnlineStatus()->state));
            }
        }
        return text;
    }
};

} // namespace tavrun
