#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bench {

struct Reading {
    double ours = 0;
    /// With a reference the bar limits the ratio to it; without one, the figure itself.
    std::optional<double> reference;
};

/// One row of the table. Define it as a constant in any source of this folder; its name gives the unit.
struct Figure {
    Figure(std::string name, double bar, std::function<Reading()> measure);

    std::string name;
    double bar;
    std::function<Reading()> measure;
};

[[nodiscard]] double median(std::vector<double> values);

/// The median of what each measures. They take turns, so that other load falls on both alike.
[[nodiscard]] Reading compareRounds(const std::function<double()>& ours, const std::function<double()>& reference,
                                    int rounds);
/// The same for their processor time, in milliseconds.
[[nodiscard]] Reading compareTimes(const std::function<void()>& ours, const std::function<void()>& reference,
                                   int rounds = 101);

/// How often this thread has called `new`.
[[nodiscard]] std::size_t allocationCount();

} // namespace bench
