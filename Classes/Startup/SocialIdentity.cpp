/*
 * Turns a social login's answer into the player's identity in UserLocalStorage, and keeps no state
 * of its own. store runs isProfile first, so an unusable answer leaves the stored identity
 * untouched. The network check and the logout work through the platform interfaces.
 */
#include "Startup/SocialIdentity.h"

#include "Core/UserLocalStorage.h"
#include "Platform/AlertViewInterface.h"
#include "Platform/DeviceInfoInterface.h"
#include "Platform/FacebookInterface.h"

namespace tavrun::SocialIdentity {

bool isProfile(const DynamicValue& profile)
{
    return profile.isMap() && profile.asValueMap().contains("id");
}

void store(const DynamicValue& profile)
{
    if (!isProfile(profile)) {
        return;
    }
    const DynamicValueMap& identity = profile.asValueMap();
    UserLocalStorage* storage = UserLocalStorage::getInstance();
    storage->setSnid(kSocialNetworkId);
    storage->setSnuid(identity["id"].asString());
    storage->setName(identity["first_name"].asString() + " " + identity["last_name"].asString());
    // Without the key the setter is not called, so an email stored earlier stays as it was.
    if (identity.contains("email")) {
        storage->setEmail(identity["email"].asString());
    }
    storage->setAccessToken(identity["access_token"].asString());
    storage->markConnected(true);
}

bool requireNetwork()
{
    const bool connected = DeviceInfoInterface::getInstance()->isConnected();
    if (!connected) {
        AlertViewInterface::getInstance()->showNetworkError();
    }
    return connected;
}

void forget()
{
    if (UserLocalStorage::getInstance()->isGameCentreEnabled()) {
        FacebookInterface::getInstance()->logout();
    }
}

} // namespace tavrun::SocialIdentity
