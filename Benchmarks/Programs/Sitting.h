#pragma once

// A run of the real game, played by the scenario driver's hands and timed frame by frame. A frame lasts from the end
// of the one before until `glFinish` returns, so that it includes the touches in between.

#include "Benchmarks/Programs/Round.h"
#include "Host/Desktop/GameRun.h"
#include "Tools/Drive/Player.h"

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace bench {

/// The draw calls of the frame so far.
int& drawCalls();

inline void require(const tavrun::drive::Failure& failure)
{
    if (failure) {
        std::fprintf(stderr, "tavrun-bench-play: %s\n", failure->c_str());
        std::_Exit(EXIT_FAILURE);
    }
}

class Sitting {
public:
    using Display = tavrun::desktop::GameRun::Display;

    /// Prepares and launches the game, but does not log in.
    Sitting(Display display, const tavrun::desktop::RunOptions& options);

protected:
    /// Which frames a round counts.
    enum class Frames {
        All,
        /// Only those that are drawn; one lasts until the next that is.
        Drawn,
    };

    /// The frames of `play` that `counts` accepts; the others are not timed.
    Round measure(
        const std::function<void()>& play, Frames frames = Frames::All,
        std::function<bool()> counts = [] { return true; });

    tavrun::desktop::GameRun run;
    tavrun::drive::Player player{run};

private:
    void finishFrame();

    Round round;
    Stopwatch frame;
    Frames counted = Frames::All;
    std::function<bool()> counts;
};

} // namespace bench
