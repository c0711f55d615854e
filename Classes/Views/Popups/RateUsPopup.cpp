/*
 * Counts every press on the rating popup for analytics, then acts on the two buttons it knows by
 * name.
 */
#include "Views/Popups/RateUsPopup.h"

#include "Controllers/AnalyticsController.h"
#include "Core/Config/GameConstant.h"
#include "Core/Names/StatCounter.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Host/HostCall.h"

namespace tavrun {

void RateUsPopup::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    AnalyticsController::sharedController()->count(StatCounter::Activity, 1, "rate_us", button->name());
    if (button->name() == "rate5starBtn") {
        close();
        // Records the press, not a rating actually given, and is stored before the store page
        // opens.
        UserLocalStorage::getInstance()->setRated(true);
        engine::openAddress(GameConstant::getStorePageLink());
    } else if (button->name() == "laterBtn") {
        close();
    }
}

} // namespace tavrun
