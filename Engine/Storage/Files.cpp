/*
 * Turns names into absolute paths by trying the search folders in order and then the resource
 * root, and reads, writes and removes files. Folders are made absolute when they are set or first
 * asked for, so that joining a name to one is enough. `shipped` remembers the paths found and is
 * emptied whenever the root or the search folders change.
 */
#include "Engine/Storage/Files.h"

#include "Engine/Core/Immortal.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/StagedFile.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace engine {

namespace {

namespace fs = std::filesystem;

std::string asFolder(const fs::path& path)
{
    std::error_code ignored;
    // Joining the empty name adds the closing slash: with "/app" as the current folder,
    // "data/x/../y" becomes "/app/data/y/".
    return (fs::absolute(path, ignored) / "").lexically_normal();
}

bool isFile(const std::string& path)
{
    std::error_code ignored;
    // A NUL inside the name would end the path early in the system call, and another file than the
    // one named would be tested.
    return path.find('\0') == std::string::npos && fs::is_regular_file(path, ignored);
}

/// A private temporary folder, removed with everything in it.
struct ScratchFolder {
    ScratchFolder()
    {
        std::error_code ignored;
        path = fs::temp_directory_path(ignored) / "scratch-XXXXXX";
        // The six X's are replaced in place, so `path` holds the folder's real name only from here
        // on.
        created = mkdtemp(path.data()) != nullptr;
    }
    ~ScratchFolder()
    {
        if (created) {
            files().removeDirectory(path);
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string path;
    bool created = false;
};

} // namespace

void Files::setResourceRoot(std::string_view path)
{
    root = asFolder(path);
    shipped.clear();
}

const std::string& Files::resourceRoot()
{
    if (root.empty()) {
        std::error_code ignored;
        // The first parent drops the executable's name and the second its folder:
        // "/opt/game/bin/app" gives "/opt/game/Resources/". If the link cannot be read, the result
        // is "Resources" in the current folder.
        root = asFolder(fs::read_symlink("/proc/self/exe", ignored).parent_path().parent_path() / "Resources");
    }
    return root;
}

void Files::setSearchPaths(std::vector<std::string> folders)
{
    searchFolders = std::move(folders);
    shipped.clear();
}

bool Files::setWritablePath(std::string_view path)
{
    writableFolder = asFolder(path);
    return createDirectory(writableFolder);
}

const std::string& Files::writablePath()
{
    if (writableFolder.empty()) {
        // Being static, it is made once, and only if this point is reached; its destructor runs at
        // a normal exit.
        static const ScratchFolder scratch;
        writableFolder = asFolder(scratch.path);
    }
    return writableFolder;
}

std::string Files::fullPath(std::string_view name)
{
    // Joined to any folder, an absolute name gives itself: the files of the data folder are named so.
    if (name.starts_with('/')) {
        std::string path(name);
        return isFile(path) ? path : "";
    }
    const fs::path base = resourceRoot();
    for (const std::string& folder : searchFolders) {
        if (std::string candidate = base / folder / name; isFile(candidate)) {
            return candidate;
        }
    }
    std::string candidate = base / name;
    return isFile(candidate) ? candidate : "";
}

const std::string& Files::shippedPath(std::string_view name)
{
    if (name.starts_with('/')) {
        return unkept = fullPath(name);
    }
    if (const auto entry = shipped.find(name); entry != shipped.end()) {
        return entry->second;
    }
    // Only what was found is kept: the names that a layout gives may be anything.
    std::string path = fullPath(name);
    if (path.empty()) {
        return unkept = std::move(path);
    }
    // A map leaves its entries in place as it grows, so references handed out earlier stay good.
    return shipped.emplace(name, std::move(path)).first->second;
}

std::string Files::read(std::string_view name)
{
    // Opened at its end, so that `tellg` gives the size. A name that leads nowhere gives the path
    // "", which does not open.
    std::ifstream stream(fullPath(name), std::ios::binary | std::ios::ate);
    if (!stream) {
        return {};
    }
    const std::streamsize size = std::max<std::streamsize>(stream.tellg(), 0);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // A read that comes up short puts the stream in a failed state, and the part that was read is
    // dropped.
    return stream.seekg(0).read(bytes.data(), size) ? bytes : "";
}

bool Files::write(std::string_view path, std::string_view bytes)
{
    StagedFile file{std::string(path)};
    return file.write(bytes) && file.commit();
}

bool Files::removeFile(std::string_view path)
{
    // `fs::remove` would take an empty folder as well.
    if (directoryExists(path)) {
        return false;
    }
    std::error_code error;
    fs::remove(path, error);
    // Removing what does not exist is no error, so a file that was never there counts as gone.
    return !error;
}

bool Files::directoryExists(std::string_view path) const
{
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

bool Files::createDirectory(std::string_view path)
{
    std::error_code ignored;
    fs::create_directories(path, ignored);
    // `create_directories` answers whether it made anything, which is false for a folder that was
    // there before, so the folder itself is asked.
    return directoryExists(path);
}

bool Files::removeDirectory(std::string_view path)
{
    std::error_code error;
    fs::remove_all(path, error);
    return !error;
}

Files& files()
{
    return immortal<Files>();
}

bool isPlainFileName(std::string_view name)
{
    // Taken as unsigned: where char is signed, the bytes of UTF-8 letters beyond ASCII would be
    // negative, below the blank, and refused.
    const auto isForbidden = [](unsigned char byte) { return byte == '/' || byte == '\\' || byte < ' '; };
    return !name.empty() && name != "." && name != ".." && std::ranges::none_of(name, isForbidden);
}

} // namespace engine
