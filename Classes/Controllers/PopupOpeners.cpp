// Which popup each opener of the controller shows, and how.

#include "Controllers/PopupController.h"
#include "Views/Popups/EditUsernamePopup.h"
#include "Views/Popups/ExtraWordPopup.h"
#include "Views/Popups/FeedbackPopup.h"
#include "Views/Popups/GameEndPopup.h"
#include "Views/Popups/GenericPopup.h"
#include "Views/Popups/GuestConnectPopup.h"
#include "Views/Popups/GuidePopup.h"
#include "Views/Popups/LevelEndPopup.h"
#include "Views/Popups/PaymentDonePopup.h"
#include "Views/Popups/RateUsFilterPopup.h"
#include "Views/Popups/RateUsPopup.h"
#include "Views/Popups/SettingsPopup.h"
#include "Views/Popups/ShopPopup.h"
#include "Views/Popups/WebViewPopup.h"

namespace tavrun {

using namespace PopupPolicy;

template <typename Popup>
bool PopupController::init(Popup* given)
{
    if (cached<Popup>() != nullptr) {
        return true;
    }
    Popup* popup = given;
    if (popup == nullptr) {
        if constexpr (std::derived_from<Popup, NodeCallback>) {
            popup = Popup::createFromCSB();
        } else {
            popup = engine::create<Popup>();
        }
        if (popup == nullptr) {
            return false;
        }
        popup->initChildren();
        popup->setVisible(false);
    }
    cache[typeid(Popup)] = popup;
    return true;
}

template <typename Popup, typename... Arguments>
void PopupController::open(PopupConfig policy, Arguments&&... arguments)
{
    if (!init<Popup>(nullptr)) {
        return;
    }
    Popup* popup = cached<Popup>();
    popup->initialize(std::forward<Arguments>(arguments)...);
    // Asked only now, because some popups decide it anew for each opening.
    policy.closeOnOverlayTap = policy.closeOnOverlayTap && !popup->isStubborn();
    showPopup(popup, policy);
}

void PopupController::openGenericPopup(std::string_view header, std::string_view message, std::string_view leftLabel,
                                       std::string_view rightLabel, Callback left, Callback right, bool stubborn)
{
    open<GenericPopup>(kDefault, header, message, leftLabel, rightLabel, std::move(left), std::move(right), stubborn);
}

void PopupController::openSettingsPopup(bool flag)
{
    open<SettingsPopup>(kDefault, flag);
}

void PopupController::openShopPopup(ShopType type, std::string_view title)
{
    open<ShopPopup>(kDefault, type, title);
}

void PopupController::openPaymentDonePopup(std::string_view header, std::string_view message, const Reward* reward)
{
    open<PaymentDonePopup>(kDark, header, message, reward);
}

void PopupController::openRateUsPopup()
{
    open<RateUsPopup>(kDefault);
}

void PopupController::openRateUsFilterPopup()
{
    open<RateUsFilterPopup>(kDefault);
}

void PopupController::openGuestConnectPopup()
{
    open<GuestConnectPopup>(kDefault);
}

void PopupController::openFeedbackPopup()
{
    open<FeedbackPopup>(kDefault);
}

void PopupController::openEditUsernamePopup()
{
    open<EditUsernamePopup>(kDark);
}

void PopupController::openInWebView(std::string_view url)
{
    open<WebViewPopup>(kExclusive, url);
}

void PopupController::openGuidePopup()
{
    open<GuidePopup>(kDefault);
}

void PopupController::openExtraWordPopup()
{
    open<ExtraWordPopup>(kDefault);
}

void PopupController::openLevelEndPop(int level)
{
    open<LevelEndPopup>(kDefault, level);
}

bool PopupController::isGenericPopupOnTop() const
{
    return isTopPopup(cached<GenericPopup>());
}

void PopupController::openGameEndPopup(std::string_view message, const DynamicValueMap& result, GameEndPopupType type,
                                       bool home)
{
    open<GameEndPopup>(kDefault, message, result, type, home);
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
    initLevelEndPopup(nullptr);
}

void PopupController::onBuyResponsePackageId(std::string_view packageId)
{
    if (auto* shop = cached<ShopPopup>()) {
        shop->activateBuyButtonByPackage(packageId);
    }
}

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
