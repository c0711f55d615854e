#pragma once

#include "Engine/Core/Log.h"
#include "Tools/Drive/Player.h"

#include <string>
#include <vector>

namespace tavrun::drive {

/// The log of a driven game, shown on standard error from `shown` up, in which an error line fails the scenario
/// unless it holds one of the allowed texts. A game that logs an error has gone wrong even where every step held: a
/// popup that did not build, say, leaves nothing in the way of the next tap.
class ErrorLog {
public:
    explicit ErrorLog(engine::log::Level shown);
    ~ErrorLog();
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    /// Error lines that hold the text no longer fail.
    void allow(std::string text);
    /// The first error line that no allowed text covers since the last question, as a failure; it forgets them all.
    [[nodiscard]] Failure takeFailure();

private:
    void note(engine::log::Level level, std::string_view line);

    engine::log::Level shown;
    std::vector<std::string> allowed;
    std::vector<std::string> errors;
};

} // namespace tavrun::drive
