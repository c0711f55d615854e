/*
 * Formats each message and hands it to the installed sink or, without one, to a coloured console
 * logger; both live in one process-wide object.
 */
#include "Engine/Core/Log.h"

#include "Engine/Core/Immortal.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <array>

namespace engine::log {

namespace {

struct Destination {
    Destination() { console.set_pattern("%H:%M:%S.%e %^%l%$: %v"); }

    spdlog::logger console{"", std::make_shared<spdlog::sinks::stderr_color_sink_mt>()};
    Sink sink;
};

spdlog::level::level_enum consoleLevel(Level level)
{
    // Indexed by the value of `Level`, so the order must match that enum: `Warning` is 2 and picks
    // `warn`.
    constexpr std::array kLevels{spdlog::level::debug, spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    return kLevels[static_cast<std::size_t>(level)];
}

} // namespace

void setLevel(Level level)
{
    immortal<Destination>().console.set_level(consoleLevel(level));
}

void redirect(Sink sink)
{
    immortal<Destination>().sink = std::move(sink);
}

void write(Level level, fmt::string_view format, fmt::format_args arguments)
{
    auto& destination = immortal<Destination>();
    if (destination.sink) {
        destination.sink(level, fmt::vformat(format, arguments));
    } else if (destination.console.should_log(consoleLevel(level))) {
        // Formatted only after the level check, so hidden lines cost little, and passed on as
        // finished text, so braces in it are not read as a format again.
        destination.console.log(consoleLevel(level), spdlog::string_view_t(fmt::vformat(format, arguments)));
    }
}

} // namespace engine::log
