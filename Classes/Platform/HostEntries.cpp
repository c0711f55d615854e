/*
 * Receives what the host reports and routes it into the game: to a controller, to another platform
 * interface, or out as a published event. Most entries act at once, on the caller's thread.
 * videoWatchResult and gameInvite post a task to the scheduler instead, and that task has to own
 * its data because it runs after the caller has returned. No state is kept here.
 */
#include "Platform/HostEntries.h"

#include "Controllers/AnalyticsController.h"
#include "Controllers/PopupController.h"
#include "Controllers/Social/FriendController.h"
#include "Controllers/Social/NotificationController.h"
#include "Controllers/UserController.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Core/Names/StatCounter.h"
#include "Core/Values/JsonController.h"
#include "Engine/Core/Scheduler.h"
#include "Network/NetworkController.h"
#include "Platform/AlertViewInterface.h"
#include "Platform/PaymentInterface.h"

namespace tavrun::entries {

void verifyPurchase(std::string_view productId, std::string_view transactionId, std::string_view signature,
                    std::string_view purchaseToken, std::string_view purchaseData)
{
    PaymentInterface::getInstance()->completePurchase(productId, transactionId, signature, purchaseToken, purchaseData);
}

void purchaseFailure(std::string_view productId)
{
    PopupController::sharedController()->onBuyResponsePackageId(productId);
}

void dialogAnswered(std::string_view tag, bool positive)
{
    // Answers with another tag are dropped. A yes to this one is counted with "fbalert" and "yes",
    // then published as true.
    if (tag == AlertViewInterface::kFbAlertTag) {
        AnalyticsController::sharedController()->count(StatCounter::Funnel, 1, "fbalert", positive ? "yes" : "no");
        publish(Events::EVENT_FB_ALERT_RESPONSE, positive);
    }
}

void stateReload()
{
    AlertViewInterface::stateReload();
}

void gameRequestSuccess(int recipientKind, int requestKind, std::string_view recipients)
{
    FriendController::sharedController()->onSnResponse(recipientKind, requestKind, recipients);
}

void gameServiceLoginResult(bool signedIn)
{
    publish(Events::EVENT_GAME_SERVICE_LOGIN_RESULT, signedIn);
}

void giftCountChanged(int count)
{
    publish(Events::EVENT_GAME_SERVICE_GIFT_COUNT_UPDATED, count);
}

void redeemGift(std::string_view senderName, std::string_view senderId)
{
    FriendController::sharedController()->redeemGift(senderName, senderId);
}

/// The video service answers on a thread of its own, and what the answer changes belongs to the main thread.
void videoWatchResult(std::string_view outcome)
{
    // The view may point at memory that is gone by the time the task runs, so the task captures a
    // string of its own.
    engine::scheduler().post([outcome = std::string(outcome)] { publish(Events::EVENT_VIDEO_WATCH_RESULT, outcome); });
}

void gameInvite(GameInvite invite)
{
    // Moving the invite into the task keeps its strings alive until then without copying them.
    engine::scheduler().post([invite = std::move(invite)] {
        // The casts check nothing, so the numbers that the host sends have to follow the values of
        // these enums.
        NotificationController::sharedController()->onGameInvite(
            invite.roomId, invite.senderName, invite.senderSocialId, static_cast<RoomType>(invite.roomType),
            static_cast<RoomMode>(invite.roomMode), static_cast<GameMode>(invite.gameMode), invite.stake);
    });
}

void pushTokenRefresh(std::string_view token)
{
    // A token that arrives while there is no current user is dropped, not kept for later.
    if (UserController::sharedController()->getCurrentUser() != nullptr) {
        NetworkController::sharedController()->send(ROUTE_HEADER::USER, USER_URI::PUSH_TOKEN, {{"TK", token}});
    }
}

void publishEvent(std::string_view name, std::string_view json)
{
    // Empty text skips the parser and publishes a null value, while "{}" is parsed like other
    // JSON.
    publish(name, json.empty() ? DynamicValue() : DynamicValue(JsonController::getValueMapFromJson(json)));
}

} // namespace tavrun::entries
