/*
 * Switches the stage between two frame rates: resetFPSLimit sets the limit, onAnimStart raises the
 * stage to it, and onAnimStop drops it back to 30.
 */
#include "Core/FPSController.h"

#include "Engine/Runtime/Stage.h"
#include "Platform/DeviceInfoInterface.h"

namespace tavrun {
namespace {

constexpr double kFullRate = 60;
constexpr double kLowBatteryRate = 45;

void runAt(double framesPerSecond)
{
    engine::stage().setFrameInterval(static_cast<float>(1 / framesPerSecond));
}

} // namespace

double FPSController::getFPSHigh()
{
    const std::string status = DeviceInfoInterface::getInstance()->getChargingStatus();
    if (status == "NOT_CHARGING_CRITICAL") {
        return getFPSLow();
    }
    return status == "NOT_CHARGING_LOW" ? kLowBatteryRate : kFullRate;
}

void FPSController::resetFPSLimit(bool high)
{
    // The charge is read here and not at each animation, so a later change in it counts from the
    // next reset.
    fpsLimit = high ? getFPSHigh() : getFPSLow();
    if (!high) {
        runAt(fpsLimit);
    }
}

void FPSController::onAnimStart()
{
    // A limit of 0 or 30 fails this test, so before a choice, or at critical charge, animations
    // leave the rate alone.
    if (fpsLimit > getFPSLow() && animationCount == 0) {
        animationCount = 1;
        runAt(fpsLimit);
    }
}

void FPSController::onAnimStop()
{
    if (animationCount > 0) {
        animationCount = 0;
        runAt(getFPSLow());
    }
}

} // namespace tavrun
