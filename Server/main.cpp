/*
 * Runs the server as a console program. Command-line values overwrite the defaults, the server
 * starts with the result, and a loop serves until SIGINT or SIGTERM raises a flag. Bad arguments
 * and a failed start both leave through one error path with a nonzero exit code.
 */
#include "Server/Startup/LocalServer.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

constexpr std::uint16_t kDefaultPort = 8443;
/// How late a heartbeat, or the answer to a signal, may be.
constexpr std::chrono::milliseconds kLongestSleep{100};

volatile std::sig_atomic_t stopRequested = 0;

// An unset variable and an empty one count the same: without XDG_DATA_HOME, a HOME of /home/a
// gives /home/a/.local/share/tavrun-server.
std::string defaultDataFolder()
{
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value != nullptr ? value : "");
    };
    const std::string dataHome = variable("XDG_DATA_HOME");
    return (dataHome.empty() ? variable("HOME") + "/.local/share" : dataHome) + "/tavrun-server";
}

int fail(std::string_view reason)
{
    fmt::print(stderr, "tavrun-server: {}\n", reason);
    return EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv)
{
    tavrun::server::LocalServer::Options options{defaultDataFolder(), kDefaultPort, std::random_device()()};
    CLI::App commandLine("The game server and object store of Word Tavrun, for this machine only.", "tavrun-server");
    commandLine.add_option("--port", options.port, "The loopback port; 0 takes a free one")->capture_default_str();
    commandLine.add_option("--data-dir", options.dataFolder, "Holds the records and newer configuration sections")
        ->capture_default_str();
    try {
        commandLine.parse(argc, argv);
    } catch (const CLI::Success& help) {
        // Help arrives as an exception derived from ParseError, so it must be caught first or it
        // would be reported as a failure.
        return commandLine.exit(help);
    } catch (const CLI::ParseError& error) {
        return fail(error.what());
    }

    for (const int signal : {SIGINT, SIGTERM}) {
        // The handler only sets a flag, since little else is allowed inside a signal handler.
        static_cast<void>(std::signal(signal, [](int) { stopRequested = 1; }));
    }
    tavrun::server::LocalServer server(options);
    if (const std::optional<std::string> problem = server.start()) {
        return fail(*problem);
    }
    // Asks the server for the port, because with --port 0 the option does not hold the real one.
    fmt::print("listening on 127.0.0.1:{}\n", server.port());
    // Piped output is buffered, so without the flush a waiting parent process would not see the
    // line yet.
    static_cast<void>(std::fflush(stdout));

    while (stopRequested == 0) {
        server.serve(kLongestSleep);
    }
    return EXIT_SUCCESS;
}
