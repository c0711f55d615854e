#pragma once

namespace engine {

/// Something outside the scene that the frame loop polls at the start of every frame: a socket, a batch of downloads,
/// a server in the same process. It is polled from its construction to its destruction, whatever happens to timers
/// and listeners, and may be created or destroyed from inside any poll, its own included.
class Pollable {
public:
    Pollable();
    virtual ~Pollable();
    Pollable(const Pollable&) = delete;
    Pollable& operator=(const Pollable&) = delete;

    /// Does what can be done without blocking, and calls back with the results.
    virtual void poll() = 0;

    /// Whether something that this process sent to itself has yet to arrive.
    [[nodiscard]] virtual bool hasTrafficInFlight() const { return false; }

    /// Polls everything once, in order of construction.
    static void pollAll();

    /// Polls until no traffic is in flight. The stepped clock stands still meanwhile, or the time-outs would outrun the
    /// sockets and no seed would replay.
    static void settleAll();
};

} // namespace engine
