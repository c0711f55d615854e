/*
 * Runs a scenario file against the game without a window and reports the outcome as the exit code.
 * The scenario is parsed once, then each stretch between restarts is played in a forked child,
 * while the parent waits and decides whether another life follows. Parent and children share one
 * Handover in mapped memory, which carries the position, the clock, the network state and the
 * number of lives. Files in the data folder are the other thing that passes from life to life.
 */
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Host/Desktop/CommandLine.h"
#include "Host/Desktop/GameRun.h"
#include "Tools/Drive/Scenario.h"

#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

using namespace tavrun;
using drive::Failure;
using namespace std::chrono_literals;

/// All that one life of the app hands on to the next, besides its files.
struct Handover {
    // The children write this and the parent reads it, even after a crash, so it must hold no
    // pointers into a child's own memory.
    drive::Scenario::Position position;
    engine::Clock::WallTime time = drive::Scenario::kStartTime;
    bool networkOn = true;
    unsigned lives = 0;
};

/// How the log is shown, and whether an error line in it fails the scenario.
struct LogOptions {
    engine::log::Level shown = engine::log::Level::Warning;
    bool allowErrors = false;
};

/// Launches the app and plays it up to the next `restart`.
Failure live(desktop::RunOptions options, const drive::Scenario& scenario, const LogOptions& logOptions,
             Handover& handover)
{
    // Declared before the game run and so destroyed after it.
    std::optional<drive::ErrorLog> log;
    if (!logOptions.allowErrors) {
        log.emplace(logOptions.shown);
    }
    // Nothing holds time back for a server in another process.
    if (options.serverUrl.empty()) {
        engine::clock().startStepping(handover.time);
    }
    // Each life gets a seed of its own that can still be reproduced: starting from 7, the lives
    // use 7, 8, 9. The counter is in shared memory, whereas `options` is this call's copy.
    options.seed = *options.seed + handover.lives++;

    desktop::GameRun run{desktop::GameRun::Display::None};
    if (Failure problem = run.prepare(options)) {
        return problem;
    }
    // Comes before the launch, so that the app starts with the connectivity its last life ended
    // with.
    run.setNetwork(handover.networkOn);
    if (Failure problem = run.launch()) {
        return problem;
    }
    drive::Player player{run};
    Failure failure = scenario.play(player, handover.position, log ? &*log : nullptr);
    // The extra second puts the start of the next life later than any moment of this one.
    handover.time = engine::clock().wallTime() + 1s;
    handover.networkOn = run.isNetworkOn();
    return failure;
}

/// Gives each life a process of its own, so that nothing in memory survives a `restart`.
int play(const CLI::App& commandLine, const desktop::RunOptions& options, const drive::Scenario& scenario,
         const LogOptions& logOptions)
{
    // MAP_SHARED is what makes a child's writes visible to the parent; ordinary memory would be
    // copied at the fork and the position would never advance here.
    void* shared = mmap(nullptr, sizeof(Handover), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        return desktop::fail(commandLine, std::strerror(errno));
    }
    Handover& handover = *std::construct_at(static_cast<Handover*>(shared));

    // The app is launched at least once, even for a scenario without steps: `next` is 0, which is
    // not above a size of 0, and the play then sets it to 1.
    while (!scenario.endsAt(handover.position)) {
        const pid_t child = fork();
        if (child == 0) {
            // The kernel kills the child when its parent dies, so a driver that is stopped leaves
            // no game running.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            const Failure failure = live(options, scenario, logOptions, handover);
            // Leaves the process here, so the child neither forks lives of its own nor reaches the
            // removal of the temporary folder in main.
            std::exit(failure ? desktop::fail(commandLine, *failure) : EXIT_SUCCESS);
        }
        int status = 0;
        // A failed fork must not reach waitpid, where -1 would mean any child.
        if (child < 0 || waitpid(child, &status, 0) < 0) {
            return desktop::fail(commandLine, std::strerror(errno));
        }
        // A child killed by a signal could not report anything itself, so the parent names the
        // step from the shared position.
        if (WIFSIGNALED(status)) {
            return desktop::fail(commandLine, scenario.locate(handover.position, strsignal(WTERMSIG(status))));
        }
        // The child has already passed its failure to desktop::fail; only the code is handed on.
        if (WEXITSTATUS(status) != EXIT_SUCCESS) {
            return WEXITSTATUS(status);
        }
    }
    return EXIT_SUCCESS;
}

Failure read(const std::string& file, drive::Scenario& scenario)
{
    std::ifstream stream{file};
    // On Linux a directory can be opened as a stream and only reading it fails, so without this
    // test it would pass for an empty scenario.
    if (!stream || std::filesystem::is_directory(file)) {
        return "cannot read " + file;
    }
    return scenario.parse(file, std::string(std::istreambuf_iterator<char>{stream}, {}));
}

} // namespace

int main(int argc, char** argv)
{
    // The seed needs a value from the start, because `--seed` below is bound to the number inside
    // the optional.
    desktop::RunOptions options{.seed = 1};
    std::string file;
    bool verbose = false;
    std::string language = "en";
    LogOptions logOptions;
    CLI::App commandLine("Plays Word Tavrun from a scenario, without a window. Without --data-dir it plays as a new "
                         "player, in a folder that it removes afterwards.",
                         "tavrun-drive");
    desktop::addRunOptions(commandLine, options);
    commandLine.add_option("--seed", *options.seed, "The same seed plays the same game")->type_name("N");
    commandLine.add_option("--language", language, "The language that the device speaks")
        ->check(CLI::IsMember({"en", "fr", "es", "pt", "hi", "id"}))
        ->type_name("en|fr|es|pt|hi|id");
    commandLine.add_flag("--verbose", verbose, "Show the whole log, not only its warnings and errors");
    commandLine.add_flag("--allow-errors", logOptions.allowErrors,
                         "Play on when the game logs an error; without it such a line fails the step during which it "
                         "was logged (the step `allow TEXT` spares the lines that hold the text)");
    commandLine.add_option("SCENARIO", file, "A text file of steps")->required()->type_name("");
    commandLine.footer("Steps:\n" + drive::Scenario::describeSteps());
    if (const std::optional<int> exitCode = desktop::parseOrExit(commandLine, argc, argv)) {
        return *exitCode;
    }

    logOptions.shown = verbose ? engine::log::Level::Info : engine::log::Level::Warning;
    engine::log::setLevel(logOptions.shown);
    // The device speaks English wherever the scenario runs, unless told otherwise; the step `language` chooses another
    // language in the game.
    setenv("LC_ALL", language == "en" ? "C" : language.c_str(), 1);

    drive::Scenario scenario;
    // Parsed before any folder is made, so a mistake in the scenario leaves nothing to remove.
    if (const Failure mistake = read(file, scenario)) {
        return desktop::fail(commandLine, *mistake);
    }
    if (!options.dataFolder.empty()) {
        return play(commandLine, options, scenario, logOptions);
    }

    std::error_code ignored;
    options.dataFolder = std::filesystem::temp_directory_path(ignored) / "tavrun-drive-XXXXXX";
    // mkdtemp replaces the six X's in the string itself, so `dataFolder` holds the real name
    // afterwards.
    if (mkdtemp(options.dataFolder.data()) == nullptr) {
        return desktop::fail(commandLine, "cannot create " + options.dataFolder);
    }
    const int exitCode = play(commandLine, options, scenario, logOptions);
    // Removed only after the last life, since all lives share the folder. An error in removing it
    // does not change the exit code.
    std::filesystem::remove_all(options.dataFolder, ignored);
    return exitCode;
}
