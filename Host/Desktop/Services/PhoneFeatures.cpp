/*
 * Gives the game a desktop answer for services that belong to a phone. Game services are declined
 * with a notice, a rewarded video becomes a dialog, and reminders, analytics, achievements and
 * vibrations only leave a line in the log. Methods that return a value answer at once, while the
 * others run on the next frame, which lets them report results straight back to the game.
 */
#include "Core/Language/LocalizedString.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Core/Log.h"
#include "Host/Desktop/Services/Services.h"
#include "Platform/HostEntries.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tavrun::desktop {
namespace {

namespace log = engine::log;
using namespace HostClasses;
using Text = Services::Text;

void declineGameServices(Services& host)
{
    MethodTable& methods = host.methods;
    // Shared by every refusal below. It is copied into each handler but refers to the host, which
    // owns the method table.
    const auto decline = [&host] { host.notices.show("HOST_NO_GAME_SERVICES"); };

    methods.add(kGameService, "isLoggedIn", [] { return false; });
    methods.add(kGameService, "getGiftInboxCount", [] { return 0; });
    // Besides the notice, the game is told that the login failed, so that it gets a result for its
    // request.
    methods.add(kGameService, "login", [decline](bool) {
        decline();
        entries::gameServiceLoginResult(false);
    });
    for (const auto method : {"logout", "showGPlayAchievements", "showLeaderboard", "showGiftInbox"}) {
        methods.add(kGameService, method, decline);
    }
    // Registered apart from the loop above because its two texts are part of the signature, and
    // the table finds a method only when the signature matches too.
    methods.add(kGameService, "showGiftSender", [decline](Text, Text) { decline(); });
}

/// What a video of each placement pays, in the game's words.
constexpr std::pair<std::string_view, std::string_view> kVideoRewards[] = {
    {"coin", "HOST_VIDEO_PAYS_GOLD"},
    {"gem", "HOST_VIDEO_PAYS_GEMS"},
};

std::string videoReward(std::string_view placement)
{
    // A placement that is not in the table gives an empty string, so the dialog then names no
    // reward.
    const auto* const reward =
        std::ranges::find(kVideoRewards, placement, &std::pair<std::string_view, std::string_view>::first);
    return reward != std::end(kVideoRewards) ? LocalizedString::create(reward->second) : "";
}

/// A stand-in for rewarded videos, as the store is one for purchases: the "video" is a dialog that the player watches
/// to the end or skips. Like the phone's video service, it also records a completed watch where the game looks for one
/// whose answer went astray.
void serveVideos(Services& host)
{
    // There is always a "video" to offer, since it is only a dialog.
    host.methods.add(kAds, "isAdAvailable", [] { return true; });
    host.methods.add(kAds, "playAd", [&host](Text placement) {
        host.dialogs.show({.name = "videoDialog",
                           .title = "HOST_VIDEO",
                           .message = "HOST_VIDEO_MSG",
                           .detail = videoReward(placement),
                           .confirm = {"HOST_VIDEO_WATCHED",
                                       [placement] {
                                           // The count is raised before the result is reported, so
                                           // whatever the game does on success already sees it.
                                           // For the placement "coin", a count of 2 under
                                           // "vq::adwatch::coin" becomes 3. Skipping leaves the
                                           // count as it was.
                                           UserLocalStorage& storage = *UserLocalStorage::getInstance();
                                           const std::string key = "vq::adwatch::" + placement;
                                           storage.setCountForKey(key, storage.getCountForKey(key) + 1);
                                           entries::videoWatchResult("success");
                                       }},
                           .cancel = {"HOST_VIDEO_SKIP", [] { entries::videoWatchResult("skipped"); }}});
    });
}

/// What the player would not see happen on a phone either.
void logTheRest(MethodTable& methods)
{
    // The unnamed parameters are not logged but must stay: they are part of the signature, and
    // without them the game's call would find no method.
    methods.add(kNotification, "queueLocalNotif", [](int id, int, int delay, Text, Text message, Text, Text) {
        log::info("reminder {}, due in {} s: {}", id, delay, message);
    });
    methods.add(kNotification, "removeLocalNotif", [](int id) { log::info("reminder {} is withdrawn", id); });

    methods.add(kFacebook, "logFbEvent", [](Text name, Text values) { log::info("analytics: {} {}", name, values); });
    methods.add(kFabricAnswers, "logEvent",
                [](Text name, Text key, int value) { log::info("analytics: {} {}={}", name, key, value); });

    methods.add(kGameService, "unlockAchievement", [](Text id) { log::info("achievement {} is unlocked", id); });
    methods.add(kGameService, "incrementAchievement", [](Text id) { log::info("achievement {} advances", id); });
    methods.add(kGameService, "submitLeaderboardScore",
                [](Text id, int score) { log::info("leaderboard {} gets the score {}", id, score); });

    methods.add(kFirebaseService, "logOut", [] { log::debug("push messages are logged out"); });
    // The class name is part of the key, so each of the two classes needs an entry of its own.
    for (const std::string_view owner : {kAlertView, engine::kEngineSupportClass}) {
        methods.add(owner, "vibrate", [](int milliseconds) { log::debug("a vibration of {} ms", milliseconds); });
    }
}

} // namespace

void servePhoneFeatures(Services& host)
{
    // The order of these three does not matter, as no method name is registered by more than one
    // of them. If one were, with the same class and signature, the later entry would replace the
    // earlier.
    declineGameServices(host);
    serveVideos(host);
    logTheRest(host.methods);
}

} // namespace tavrun::desktop
