#pragma once

#include <functional>
#include <optional>
#include <string>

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

/// The median processor time of each, in milliseconds. They take turns, so that other load falls on both alike.
[[nodiscard]] Reading compareTimes(const std::function<void()>& ours, const std::function<void()>& reference,
                                   int rounds = 101);

} // namespace bench
