#pragma once

#include <chrono>
#include <optional>

namespace engine {

/// The one source of time. It follows the system's clocks until `startStepping`; from then on it moves only when told
/// to, so that an hour of play takes seconds and replays alike.
class Clock {
public:
    using Seconds = std::chrono::duration<double>;
    using WallTime = std::chrono::sys_time<std::chrono::milliseconds>;

    /// Time since some fixed moment. It never goes back; frame times and time-outs are measured on it.
    [[nodiscard]] Seconds now() const;

    /// The date and time of day.
    [[nodiscard]] WallTime wallTime() const;

    void startStepping(WallTime start);
    void stopStepping();
    [[nodiscard]] bool isStepped() const { return stepped.has_value(); }

    /// Moves a stepped clock on. The system's clocks are not ours to move.
    void advance(Seconds step);

private:
    struct Stepped {
        WallTime start;
        Seconds elapsed{};
    };
    std::optional<Stepped> stepped;
};

[[nodiscard]] Clock& clock();

} // namespace engine
