/*
 * Starts a child program and talks to it over two pipes, one to its standard input and one from
 * its standard output. After the child has reported itself ready, each newline sent asks for a
 * round, which comes back as the raw bytes of a `Round`. Any failure ends the whole benchmark.
 */
#include "Benchmarks/Process.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>

namespace bench {
namespace {

[[noreturn]] void giveUpOn(const std::string& program)
{
    fmt::print(stderr, "{} failed\n", program);
    std::exit(2);
}

/// The children still running. A benchmark that gives up leaves through `std::exit`, past every destructor, and would
/// leave them running: they are ended on the way out too.
std::vector<pid_t>& running()
{
    static std::vector<pid_t> children;
    // Registered after the list is built, so that at exit it runs before the list is destroyed.
    [[maybe_unused]] static const int endedAtExit = std::atexit([] {
        for (const pid_t child : children) {
            kill(child, SIGTERM);
        }
    });
    return children;
}

std::vector<char*> pointersTo(const std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    pointers.reserve(texts.size());
    for (const std::string& text : texts) {
        // The pointers lead into `texts`, which must outlive them.
        pointers.push_back(const_cast<char*>(text.c_str()));
    }
    return pointers;
}

} // namespace

Process::Process(const std::vector<std::string>& command, const std::vector<std::string>& environment, Log log)
    : name(command.front())
{
    std::vector<char*> arguments = pointersTo(command);
    arguments.push_back(nullptr);
    // Of two settings of one name, the first counts.
    std::vector<char*> settings = pointersTo(environment);
    for (char** setting = environ; *setting != nullptr; ++setting) {
        settings.push_back(*setting);
    }
    settings.push_back(nullptr);

    std::array<int, 2> down{};
    std::array<int, 2> up{};
    // Closed on exec, so that children started later do not hold these pipes open.
    if (pipe2(down.data(), O_CLOEXEC) != 0 || pipe2(up.data(), O_CLOEXEC) != 0) {
        giveUpOn(name);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, down[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, up[1], STDOUT_FILENO);
    if (log == Log::Dropped) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    if (posix_spawnp(&id, name.c_str(), &actions, nullptr, arguments.data(), settings.data()) != 0) {
        giveUpOn(name);
    }
    posix_spawn_file_actions_destroy(&actions);
    running().push_back(id);
    // With our copy of the child's writing end gone, a read fails when the child dies instead of
    // waiting forever.
    close(down[0]);
    close(up[1]);
    input = down[1];
    output = up[0];
}

Process::~Process()
{
    close(input);
    kill(id, SIGTERM);
    waitpid(id, nullptr, 0);
    // Struck off only after the wait, so a child stays listed for the exit handler until it is
    // gone.
    std::erase(running(), id);
    close(output);
}

void Process::read(void* bytes, std::size_t count)
{
    if (::read(output, bytes, count) != static_cast<ssize_t>(count)) {
        giveUpOn(name);
    }
}

std::string Process::readLine()
{
    std::string line;
    // Byte by byte, so that nothing after the newline is taken.
    for (char next = 0; read(&next, 1), next != '\n';) {
        line += next;
    }
    return line;
}

void Process::awaitReady()
{
    Round empty;
    read(&empty, sizeof empty);
}

Round Process::playRound()
{
    if (write(input, "\n", 1) != 1) {
        giveUpOn(name);
    }
    Round round;
    read(&round, sizeof round);
    return round;
}

} // namespace bench
