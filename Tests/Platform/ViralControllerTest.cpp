/*
 * Checks when the rating prompt appears and how long it rests after an answer. Both are read from
 * one stored timestamp, which the shared controller writes and the fixture presets.
 */
#include "Controllers/ViralController.h"

#include "Core/Globals.h"
#include "Core/TimeUnits.h"
#include "Core/UserLocalStorage.h"
#include "Tests/Platform/PlatformTest.h"

namespace tavrun {
namespace {

class RateUsTrigger : public PlatformTest {
protected:
    static constexpr int kTwoDays = 2 * TimeUnits::ONE_DAY;

    /// Asking shows in the stored time alone.
    bool asksWhenLastAsked(int secondsAgo)
    {
        storage.setLastRateUsTimestamp(Globals::secondNow() - secondsAgo);
        viral.checkRateUsDialog();
        // A prompt stamps the current second, so zero means that it asked; a refusal leaves the
        // older, negative difference.
        return secondsUntilStoredTime() == 0;
    }

    std::int64_t secondsUntilStoredTime() const { return storage.getLastRateUsTimestamp() - Globals::secondNow(); }

    ViralController& viral = *ViralController::sharedController();
    UserLocalStorage& storage = *UserLocalStorage::getInstance();
};

TEST_F(RateUsTrigger, NeedsTwoGoodMomentsAndMoreThanTwoDays)
{
    viral.updateRateUsTriggerIndex();
    EXPECT_FALSE(asksWhenLastAsked(kTwoDays + 1));
    viral.updateRateUsTriggerIndex();
    // The second good moment is in, so age alone decides: exactly two days is refused, one second
    // more is enough.
    EXPECT_FALSE(asksWhenLastAsked(kTwoDays));
    EXPECT_TRUE(asksWhenLastAsked(kTwoDays + 1));
}

TEST_F(RateUsTrigger, RestsForAMonthWhenTheFirstAnswerIsYes)
{
    storage.setLastRateUsTimestamp(Globals::secondNow());
    viral.openRateUsDialog();
    viral.onNegativeButtonPressed();
    viral.onPositiveButtonPressed();
    // A yes that follows a no leaves the stamp at now.
    EXPECT_EQ(secondsUntilStoredTime(), 0);

    viral.openRateUsDialog();
    viral.onPositiveButtonPressed();
    EXPECT_EQ(secondsUntilStoredTime(), 30 * TimeUnits::ONE_DAY);
}

} // namespace
} // namespace tavrun
