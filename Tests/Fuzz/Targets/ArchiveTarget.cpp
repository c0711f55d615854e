#include "Core/Values/JsonController.h"
#include "Engine/Storage/ZipReader.h"
#include "Tests/Fuzz/Targets/Target.h"
#include "Tests/Support/Engine/Folders.h"
#include "Tests/Support/Engine/LogCapture.h"
#include "Tests/Support/Engine/ZipArchive.h"
#include "Tests/Support/Hostile/Script.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <optional>

namespace tavrun::fuzz {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kSizeLimit = 20'000;
/// So deep that a name which climbs out still lands where it is seen.
constexpr std::string_view kFolder = "a/b/c/folder/";

/// What a path below the root is. A file's bytes are read only where they must stay as they were: those of the files
/// laid out, and of the archive, which the target wrote itself. Of any other, only its size counts.
struct Found {
    /// `Other` is a link, a device or the like.
    enum class Kind { File, Folder, Other };
    Kind kind = Kind::File;
    std::size_t size = 0;
    std::optional<std::string> bytes;

    bool operator==(const Found&) const = default;
};
using Listing = std::map<std::string, Found>;

/// Walks the root with one descriptor a folder, and the kinds of entry that the folder gives. The standard library's
/// walk, which hands out a buffer for each folder and builds a path for each entry, and a read of every file took
/// nearly a third of the target's time.
class Lister {
public:
    /// With `known`, only the files whose bytes it holds are read; without, every file is.
    Lister(const fs::path& root, const Listing* known) : known(known) { walk(AT_FDCWD, root.native(), ""); }

    Listing listing;

private:
    void walk(int parent, const std::string& name, const std::string& prefix)
    {
        const int folder = openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder < 0) {
            return;
        }
        std::array<char, kBufferSize> buffer{};
        for (ssize_t filled = 0; (filled = getdents64(folder, buffer.data(), buffer.size())) > 0;) {
            for (ssize_t at = 0; at < filled;) {
                const auto* entry = reinterpret_cast<const dirent64*>(buffer.data() + at);
                at += entry->d_reclen;
                const std::string child = entry->d_name;
                if (child != "." && child != "..") {
                    add(folder, child, prefix + child, entry->d_type);
                }
            }
        }
        close(folder);
    }

    void add(int folder, const std::string& name, const std::string& path, unsigned char type)
    {
        struct stat status {};
        if (type == DT_UNKNOWN || type == DT_REG) {
            if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
                return;
            }
            type = S_ISREG(status.st_mode) ? DT_REG : S_ISDIR(status.st_mode) ? DT_DIR : DT_UNKNOWN;
        }
        Found& found = listing[path];
        if (type != DT_REG && type != DT_DIR) {
            found.kind = Found::Kind::Other;
        } else if (type == DT_DIR) {
            found.kind = Found::Kind::Folder;
            walk(folder, name, path + "/");
        } else {
            found.size = static_cast<std::size_t>(status.st_size);
            const auto seen = known != nullptr ? known->find(path) : Listing::const_iterator();
            if (known == nullptr || (seen != known->end() && seen->second.bytes)) {
                found.bytes = bytesOf(folder, name);
            }
        }
    }

    static std::string bytesOf(int folder, const std::string& name)
    {
        std::string bytes;
        const int file = openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        std::array<char, kBufferSize> chunk{};
        for (ssize_t count = 0; file >= 0 && (count = read(file, chunk.data(), chunk.size())) > 0;) {
            bytes.append(chunk.data(), static_cast<std::size_t>(count));
        }
        if (file >= 0) {
            close(file);
        }
        return bytes;
    }

    static constexpr std::size_t kBufferSize = 4096;
    const Listing* known;
};

/// Writes the whole file, or fails the input.
void writeFile(const fs::path& path, std::string_view bytes)
{
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(file, 0) << path;
    EXPECT_EQ(write(file, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())) << path;
    close(file);
}

