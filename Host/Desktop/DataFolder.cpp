#include "Host/Desktop/DataFolder.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace tavrun::desktop {
namespace {

/// XDG has a relative path ignored.
std::optional<std::filesystem::path> absolutePathIn(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] == '/' ? std::optional<std::filesystem::path>(value) : std::nullopt;
}

} // namespace

DataFolder::~DataFolder()
{
    if (lock >= 0) {
        close(lock);
    }
}

std::string DataFolder::usualPath(std::string_view game)
{
    // "level" is the puzzle in one game and the XP level in the others, so each keeps its own player.
    const std::string name = game == "word" ? "word-tavrun" : fmt::format("word-tavrun-{}", game);
    if (const auto dataHome = absolutePathIn("XDG_DATA_HOME")) {
        return *dataHome / name;
    }
    const auto home = absolutePathIn("HOME");
    return home ? (*home / ".local/share" / name).string() : "";
}

std::optional<std::string> DataFolder::claim(const std::string& path)
{
    if (path.empty()) {
        return "there is no home folder to keep the game's files in: name one with --data-dir";
    }
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        return fmt::format("cannot create the data folder {}: {}", path, error.message());
    }
    // The folder itself is locked, which works on a full or read-only disk too.
    lock = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock < 0) {
        return fmt::format("cannot open the data folder {}: {}", path, std::strerror(errno));
    }
    // A file system that knows no locks is no reason not to play.
    if (flock(lock, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        return fmt::format("the game is already running on the data folder {}", path);
    }
    return std::nullopt;
}

} // namespace tavrun::desktop
