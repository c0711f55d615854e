#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// What a host may tell the game. The JNI entries convert their arguments and call these; the desktop calls them
/// directly. Unless it says otherwise, each must be called on the main thread, and never from inside a call to the
/// host.
namespace tavrun::entries {

void verifyPurchase(std::string_view productId, std::string_view transactionId, std::string_view signature,
                    std::string_view purchaseToken, std::string_view purchaseData);
void purchaseFailure(std::string_view productId);

/// The player has pressed a button of the dialog with that tag.
void dialogAnswered(std::string_view tag, bool positive);
void stateReload();

void gameRequestSuccess(int recipientKind, int requestKind, std::string_view recipients);

void gameServiceLoginResult(bool signedIn);
void giftCountChanged(int count);
void redeemGift(std::string_view senderName, std::string_view senderId);

void videoWatchResult(std::string_view outcome);

struct GameInvite {
    std::string roomId;
    std::string senderName;
    std::string senderSocialId;
    int roomType = 0;
    int roomMode = 0;
    int gameMode = 0;
    std::int64_t stake = 0;
};

/// May be called on any thread; the game hears of it on a later frame.
void gameInvite(GameInvite invite);
void pushTokenRefresh(std::string_view token);

/// Publishes the event with the map that `json` spells, or with null when that is empty.
void publishEvent(std::string_view name, std::string_view json = {});

} // namespace tavrun::entries
