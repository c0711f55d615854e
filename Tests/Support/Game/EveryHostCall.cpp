/*
 * Goes through the platform interfaces one after another with fixed arguments, then asks the
 * questions and writes their answers into one line of text. Calls that only act come first. The
 * pointers fetched for them are used again at the end, where the same interfaces are asked for
 * their state. Nothing is checked here: the caller compares the returned line, and whatever its
 * host has noted.
 */
#include "Tests/Support/Game/EveryHostCall.h"

#include "Engine/Host/HostCall.h"
#include "Platform/AdsInterface.h"
#include "Platform/AlertViewInterface.h"
#include "Platform/DeviceInfoInterface.h"
#include "Platform/FabricAnswersInterface.h"
#include "Platform/FacebookInterface.h"
#include "Platform/GameServiceInterface.h"
#include "Platform/InviteInterface.h"
#include "Platform/NotificationInterface.h"
#include "Platform/PaymentInterface.h"

#include <sstream>

namespace support {

using namespace tavrun;

std::string makeEveryHostCall()
{
    const auto* store = PaymentInterface::getInstance();
    store->purchase("product");
    store->iterateThroughPendingPurchaseQueue();
    store->onPurchaseResult("product");

    auto* alerts = AlertViewInterface::getInstance();
    alerts->dialogAlert("tag", "title", "message", "yes", "no");
    alerts->showNetworkError();
    alerts->hideNetworkError();
    alerts->vibrate(40);

    const auto* social = FacebookInterface::getInstance();
    social->login(true);
    social->logout();
    social->logFBEvent("event", "{}");
    social->postGameRequest("title", "message", "friend", "data", 3, 2);

    const auto* service = GameServiceInterface::getInstance();
    service->login(false);
    service->logout();
    service->unlockAchievement("once");
    service->incrementAchievement("often");
    service->submitLeaderboardScore("board", 26);
    service->showAchievements();
    service->showLeaderboard();
    service->showGiftInbox();
    service->showGiftSender("name", "id");

    const auto* sharing = InviteInterface::getInstance();
    // Text beyond ASCII: Devanagari letters take three bytes each in UTF-8, and the bird takes
    // four, which UTF-16 can only hold as a surrogate pair.
    sharing->initiateEmail("", "शब्द 🦜", "help@example.com");
    sharing->shareScreenshot("shot.png", "message");
    sharing->shareFacebookPost("shot.png", "message", true);
    // Not valid UTF-8: 0xFF occurs nowhere in it, and 0xE2 opens a sequence of three bytes but is
    // followed by a blank. That blank also ends the hexadecimal escape in the literal.
    sharing->shareWhatsApp("broken \xFF\xE2 text", "title");
    sharing->shareViaOthers("message", "title");
    sharing->shareViaBranch("message", "title", "id", "invitation");

    NotificationInterface::getInstance()->queueLocalNotification(7, NotificationType::Lapser, 60, "title", "message",
                                                                 "a", "b");
    // Takes back the 7 queued just before, so it has to come second.
    NotificationInterface::getInstance()->removeLocalNotification(7);
    AdsInterface::getInstance()->playAd("coin");
    FabricAnswersInterface::getInstance()->logEvent("event", "key", -5);
    engine::vibrate(0.25f);

    auto* device = DeviceInfoInterface::getInstance();
    std::ostringstream answers;
    // The operands of `<<` are evaluated from left to right, so the questions are asked in the
    // order in which their answers stand. The quotes keep an empty currency code visible, as ''.
    answers << std::boolalpha << device->getUniqueDeviceId() << ' ' << device->isConnected() << ' '
            << device->getChargingStatus() << " '" << device->getCurrencyCode() << "' " << device->getBuildVersion()
            << ' ' << social->hasGivenFriendsPermission() << ' ' << service->isLoggedIn() << ' '
            << service->getGiftInboxCount() << ' ' << AdsInterface::getInstance()->isAdAvailable() << ' '
            << engine::openAddress("https://example.com/") << ' ' << engine::deviceLanguageCode();
    return answers.str();
}

} // namespace support
