/*
 * Registers the shared options with a CLI11 parser, runs it, and turns wrong arguments into one
 * line on the error stream and an exit code. Options are added first and parsed second; the values
 * land in the caller's `RunOptions`, held by reference, which must therefore outlive the parse. An
 * empty answer from `parseOrExit` means the program goes on.
 */
#pragma once

// The options that `tavrun` and `tavrun-drive` share. The parser is slow to compile: include this from main files only.

#include "Host/Desktop/RunOptions.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>
#include <sstream>

namespace tavrun::desktop {

inline void addRunOptions(CLI::App& commandLine, RunOptions& options)
{
    const auto readSize = [&options](const std::string& text) {
        constexpr int kSmallest = 100;
        constexpr int kLargest = 8192;
        int width = 0;
        int height = 0;
        char by = 0;
        std::istringstream size{text};
        // The end-of-stream test refuses trailing text: 600x900 is read to its end, while
        // 600x900px stops at the p. 50x900 fails on its smaller side.
        if (!(size >> width >> by >> height) || !size.eof() || by != 'x' || std::min(width, height) < kSmallest
            || std::max(width, height) > kLargest) {
            // A `ValidationError` is a `ParseError`, so it reaches the second handler in
            // `parseOrExit`.
            throw CLI::ValidationError("--size", "write it like 600x900, with sides from 100 to 8192");
        }
        options.frameSize = {static_cast<float>(width), static_cast<float>(height)};
    };
    commandLine.add_option_function<std::string>("--size", readSize, "The picture's size in pixels")->type_name("WxH");
    commandLine.add_option("--data-dir", options.dataFolder, "Where the player's files are kept")->type_name("DIR");
    commandLine.add_option("--server", options.serverUrl, "A server to use instead of the built-in one, as ws://...")
        ->type_name("URL");
    commandLine.add_option("--game", options.game, "The game to play: word (the default), ludo or parcheesi")
        ->check(CLI::IsMember({"word", "ludo", "parcheesi"}))
        ->type_name("GAME");
    commandLine
        .add_option("--profile", options.profile,
                    "Start on the built-in server as a new player (fresh) or as one with gold, gems and friends")
        ->check(CLI::IsMember({"fresh", "seasoned"}))
        ->type_name("PROFILE");
    // Taken as plain text here; that it is a JSON object is checked when the run is prepared.
    commandLine.add_option("--link", options.deepLink, "Open the game from a deep link that carries this invitation")
        ->type_name("JSON");
    commandLine.add_option("--settings", options.settingsFile, "Deployment settings, as a JSON object")
        ->type_name("FILE");
}

/// Says in one line why the program ends, and answers its exit code.
inline int fail(const CLI::App& commandLine, std::string_view reason)
{
    std::cerr << commandLine.get_name() << ": " << reason << '\n';
    return EXIT_FAILURE;
}

/// The exit code, when the arguments are wrong or only ask for help.
inline std::optional<int> parseOrExit(CLI::App& commandLine, int argc, char** argv)
{
    try {
        // A request for help arrives as an exception too. `Success` derives from `ParseError`, so
        // it must be caught first, or help would end as a failure.
        commandLine.parse(argc, argv);
    } catch (const CLI::Success& help) {
        return commandLine.exit(help);
    } catch (const CLI::ParseError& error) {
        return fail(commandLine, error.what());
    }
    return std::nullopt;
}

} // namespace tavrun::desktop
