#include "Benchmarks/Instructions.h"

#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

namespace bench {
namespace {

bool runToSuccess(std::vector<std::string> command)
{
    std::vector<char*> arguments;
    for (std::string& word : command) {
        arguments.push_back(word.data());
    }
    arguments.push_back(nullptr);
    pid_t child = 0;
    int status = 0;
    return posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) == 0
        && waitpid(child, &status, 0) == child && status == 0;
}

double totalOf(const std::filesystem::path& profile)
{
    std::ifstream words{profile};
    double total = 0;
    for (std::string word; words >> word;) {
        if (word == "totals:") {
            words >> total;
        }
    }
    return total;
}

} // namespace

Reading countInstructions(const std::string& figureName, const std::function<void()>& work)
{
    if (RUNNING_ON_VALGRIND != 0) {
        work();
        CALLGRIND_TOGGLE_COLLECT;
        work();
        CALLGRIND_TOGGLE_COLLECT;
        // Leaving like this prints no second table.
        std::_Exit(EXIT_SUCCESS);
    }
    const auto profile = std::filesystem::temp_directory_path() / fmt::format("tavrun-bench-{}.callgrind", getpid());
    const bool ran = runToSuccess({"valgrind", "--quiet", "--tool=callgrind", "--collect-atstart=no",
                                   "--callgrind-out-file=" + profile.string(),
                                   std::filesystem::read_symlink("/proc/self/exe"), figureName});
    const double total = ran ? totalOf(profile) : 0;
    std::filesystem::remove(profile);
    if (total == 0) {
        fmt::print(stderr, "callgrind gave no count for \"{}\"\n", figureName);
        return {std::numeric_limits<double>::infinity(), {}};
    }
    return {total, {}};
}

} // namespace bench
