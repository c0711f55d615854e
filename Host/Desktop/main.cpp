/*
 * Runs the game in a window: options are parsed first, the run is then prepared and launched, and
 * frames follow until runFrame() returns false.
 */
#include "Host/Desktop/CommandLine.h"
#include "Host/Desktop/GameRun.h"

int main(int argc, char** argv)
{
    using namespace tavrun::desktop;

    RunOptions options;
    CLI::App commandLine("Word Tavrun: connect the letters, find the words.", "tavrun");
    addRunOptions(commandLine, options);
    // A value here ends the program before any GameRun exists.
    if (const std::optional<int> exitCode = parseOrExit(commandLine, argc, argv)) {
        return *exitCode;
    }

    GameRun run{GameRun::Display::Window};
    if (const GameRun::Problem problem = run.prepare(options)) {
        return fail(commandLine, *problem);
    }
    if (const GameRun::Problem problem = run.launch()) {
        return fail(commandLine, *problem);
    }
    while (run.runFrame()) {
    }
    return EXIT_SUCCESS;
}
