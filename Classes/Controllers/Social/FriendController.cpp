/*
 * Holds the friends in a list for display and in a map for lookup by id, both over the same items,
 * with a count of those online beside them. A change of the friends file rebuilds all three.
 * Presence texts then update single friends, and a friend who comes online may be queued as a
 * challenger. A full list of who is online starts with resetAllStatus and is settled by
 * resetStatusOthers or setEveryoneOffline. Gifts go out in redeemGift and are finished in
 * onGiftServerResponse.
 */
#include "Controllers/Social/FriendController.h"

#include "Controllers/Match/GameController.h"
#include "Controllers/PopupController.h"
#include "Controllers/UserController.h"
#include "Core/Events/PendingEventManager.h"
#include "Core/Events/ZTEventListener.h"
#include "Core/Globals.h"
#include "Core/UserLocalStorage.h"
#include "Core/Values/JsonController.h"
#include "Models/Match/Game.h"
#include "Models/Player/User.h"
#include "Models/Social/FriendsFile.h"
#include "Models/Social/GameInvitation.h"
#include "Network/NetworkController.h"
#include "Views/Kit/ViewUtils.h"

#include <algorithm>

namespace tavrun {
namespace {

constexpr int kMostWaitingChallenges = 3;
constexpr int kSecondsBetweenChallenges = 5;

/// A game request of these two kinds is a lucky die for a friend who plays already.
constexpr int kPlayingRecipients = 1;
constexpr int kLuckyDieRequest = 1;
constexpr int kSocialNetworkId = 3;

// The values are the server's error numbers, which onGiftServerResponse casts to this type, so
// they must not be renumbered.
enum class GiftRefusal { Failed = 1, LimitReached = 2 };

/// Takes a number and its separator off the front of the text; without a separator there is none.
std::optional<int> takeField(std::string_view& text)
{
    // Given "2|15|", the first call returns 2 and leaves "15|", the second returns 15 and leaves
    // nothing, and a third finds no separator. Text without a separator is left as it was.
    const std::size_t end = text.find('|');
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    const int number = DynamicValue(text.substr(0, end)).asInt();
    text.remove_prefix(end + 1);
    return number;
}

bool sitsInCurrentMatch(const std::string& id)
{
    const GameController* matches = GameController::sharedController();
    return matches->isPlaying() && matches->getCurrentGame() != nullptr && matches->getCurrentGame()->isPlaying(id);
}

void offerChallenge(const FriendScrollData& rival)
{
    // With three invitations in the queue, 3 >= 3 holds and the challenge is dropped, not delayed.
    // The same goes for a rival who sits in the running match, or while a stubborn popup is on
    // top.
    if (PopupController::sharedController()->isTopPopupStubborn() || sitsInCurrentMatch(rival.getSnuid())
        || PendingEventManager::getInstance()->countGameInviteInQueue() >= kMostWaitingChallenges) {
        return;
    }
    const GameInvitation challenge{.roomCode = "", .senderName = rival.getFullName(), .senderId = rival.getSnuid()};
    challenge.queue(kSecondsBetweenChallenges);
}

std::string explain(GiftRefusal refusal)
{
    switch (refusal) {
    case GiftRefusal::Failed:
        return ViewUtils::getLocalizedString("SOMETHING_WENT_WRONG");
    case GiftRefusal::LimitReached:
        return ViewUtils::getLocalizedString("GIFT_LIMIT_REACHED");
    }
    // Reached when the cast number is neither 1 nor 2; an error 7, for example, gives an empty
    // message.
    return "";
}

void showGiftRefusal(GiftRefusal refusal)
{
    // The spinner that redeemGift put up stays behind the refusal and goes only when the player
    // presses OK, which is the right button and so takes the last callback.
    const auto dismiss = [] {
        PopupController* popups = PopupController::sharedController();
        popups->hideSpinnerLayer();
        popups->closePopup(false);
    };
    PopupController::sharedController()->openGenericPopup("Uh oh!", explain(refusal), "", "OK", nullptr, dismiss, true);
}

} // namespace

FriendController::FriendController()
{
    subscribe(this, kPlayingFriendsFile.updatedEvent, [this] { initFriendList(); });
}

FriendController::~FriendController()
{
    // The subscription captures `this`, so it must not outlive the controller.
    ZTEventListener::removeAllListenerForTarget(this);
}

bool FriendController::initFriendList()
{
    cleanFriendList();
    // Made before the file is looked for, so that getFriendList returns an empty list and not null
    // when there is no file.
    friends.emplace();
    onlineCount = 0;
    if (const std::string path = kPlayingFriendsFile.path(); engine::files().fileExists(path)) {
        for (const auto& [id, record] : JsonController::getValueMapFromJsonFile(path)) {
            const auto item = engine::makeRef<FriendScrollData>();
            item->initialize(id, record.asValueMap());
            // The map holds a plain pointer. The item lives on through its place in the list, so
            // an item must never be taken from the list alone.
            friendsById[id] = item;
            friends->emplace_back(item);
        }
    }
    initialized = true;
    return true;
}

// The map goes first, as its pointers lead to items the list keeps alive. isInitialized stays true
// after this, although getFriendList returns null.
void FriendController::cleanFriendList()
{
    friendsById.clear();
    friends.reset();
}

void FriendController::removeAppFriendFile()
{
    engine::files().removeFile(kPlayingFriendsFile.path());
    engine::files().removeFile(kInvitableFriendsFile.path());
}

std::string FriendController::getFriendName(std::string_view id) const
{
    const auto found = friendsById.find(id);
    return found != friendsById.end() ? found->second->getFirstName() : "Friend";
}

void FriendController::updateFriendStatus(const std::string& id, std::string_view presence)
{
    const auto found = friendsById.find(id);
    const std::optional<int> state = takeField(presence);
    if (found == friendsById.end() || !state) {
        return;
    }
    FriendScrollData& item = *found->second;
    // Read before the status is changed below, since getOnlineStatus gives access to the item's
    // own status and not to a copy.
    const bool wasOnline = item.isOnline();
    OnlineStatus& status = *item.getOnlineStatus();
    status.state = static_cast<OnlineStatus::State>(*state);
    // The first takeField has already cut off the state. A text such as "2|" has no detail left,
    // and the old one is kept.
    status.detail = takeField(presence).value_or(status.detail);

    // Only a crossing between offline and online moves the count. A friend who goes from one
    // online state to another changes nothing here and is not offered as a challenger again.
    if (wasOnline && !item.isOnline()) {
        --onlineCount;
    } else if (!wasOnline && item.isOnline()) {
        ++onlineCount;
        offerChallenge(item);
    }
}

void FriendController::resetAllStatus()
{
    // The items keep their status, so friends who were online before the full list are not taken
    // for newcomers and offered again. The count is made anew in keepOnlineOnly.
    onlineCount = 0;
}

void FriendController::resetStatusOthers(const std::set<std::string>& named)
{
    // An empty set changes no status here; setEveryoneOffline is the call for that case. The
    // sorting below is done either way.
    if (friends && !named.empty()) {
        keepOnlineOnly(named);
    }
    sortFriendListByOnline();
}

void FriendController::setEveryoneOffline()
{
    keepOnlineOnly({});
}

/// A server may name players who are no friends of this one. They do not count.
void FriendController::keepOnlineOnly(const std::set<std::string>& named)
{
    // Counted from nothing, whatever single updates have added. With friends A, B and C and the
    // names A, B and X, the count ends at 2, C gets a blank status and X is passed over. A named
    // friend counts without a look at its status.
    onlineCount = 0;
    for (const auto& [id, item] : friendsById) {
        if (named.contains(id)) {
            ++onlineCount;
        } else {
            item->setOnlineStatus({});
        }
    }
}

void FriendController::sortFriendListByOnline()
{
    if (friends) {
        // Stable, so friends keep their earlier order within the online group and within the
        // offline one.
        std::ranges::stable_sort(*friends, comparator);
    }
}

// Has to be a strict order for the sort. Null entries go last, then come before them items of
// another type, and friends stand in front, online ones first. Two equals give false both ways.
bool FriendController::comparator(const DynamicScrollData* a, const DynamicScrollData* b)
{
    if (a == nullptr || b == nullptr) {
        return a != nullptr;
    }
    const auto* first = dynamic_cast<const FriendScrollData*>(a);
    const auto* second = dynamic_cast<const FriendScrollData*>(b);
    if (first == nullptr || second == nullptr) {
        return first != nullptr;
    }
    return first->isOnline() && !second->isOnline();
}

void FriendController::redeemGift(std::string_view senderName, std::string_view senderId)
{
    PopupController::sharedController()->showSpinnerLayer(ViewUtils::getLocalizedString("PROCESSING_GIFT_ACCEPT"));
    NetworkController::sharedController()->send(ROUTE_HEADER::USER, USER_URI::GIFT_REDEEMED,
                                                {{"NM", senderName}, {"UI", senderId}});
}

void FriendController::onGiftServerResponse(const DynamicValueMap& answer)
{
    const User* user = UserController::sharedController()->getCurrentUser();
    if (user == nullptr) {
        return;
    }
    // A number above zero is a refusal. It leaves early, so neither the reward popup nor the gift
    // time below is reached.
    if (const int error = answer[FID::ERROR].asInt(); error > 0) {
        showGiftRefusal(static_cast<GiftRefusal>(error));
        return;
    }
    PopupController* popups = PopupController::sharedController();
    popups->hideSpinnerLayer();
    const auto reward = engine::makeRef<Reward>(user->getGplayRewardValue());
    const std::string message = ViewUtils::setLocalizedString(
        "GIFT_RECEIVED_MSG", {{"%SENDER%", answer["NM"].asString()}, {"%AMOUNT%", reward->asPhrase()}});
    popups->openPaymentDonePopup(ViewUtils::getLocalizedString("GIFT_RECEIVED"), message, reward);
    // Kept under the sender's id, which redeemGift sent as "UI" and the answer has to carry back.
    UserLocalStorage::getInstance()->setPidLastGiftTime(answer["UI"].asString(), Globals::secondNow());
}

void FriendController::onSnResponse(int recipientKind, int requestKind, std::string_view recipients)
{
    if (recipientKind != kPlayingRecipients || requestKind != kLuckyDieRequest) {
        return;
    }
    UserLocalStorage* storage = UserLocalStorage::getInstance();
    // A debug build does not note the time of sending, but the server is told in both cases.
    if (!Globals::isDebug()) {
        storage->updateLuckyDiceSentTime(recipients);
    }
    NetworkController::sharedController()->send(
        ROUTE_HEADER::USER, USER_URI::LUCKY_DICE,
        {{FID::SNID, kSocialNetworkId}, {FID::SNUID, storage->getSnuid()}, {"TL", recipients}});
}

} // namespace tavrun
