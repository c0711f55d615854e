/*
 * A trigger count that lasts for this run and a timestamp in local storage together hold the
 * question back; `checkRateUsDialog` moves the timestamp when it opens the dialog, and a yes moves
 * it further.
 */
#include "Controllers/ViralController.h"

#include "Core/Globals.h"
#include "Core/TimeUnits.h"
#include "Core/UserLocalStorage.h"
#include "Platform/AlertViewInterface.h"

namespace tavrun {
namespace {

constexpr int kTriggersNeeded = 2;
constexpr int kPauseBetweenQuestions = 2 * TimeUnits::ONE_DAY;
constexpr int kRestAfterRating = 30 * TimeUnits::ONE_DAY;

} // namespace

void ViralController::checkRateUsDialog()
{
    UserLocalStorage* storage = UserLocalStorage::getInstance();
    const std::int64_t now = Globals::secondNow();
    if (triggerCount >= kTriggersNeeded && now - storage->getLastRateUsTimestamp() > kPauseBetweenQuestions) {
        // Stamped before the dialog shows, so a no or no answer at all still costs the two-day
        // pause.
        storage->setLastRateUsTimestamp(now);
        openRateUsDialog();
    }
}

void ViralController::openRateUsDialog()
{
    AlertViewInterface::getInstance()->showRateUsDialog();
    dialogOpen = true;
}

void ViralController::onPositiveButtonPressed()
{
    if (std::exchange(dialogOpen, false)) {
        // The stamp lies 30 days ahead, and the two-day pause counts from there, so the next
        // question is at least 32 days off.
        UserLocalStorage::getInstance()->setLastRateUsTimestamp(Globals::secondNow() + kRestAfterRating);
    }
}

} // namespace tavrun
