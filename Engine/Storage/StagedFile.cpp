/*
 * Writes the new content to a temporary file and then renames it over the target, which until then
 * keeps its old content. `write` has to succeed before `commit`; from one to the other `temporary`
 * holds the file's name, and the destructor removes a file that was not committed.
 */
#include "Engine/Storage/StagedFile.h"

#include "Engine/Core/Log.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {

bool writeAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written >= 0) {
            // A write may take only part of the bytes; the loop goes on with the rest.
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

} // namespace

StagedFile::StagedFile(std::string path) : target(std::move(path)) {}

StagedFile::~StagedFile()
{
    if (!temporary.empty()) {
        unlink(temporary.c_str());
    }
}

bool StagedFile::write(std::string_view bytes)
{
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);

    // In the target's own folder, since a rename cannot cross file systems.
    std::string name = folder / ".staged-XXXXXX";
    const int descriptor = mkstemp(name.data());
    if (descriptor < 0) {
        return fail();
    }
    temporary = std::move(name);
    const bool written = writeAll(descriptor, bytes);
    // Closed even after a failed write, to give back the descriptor.
    return (close(descriptor) == 0 && written) || fail();
}

bool StagedFile::commit()
{
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        return fail();
    }
    temporary.clear();
    return true;
}

bool StagedFile::fail() const
{
    log::warning("{} cannot be written: {}", target, std::generic_category().message(errno));
    return false;
}

} // namespace engine
