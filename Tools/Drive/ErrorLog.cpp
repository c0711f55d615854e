/*
 * Takes over the engine's log for as long as the object lives. Each line is printed if its level
 * is high enough, and errors are kept until takeFailure asks for them and reports the first that
 * no allowed text covers.
 */
#include "Tools/Drive/ErrorLog.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace tavrun::drive {

ErrorLog::ErrorLog(engine::log::Level shown) : shown(shown)
{
    // The engine now holds a pointer to this object, so the destructor has to take the redirection
    // back.
    engine::log::redirect([this](engine::log::Level level, std::string_view line) { note(level, line); });
}

ErrorLog::~ErrorLog()
{
    engine::log::redirect({});
}

void ErrorLog::allow(std::string text)
{
    allowed.push_back(std::move(text));
}

Failure ErrorLog::takeFailure()
{
    const auto unexpected = std::ranges::find_if(errors, [this](const std::string& line) {
        // An allowed text may stand anywhere in the line.
        return std::ranges::none_of(allowed,
                                    [&line](const std::string& text) { return line.find(text) != std::string::npos; });
    });
    Failure failure;
    if (unexpected != errors.end()) {
        failure = "the game logged an error: " + *unexpected;
    }
    errors.clear();
    return failure;
}

void ErrorLog::note(engine::log::Level level, std::string_view line)
{
    if (level >= shown) {
        // Indexed by the level's value, so the names must keep the order of the enum.
        constexpr std::array<std::string_view, 4> kNames{"debug", "info", "warning", "error"};
        fmt::print(stderr, "{}: {}\n", kNames[static_cast<std::size_t>(level)], line);
    }
    if (level == engine::log::Level::Error) {
        errors.emplace_back(line);
    }
}

} // namespace tavrun::drive
