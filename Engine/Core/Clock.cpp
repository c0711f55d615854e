/*
 * Answers from the system's clocks or, while stepping, from a start moment and the seconds added
 * by `advance`.
 */
#include "Engine/Core/Clock.h"

#include "Engine/Core/Immortal.h"

namespace engine {

using std::chrono::milliseconds;

Clock::Seconds Clock::now() const
{
    return stepped ? stepped->elapsed : Seconds(std::chrono::steady_clock::now().time_since_epoch());
}

Clock::WallTime Clock::wallTime() const
{
    // One step of 1/60 s shows as 17 ms; `elapsed` itself stays unrounded, so the rounding does
    // not add up.
    return stepped ? stepped->start + std::chrono::round<milliseconds>(stepped->elapsed)
                   : std::chrono::floor<milliseconds>(std::chrono::system_clock::now());
}

void Clock::startStepping(WallTime start)
{
    stepped = Stepped{start};
}

void Clock::stopStepping()
{
    stepped.reset();
}

void Clock::advance(Seconds step)
{
    if (stepped) {
        stepped->elapsed += step;
    }
}

Clock& clock()
{
    return immortal<Clock>();
}

} // namespace engine
