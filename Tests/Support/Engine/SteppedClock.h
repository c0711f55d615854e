#pragma once

#include "Engine/Core/Clock.h"
#include "Engine/Core/Pollable.h"

namespace support {

/// Steps the clock for as long as it lives, for tests of sockets and sound that need no stage.
class SteppedClock {
public:
    SteppedClock() { engine::clock().startStepping(std::chrono::sys_days(std::chrono::year(2024) / 3 / 1)); }
    ~SteppedClock() { engine::clock().stopStepping(); }
    SteppedClock(const SteppedClock&) = delete;
    SteppedClock& operator=(const SteppedClock&) = delete;

    /// Delivers the traffic in flight, moves the clock on, and delivers what that gives rise to.
    void pass(double seconds) const
    {
        engine::Pollable::settleAll();
        engine::clock().advance(engine::Clock::Seconds(seconds));
        engine::Pollable::settleAll();
    }
};

} // namespace support
