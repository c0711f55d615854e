// Which popup each opener of the controller shows, and how.

#include "Controllers/PopupController.h"
#include "Views/MatchPopups/GameEndPopup.h"
#include "Views/Popups/EditUsernamePopup.h"
#include "Views/Popups/FeedbackPopup.h"
#include "Views/Popups/GenericPopup.h"
#include "Views/Popups/GuestConnectPopup.h"
#include "Views/Popups/PaymentDonePopup.h"
#include "Views/Popups/RateUsFilterPopup.h"
#include "Views/Popups/RateUsPopup.h"
#include "Views/Popups/SettingsPopup.h"
#include "Views/Popups/ShopPopup.h"
#include "Views/Popups/WebViewPopup.h"
#include "Views/Social/MysteryBoxPopup.h"
#include "Views/Word/ExtraWordPopup.h"
#include "Views/Word/GuidePopup.h"
#include "Views/Word/LevelEndPopup.h"

namespace tavrun {

// A question meets one of three fates here. It is dropped when another question is being insisted
// on, put in the queue when the box is still visible but already off the stack, and otherwise
// opened at once. Queued questions come back through askNextQuestion.
void PopupController::openGenericPopup(std::string_view header, std::string_view message, std::string_view leftLabel,
                                       std::string_view rightLabel, Callback left, Callback right, bool stubborn)
{
    // An empty insistedHeader lets every question pass. Once insistOnGenericPopup has set it to
    // "A", a question headed "B" ends here and neither of its callbacks is kept, while another one
    // headed "A" goes on.
    if (!insistedHeader.empty() && header != insistedHeader) {
        return;
    }
    // Given to the box as it leaves, the question would go with it.
    if (const GenericPopup* box = cached<GenericPopup>(); box != nullptr && box->isVisible() && !isOnStack(box)) {
        // The views may point at text that is gone after this call, so the waiting question takes
        // strings of its own. The callbacks are moved, which is fine only because this branch
        // returns before the open below would use them.
        questions.push_back({std::string(header), std::string(message), std::string(leftLabel), std::string(rightLabel),
                             std::move(left), std::move(right), stubborn});
        return;
    }
    // Reached with no box yet, with a hidden one, or with one that is still on the stack. In the
    // last case the new question does not wait behind the one being shown.
    open<GenericPopup>(header, message, leftLabel, rightLabel, std::move(left), std::move(right), stubborn);
}

// Makes one question win over all others: it drops those that wait and has openGenericPopup turn
// away later ones with a different header.
void PopupController::insistOnGenericPopup(std::string_view header, std::string_view message,
                                           std::string_view leftLabel, std::string_view rightLabel, Callback left,
                                           Callback right, bool stubborn)
{
    // Must come before the call below, whose first check compares against this member. With "A"
    // still stored from an earlier insistence, a new question "B" would be dropped by its own
    // opener.
    insistedHeader = header;
    // The check on the header is made only when a question comes in, not when it leaves the queue,
    // so one that was already waiting would still be asked after this.
    questions.clear();
    openGenericPopup(header, message, leftLabel, rightLabel, std::move(left), std::move(right), stubborn);
}

// Asks the oldest waiting question, one for each call, and does nothing when none waits. It goes
// straight to open, without the checks of openGenericPopup, so call it only when the box is free
// to take a question.
void PopupController::askNextQuestion()
{
    if (questions.empty()) {
        return;
    }
    // Taken out of the queue before opening: pop_front destroys the front element, so its text and
    // callbacks have to be moved out first, and whatever the opening sets off finds the queue
    // already without this question.
    Question next = std::move(questions.front());
    questions.pop_front();
    open<GenericPopup>(next.header, next.message, next.leftLabel, next.rightLabel, std::move(next.left),
                       std::move(next.right), next.stubborn);
}

void PopupController::openSettingsPopup(bool flag)
{
    open<SettingsPopup>(flag);
}

void PopupController::openShopPopup(ShopType type, std::string_view title)
{
    open<ShopPopup>(type, title);
}

void PopupController::openPaymentDonePopup(std::string_view header, std::string_view message, const Reward* reward)
{
    open<PaymentDonePopup>(header, message, reward);
}

void PopupController::openRateUsPopup()
{
    open<RateUsPopup>();
}

void PopupController::openRateUsFilterPopup()
{
    open<RateUsFilterPopup>();
}

void PopupController::openGuestConnectPopup()
{
    open<GuestConnectPopup>();
}

void PopupController::openFeedbackPopup()
{
    open<FeedbackPopup>();
}

void PopupController::openEditUsernamePopup()
{
    open<EditUsernamePopup>();
}

void PopupController::openInWebView(std::string_view url)
{
    open<WebViewPopup>(url);
}

void PopupController::openGuidePopup()
{
    open<GuidePopup>();
}

void PopupController::openExtraWordPopup()
{
    open<ExtraWordPopup>();
}

void PopupController::openLevelEndPop(int level)
{
    open<LevelEndPopup>(level);
}

bool PopupController::isGenericPopupOnTop() const
{
    return isTopPopup(cached<GenericPopup>());
}

bool PopupController::isGenericPopupAsking(std::string_view header) const
{
    // The box is used without a null check of its own, so the test for being on top has to stay
    // first and has to fail when there is no box.
    return isGenericPopupOnTop() && cached<GenericPopup>()->asks(header);
}

void PopupController::openGameEndPopup(std::string_view message, const MatchStandings& result, GameEndPopupType type,
                                       bool home)
{
    open<GameEndPopup>(message, result, type, home);
}

void PopupController::closeGenericPopup()
{
    closePopup(cached<GenericPopup>());
}

void PopupController::closeShopPopup()
{
    closePopup(cached<ShopPopup>());
}

void PopupController::preloadPopup()
{
    // The null goes through a parameter of type LevelEndPopup*, and that type is what tells init
    // which popup is meant.
    initLevelEndPopup(nullptr);
}

// The answer names a package but not the popup it was bought from, so both popups that sell
// packages are told. One that is not in the cache is skipped, not created.
void PopupController::onBuyResponsePackageId(std::string_view packageId)
{
    if (auto* shop = cached<ShopPopup>()) {
        shop->activateBuyButtonByPackage(packageId);
    }
    // Not an else branch, as the shop and the mystery box can be cached at the same time.
    if (auto* box = cached<MysteryBoxPopup>()) {
        box->activateBuyButton(packageId);
    }
}

// This and the init methods below differ only in their pointer type, from which init learns the
// popup to work on.
bool PopupController::initGenericPopup(GenericPopup* popup)
{
    return init(popup);
}

bool PopupController::initSettingsPopup(SettingsPopup* popup)
{
    return init(popup);
}

bool PopupController::initShopPopup(ShopPopup* popup)
{
    return init(popup);
}

bool PopupController::initPaymentDonePopup(PaymentDonePopup* popup)
{
    return init(popup);
}

bool PopupController::initRateUsPopup(RateUsPopup* popup)
{
    return init(popup);
}

bool PopupController::initRateUsFilterPopup(RateUsFilterPopup* popup)
{
    return init(popup);
}

bool PopupController::initGuestConnnectPopup(GuestConnectPopup* popup)
{
    return init(popup);
}

bool PopupController::initFeedbackPopup(FeedbackPopup* popup)
{
    return init(popup);
}

bool PopupController::initEditUsernamePopup(EditUsernamePopup* popup)
{
    return init(popup);
}

bool PopupController::initGuidePopup(GuidePopup* popup)
{
    return init(popup);
}

bool PopupController::intExtraWordPopup(ExtraWordPopup* popup)
{
    return init(popup);
}

bool PopupController::initLevelEndPopup(LevelEndPopup* popup)
{
    return init(popup);
}

bool PopupController::initGameEndPopup(GameEndPopup* popup)
{
    return init(popup);
}

} // namespace tavrun