/// Each "entry" has a name, a text, a number of zeros after that, and may be a link; a name that opens with a slash
/// starts at `root`. Then each "poke" overwrites a byte, counted from the end, and "keep" cuts the archive short.
std::string archiveOf(std::string_view script, const fs::path& root)
{
    std::vector<support::ZipEntry> entries;
    std::vector<DynamicValueMap> pokes;
    std::size_t kept = std::string::npos;
    for (const support::script::Step& step : support::script::stepsOf(script)) {
        const DynamicValueMap fields = JsonController::getValueMapFromJson(step.argument);
        if (step.word == "entry") {
            const std::string name = fields["name"].asString();
            const std::string zeros(std::min<std::size_t>(fields["zeros"].asUnsignedInt(), 2 * kSizeLimit), '\0');
            entries.push_back({name.starts_with('/') ? root.string() + name : name, fields["text"].asString() + zeros,
                               fields["link"].asBool()});
        } else if (step.word == "poke") {
            pokes.push_back(fields);
        } else if (step.word == "keep") {
            kept = fields["bytes"].asUnsignedInt();
        }
    }
    std::string bytes = support::zipArchive(entries);
    for (const DynamicValueMap& poke : pokes) {
        if (!bytes.empty()) {
            bytes[bytes.size() - 1 - poke["at"].asUnsignedInt() % bytes.size()] =
                static_cast<char>(poke["byte"].asInt());
        }
    }
    return bytes.substr(0, kept);
}

/// An archive, unpacked into a folder that holds a file and a link to the outside. Nothing may land outside the folder
/// or beyond the limit, no link may be made, and a failure must leave every file as it was. One root serves every
/// script: what a script left there is taken away again, and the rest stays as it was laid out.
class ArchiveTarget final : public Target {
public:
    ArchiveTarget() { layOut(); }

    void feed(std::string_view script) override
    {
        const support::LogCapture quiet;
        const std::string bytes = archiveOf(script, root.path());
        const std::string archive = root.path() / kArchive;
        writeFile(archive, bytes);
        Listing before = laidOut;
        before[kArchive] = {.size = bytes.size(), .bytes = bytes};

        const std::optional<engine::ZipReader> reader = engine::ZipReader::open(archive);
        const bool unpacked = reader && reader->unpack(root.path() / kFolder, kSizeLimit);

        const Listing after = Lister(root.path(), &before).listing;
        std::size_t written = 0;
        for (const auto& [path, found] : after) {
            if (before.contains(path) && before.at(path) == found) {
                continue;
            }
            EXPECT_TRUE(path.starts_with(kFolder)) << path;
            EXPECT_NE(found.kind, Found::Kind::Other) << path;
            if (found.kind == Found::Kind::File) {
                EXPECT_TRUE(unpacked) << path;
                written += found.size;
            }
        }
        EXPECT_LE(written, kSizeLimit);
        EXPECT_TRUE(std::ranges::all_of(before, [&](const auto& entry) { return after.contains(entry.first); }));
        tidyUp(after);
    }

private:
    static constexpr auto kArchive = "archive.zip";

    void layOut()
    {
        for (const fs::directory_entry& entry : fs::directory_iterator(root.path())) {
            fs::remove_all(entry.path());
        }
        const fs::path folder = root.path() / kFolder;
        root.write(folder / "old.json", "old");
        fs::create_directory_symlink(root.path() / "a", folder / "out");
        laidOut = Lister(root.path(), nullptr).listing;
    }

    /// Removes what the script added and puts back what it changed; anything stranger lays the root out anew.
    void tidyUp(const Listing& after)
    {
        std::string removed;
        for (const auto& [path, found] : after) {
            if (path == kArchive || (!removed.empty() && path.starts_with(removed))) {
                continue;
            }
            const auto laid = laidOut.find(path);
            if (laid == laidOut.end()) {
                fs::remove_all(root.path() / path);
                removed = path + "/";
            } else if (laid->second != found) {
                layOut();
                return;
            }
        }
    }

    support::TempFolder root;
    /// The root as each script finds it, but for the archive.
    Listing laidOut;
};

} // namespace

std::unique_ptr<Target> makeArchiveTarget()
{
    return std::make_unique<ArchiveTarget>();
}

} // namespace tavrun::fuzz
