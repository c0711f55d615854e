/*
 * Loads the board's invitation layer from its layout, and subscribes the friend list to status
 * updates as it enters.
 */
#include "Views/Lobby/BoardLayers.h"

#include "Core/Events/ZTEventListener.h"
#include "Core/Names/Events.h"

namespace tavrun {

BoardInviteLayer* BoardInviteLayer::createFromCSB()
{
    return loadView<BoardInviteLayer>();
}

void FriendListLayer::onEnter()
{
    BaseLayer::onEnter();
    subscribe(this, Events::EVENT_FRIEND_STATUS_UPDATE, [this] { onFriendStatusUpdate(); });
}

} // namespace tavrun
