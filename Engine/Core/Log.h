#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

/// The process's log: one line a message, on standard error.
namespace engine::log {

enum class Level { Debug, Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view line)>;

/// Lines below this level are not shown. It starts at `Info`.
void setLevel(Level level);

/// Hands every line, whatever its level, to `sink` instead of standard error; an empty sink undoes that.
void redirect(Sink sink);

void write(Level level, fmt::string_view format, fmt::format_args arguments);

template <typename... Arguments>
void debug(fmt::format_string<Arguments...> format, Arguments&&... arguments)
{
    write(Level::Debug, format, fmt::make_format_args(arguments...));
}

template <typename... Arguments>
void info(fmt::format_string<Arguments...> format, Arguments&&... arguments)
{
    write(Level::Info, format, fmt::make_format_args(arguments...));
}

template <typename... Arguments>
void warning(fmt::format_string<Arguments...> format, Arguments&&... arguments)
{
    write(Level::Warning, format, fmt::make_format_args(arguments...));
}

template <typename... Arguments>
void error(fmt::format_string<Arguments...> format, Arguments&&... arguments)
{
    write(Level::Error, format, fmt::make_format_args(arguments...));
}

} // namespace engine::log
