/*
 * Names the source and build folders, which the build passes in as macros, and manages temporary
 * folders on disk.
 */
#include "Tests/Support/Engine/Folders.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace support {

namespace fs = std::filesystem;

fs::path sourceFolder()
{
    return SOURCE_FOLDER;
}

fs::path buildFolder()
{
    return BUILD_FOLDER;
}

TempFolder::TempFolder()
{
    // mkdtemp writes the final name over the X's, so it needs a buffer of its own that it may
    // change.
    std::string pattern = fs::temp_directory_path() / "tavrun-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), pattern);
    }
    folder = pattern;
}

TempFolder::~TempFolder()
{
    // Taking the error code keeps remove_all from throwing out of a destructor.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

std::string TempFolder::write(const fs::path& name, std::string_view content) const
{
    const fs::path file = folder / name;
    fs::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed before its path is returned.
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

} // namespace support
