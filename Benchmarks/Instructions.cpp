/*
 * Counts instructions by running this program a second time under callgrind and reading the
 * profile it leaves. Outside valgrind, `countInstructions` starts the copy and waits for its last
 * line; inside, the same call does the work and exits without returning.
 */
#include "Benchmarks/Instructions.h"

#include "Benchmarks/Process.h"

#include <fmt/core.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <filesystem>
#include <fstream>
#include <limits>

namespace bench {
namespace {

constexpr std::string_view kDone = "counted";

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

[[noreturn]] void performCounted(const std::function<void()>& work)
{
    work();
    CALLGRIND_TOGGLE_COLLECT;
    // Collection is off at the start, so only this call between the two toggles counts.
    work();
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS;
    fmt::print("{}\n", kDone);
    std::exit(EXIT_SUCCESS);
}

} // namespace

Reading countInstructions(const std::string& figureName, const std::function<void()>& work)
{
    if (RUNNING_ON_VALGRIND != 0) {
        performCounted(work);
    }
    const auto folder = std::filesystem::temp_directory_path() / fmt::format("tavrun-callgrind-{}", getpid());
    std::filesystem::create_directory(folder);
    {
        Process counted{{"valgrind", "--quiet", "--tool=callgrind", "--collect-atstart=no",
                         "--callgrind-out-file=" + (folder / "profile").string(),
                         std::filesystem::read_symlink("/proc/self/exe"), figureName}};
        // Skips whatever else the copy prints. The awaited line follows the dump, so the profile
        // has been written by then.
        while (counted.readLine() != kDone) {
        }
    }
    // Callgrind numbers the dumps made on request, from 1.
    const double total = totalOf(folder / "profile.1");
    std::filesystem::remove_all(folder);
    // A profile without a count must not pass for a good one.
    return {total > 0 ? total : std::numeric_limits<double>::infinity(), {}};
}

} // namespace bench
