#pragma once

// How the measured programs talk to tavrun-bench. Each gets ready, says so with an empty round, and then plays and
// reports one round for every line that it reads. Thus two of them can take turns.

#include <chrono>
#include <cstdio>
#include <ctime>

namespace bench {

/// A number of finished frames. Times are in milliseconds, and memory in MiB.
struct Round {
    double frames = 0;
    double elapsed = 0;
    /// Of all the threads, the software renderer's too.
    double processor = 0;
    double slowestFrame = 0;
    double mostDrawCalls = 0;
    double memory = 0;
    double peakMemory = 0;
    /// Of a recycling list on screen: the cards made for it, and how many of them its view holds at once.
    double cardsMade = 0;
    double cardsThatFit = 0;
};

class Stopwatch {
public:
    [[nodiscard]] double elapsed() const
    {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    [[nodiscard]] double processor() const
    {
        return 1000.0 * static_cast<double>(std::clock() - ticks) / CLOCKS_PER_SEC;
    }

    /// Counts the time so far as one more frame.
    void addTo(Round& round) const
    {
        const double frame = elapsed();
        ++round.frames;
        round.elapsed += frame;
        round.processor += processor();
        round.slowestFrame = frame > round.slowestFrame ? frame : round.slowestFrame;
    }

private:
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::clock_t ticks = std::clock();
};

inline void report(Round round)
{
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        for (char line[256]; std::fgets(line, sizeof line, status) != nullptr;) {
            std::sscanf(line, "VmRSS: %lf", &round.memory);
            std::sscanf(line, "VmHWM: %lf", &round.peakMemory);
        }
        std::fclose(status);
    }
    round.memory /= 1024;
    round.peakMemory /= 1024;
    std::fwrite(&round, sizeof round, 1, stdout);
    std::fflush(stdout);
}

template <typename Play>
void serveRounds(const Play& play)
{
    report({});
    while (std::getchar() != EOF) {
        report(play());
    }
}

} // namespace bench
