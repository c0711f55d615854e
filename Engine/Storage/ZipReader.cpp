/*
 * Lists a zip archive's entries through libzip and unpacks them in two stages. `open` records each
 * entry's name, kind and index once, and `read` later finds an entry by that index. `unpack` first
 * checks every name, then writes each file to a staged copy, and starts to commit the copies only
 * when all are written. A failure before the commits leaves existing files as they were, though
 * folders made on the way stay.
 */
#include "Engine/Storage/ZipReader.h"

#include "Engine/Core/Log.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/StagedFile.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <climits>
#include <filesystem>
#include <list>

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kChunkSize = 8192;
constexpr std::size_t kLongestName = 512;

ZipReader::Kind kindOf(zip* archive, std::size_t index, std::string_view name)
{
    // Both stay 0 if libzip has no attributes to give, and the name's trailing slash then decides.
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    zip_file_get_external_attributes(archive, index, 0, &system, &attributes);
    // Unix archivers keep the file's mode in the upper half.
    const mode_t type = system == ZIP_OPSYS_UNIX ? (attributes >> 16) & S_IFMT : 0;
    // A mode of 0120777 has the link type and gives `Other`; a type of 0 says nothing and leaves
    // the choice to the name.
    if (type != 0 && type != S_IFREG && type != S_IFDIR) {
        return ZipReader::Kind::Other;
    }
    return name.ends_with('/') ? ZipReader::Kind::Directory : ZipReader::Kind::File;
}

/// Whether the entry lands below `folder`, under a name that a file can have, and passes through no link on its way.
bool staysInside(const ZipReader::Entry& entry, fs::path folder)
{
    if (entry.kind == ZipReader::Kind::Other || entry.name.empty() || entry.name.size() > kLongestName) {
        return false;
    }
    for (const fs::path& step : fs::path(entry.name)) {
        if (step.empty() || step == ".") {
            continue;
        }
        // `folder` grows by one step at a time, so for "a/b/c" the links at "a", "a/b" and "a/b/c"
        // are each looked for. A path that does not exist yet counts as no link.
        folder /= step;
        std::error_code ignored;
        if (step.native().size() > NAME_MAX || !isPlainFileName(step.native()) || fs::is_symlink(folder, ignored)) {
            return false;
        }
    }
    return true;
}

} // namespace

void ZipReader::Closer::operator()(zip* archive) const
{
    zip_discard(archive);
}

std::optional<ZipReader> ZipReader::open(const std::string& path)
{
    ZipReader reader;
    reader.path = path;
    reader.archive.reset(zip_open(path.c_str(), ZIP_RDONLY, nullptr));
    zip* archive = reader.archive.get();
    if (archive == nullptr) {
        log::warning("{} cannot be opened as a zip archive", path);
        return std::nullopt;
    }
    const auto count = static_cast<std::size_t>(zip_get_num_entries(archive, 0));
    for (std::size_t index = 0; index < count; ++index) {
        const char* stored = zip_get_name(archive, index, 0);
        // A name that libzip cannot give becomes empty, which `staysInside` refuses, so `unpack`
        // then fails as a whole.
        const std::string name = stored != nullptr ? stored : "";
        reader.contents.push_back({name, kindOf(archive, index, name), index});
    }
    return reader;
}

std::optional<std::string> ZipReader::read(const Entry& entry, std::size_t sizeLimit) const
{
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(archive.get(), entry.index, 0),
                                                                 zip_fclose);
    std::string bytes;
    std::array<char, kChunkSize> chunk{};
    // An entry of exactly `sizeLimit` bytes passes, since the loop runs once more and meets the
    // end. With a limit of 10000, two full chunks of 8192 make 16384, and that ends it.
    while (bytes.size() <= sizeLimit) {
        const zip_int64_t count = file ? zip_fread(file.get(), chunk.data(), chunk.size()) : -1;
        if (count == 0) {
            return bytes;
        }
        if (count < 0) {
            log::warning("{}: entry {} is damaged", path, entry.index + 1);
            return std::nullopt;
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(count));
    }
    log::warning("{}: entry {} unpacks beyond the size limit", path, entry.index + 1);
    return std::nullopt;
}

bool ZipReader::unpack(const std::string& folder, std::size_t sizeLimit) const
{
    const auto stray = std::ranges::find_if(contents, [&](const Entry& entry) { return !staysInside(entry, folder); });
    if (stray != contents.end()) {
        log::warning("{}: entry {} would land outside the folder", path, stray->index + 1);
        return false;
    }

    // A list, because a `StagedFile` can be neither copied nor moved, as a growing vector would
    // need.
    std::list<StagedFile> staged;
    std::vector<std::string> targets;
    for (const Entry& entry : contents) {
        const std::string target = fs::path(folder) / entry.name;
        if (entry.kind == Kind::File) {
            const std::optional<std::string> bytes = read(entry, sizeLimit);
            if (!bytes || !staged.emplace_back(target).write(*bytes)) {
                return false;
            }
            // `read` never returns more than `sizeLimit`, so this cannot wrap. Of 100 bytes, a
            // file of 60 leaves 40 for the rest.
            sizeLimit -= bytes->size();
            targets.push_back(target);
        } else if (!files().createDirectory(target)) {
            log::warning("{}: the folder {} cannot be created", path, target);
            return false;
        }
    }

    // A folder in a file's place is the last failure of the renaming that can be foreseen.
    if (std::ranges::any_of(targets, [](const std::string& target) { return files().directoryExists(target); })) {
        log::warning("{}: a file would replace a folder", path);
        return false;
    }
    return std::ranges::all_of(staged, &StagedFile::commit);
}

} // namespace engine
