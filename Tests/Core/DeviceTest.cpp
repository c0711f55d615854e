/*
 * Checks how amounts are written, in thousands and millions or in lakhs and crores, and how the
 * frame rate follows animations and the battery. The device is played by host: answer() sets what
 * a named call returns, and callsOf() tells whether it was made.
 */
#include "Core/DeviceController.h"
#include "Core/FPSController.h"
#include "Tests/Support/Game/GameTest.h"

#include <cmath>

namespace tavrun {
namespace {

using Device = support::GameTest;

// The interval is in seconds per frame, so its inverse is the rate. Rounding absorbs the small
// error of inverting a fraction such as 1/45.
long frameRate()
{
    return std::lround(1 / engine::stage().frameInterval());
}

TEST_F(Device, AmountsAreCutNeverRounded)
{
    struct Case {
        std::int64_t value;
        const char* standard;
        const char* indian;
    };
    // 12'399 is 12.399 K and gives 12.39, where rounding would give 12.4. An exact 10'000 has no
    // decimals, while 12'003 keeps ".0" as the trace of a remainder that was cut off.
    for (const Case& row : {Case{999, "999", "999"},
                            {10'000, "10 K", "10 K"},
                            {12'399, "12.39 K", "12.39 K"},
                            {12'300, "12.3 K", "12.3 K"},
                            {12'003, "12.0 K", "12.0 K"},
                            {123'456, "123.4 K", "1.23 L"},
                            {1'050'000, "1.05 M", "10.5 L"},
                            {12'345'678, "12.34 M", "1.23 Cr"},
                            {123'456'789, "123.4 M", "12.3 Cr"},
                            {1'000'000'001, "1.0 B", "100.0 Cr"}}) {
        EXPECT_EQ(DeviceController::formatNumberUS(row.value, false), row.standard);
        EXPECT_EQ(DeviceController::formatNumberIN(row.value, false), row.indian);
    }
}

TEST_F(Device, TheCurrencyIsAskedForUntilItIsKnown)
{
    constexpr auto kAsk = "DeviceInfoInterface.getCurrencyCode";
    DeviceController& device = *DeviceController::sharedController();
    // Amounts below ten thousand, negative ones included, are written in full and need no
    // currency, so the device is not asked.
    EXPECT_EQ(device.formatNumber(9999, false), "9999");
    EXPECT_EQ(device.formatNumber(-50'000, false), "-50000");
    EXPECT_TRUE(host.callsOf(kAsk).empty());

    EXPECT_EQ(device.formatNumber(1'234'567, true), "1.23 Million");
    host.answer(kAsk, "LKR");
    EXPECT_EQ(device.formatNumber(1'234'567, true), "12.34 Lakh");
    // The first known code is kept: a later answer no longer changes the lakhs back to millions.
    host.answer(kAsk, "USD");
    EXPECT_EQ(device.formatNumber(1'234'567, true), "12.34 Lakh");
}

TEST_F(Device, AnimationsRunAsFastAsTheBatteryAllows)
{
    FPSController& limiter = *FPSController::sharedController();
    limiter.onAnimStart();
    // Until the limit has been reset, starting an animation leaves the rate at 30.
    EXPECT_EQ(frameRate(), 30);

    for (const auto& [status, rate] : {std::pair{"", 60}, {"NOT_CHARGING_LOW", 45}, {"NOT_CHARGING_CRITICAL", 30}}) {
        host.answer("DeviceInfoInterface.chargingStatus", status);
        limiter.resetFPSLimit(true);
        limiter.onAnimStart();
        // Starts are not counted: one stop ends both and brings the rate back to 30.
        limiter.onAnimStart();
        EXPECT_EQ(frameRate(), rate) << status;
        limiter.onAnimStop();
        EXPECT_EQ(frameRate(), 30);
    }
}

} // namespace
} // namespace tavrun
