#pragma once

#include "Engine/Core/Geometry.h"

#include <optional>
#include <string>

namespace tavrun::desktop {

/// What the command line decides about a run of the game.
struct RunOptions {
    /// In pixels. Left empty, a window fits the screen.
    engine::Size frameSize;
    /// Empty for the user's own.
    std::string dataFolder;
    /// Empty for a server inside this process.
    std::string serverUrl;
    /// A JSON object of deployment settings, or empty.
    std::string settingsFile;
    /// "word", "ludo" or "parcheesi".
    std::string game = "word";
    /// "fresh" or "seasoned" to start as such a player on the built-in server; empty to go on as before.
    std::string profile;
    /// What a deep link would bring, as a JSON object; empty for none.
    std::string deepLink;
    /// Without one, every run plays differently.
    std::optional<unsigned> seed;
};

} // namespace tavrun::desktop
