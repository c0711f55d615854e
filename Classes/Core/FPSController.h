#pragma once

#include "Core/Singleton.h"

namespace tavrun {

/// Keeps the frame rate low while nothing moves, and lets animations run as fast as the battery allows. Rates are in
/// frames per second.
class FPSController final : public Singleton<FPSController> {
public:
    /// 60, or less on a battery that is running out.
    [[nodiscard]] static double getFPSHigh();
    [[nodiscard]] static constexpr double getFPSLow() { return 30.0; }

    /// Chooses the rate of the animations to come. The low rate also applies at once.
    void resetFPSLimit(bool high);

    /// Starts do not nest: the first stop returns to the low rate.
    void onAnimStart();
    void onAnimStop();

private:
    /// 0 until a page has chosen.
    double fpsLimit = 0;
    int animationCount = 0;
};

} // namespace tavrun
