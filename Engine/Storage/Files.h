#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The app's files: read-only resources, found by name through the search paths, and one writable folder.
///
/// A *name* is looked up with `fullPath`; a *path* is used as it stands.
class Files {
public:
    /// The folder that the search paths lie in; it is itself searched last. It starts as "Resources" beside the
    /// executable's folder.
    void setResourceRoot(std::string_view path);
    /// Ends in "/".
    [[nodiscard]] const std::string& resourceRoot();

    /// The folders to look in, first to last, relative to the resource root.
    void setSearchPaths(std::vector<std::string> folders);
    [[nodiscard]] const std::vector<std::string>& searchPaths() const { return searchFolders; }

    /// Chooses the writable folder and creates it; false when it cannot be created. It is not searched. Until one is
    /// chosen, a temporary folder that goes with the process stands in.
    bool setWritablePath(std::string_view path);
    /// Absolute, and ends in "/".
    [[nodiscard]] const std::string& writablePath();

    /// The absolute path of the file, or "" when there is none. An absolute name is not searched for.
    [[nodiscard]] std::string fullPath(std::string_view name);
    [[nodiscard]] bool fileExists(std::string_view name) { return !fullPath(name).empty(); }
    /// The same for a file that ships, which stays where it is: where a name leads is remembered for as long as the
    /// resource root and the search paths stay, since each look-up asks the file system in every search folder. A name
    /// that leads nowhere is looked up again, since the file may yet come, and so is an absolute name. The path holds
    /// until the resource root or the search paths change, or, for an absolute name or one not found, until the next
    /// call.
    [[nodiscard]] const std::string& shippedPath(std::string_view name);

    /// The file's bytes, or "" when it is missing or unreadable.
    [[nodiscard]] std::string read(std::string_view name);

    /// Replaces the file through a temporary one, so that a failure, which is logged, leaves the old file whole.
    /// Missing folders are created.
    bool write(std::string_view path, std::string_view bytes);
    /// True when the file is gone afterwards. It removes no folder.
    bool removeFile(std::string_view path);

    [[nodiscard]] bool directoryExists(std::string_view path) const;
    /// Creates the folder and those on its way; true when it exists afterwards.
    bool createDirectory(std::string_view path);
    /// Removes the folder with everything in it; true when it is gone afterwards.
    bool removeDirectory(std::string_view path);

private:
    std::string root;
    std::vector<std::string> searchFolders;
    std::string writableFolder;
    std::map<std::string, std::string, std::less<>> shipped;
    /// The answer for a name that is not kept.
    std::string unkept;
};

[[nodiscard]] Files& files();

/// Whether `name`, joined to a folder, names an entry of that very folder: it is not empty, "." or "..", and holds no
/// separator or control character. Ask before a text from outside becomes part of a path.
[[nodiscard]] bool isPlainFileName(std::string_view name);

} // namespace engine
