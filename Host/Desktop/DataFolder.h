#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavrun::desktop {

/// The folder that holds a player's files, kept from every other copy of the game for as long as this object, or its
/// process, lives.
class DataFolder {
public:
    DataFolder() = default;
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    /// "word-tavrun" in the user's data folder (XDG) for the word game, "word-tavrun-ludo" or "word-tavrun-parcheesi"
    /// for the others; "" when the environment names no home.
    [[nodiscard]] static std::string usualPath(std::string_view game);

    /// Creates the folder if need be and locks it. Answers what stands in the way, if anything.
    [[nodiscard]] std::optional<std::string> claim(const std::string& path);

private:
    int lock = -1;
};

} // namespace tavrun::desktop
