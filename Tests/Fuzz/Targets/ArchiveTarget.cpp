#include "Core/Values/JsonController.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/ZipReader.h"
#include "Tests/Fuzz/Targets/Target.h"
#include "Tests/Support/Engine/Folders.h"
#include "Tests/Support/Engine/LogCapture.h"
#include "Tests/Support/Engine/ZipArchive.h"
#include "Tests/Support/Hostile/Script.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavrun::fuzz {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kSizeLimit = 20'000;
/// So deep that a name which climbs out still lands where it is seen.
constexpr std::string_view kFolder = "a/b/c/folder/";

/// By path: a file's bytes, or a word for anything else.
using Listing = std::map<std::string, std::string>;
constexpr auto kIsFolder = "(folder)";
constexpr auto kIsLink = "(link)";

Listing listingOf(const fs::path& root)
{
    Listing listing;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string& path = entry.path().native();
        listing[path.substr(root.native().size() + 1)] = entry.is_symlink() ? kIsLink
            : entry.is_directory()                                          ? kIsFolder
                                                                            : "bytes " + engine::files().read(path);
    }
    return listing;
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
        const std::string archive = root.write(kArchive, bytes);
        Listing before = laidOut;
        before[kArchive] = "bytes " + bytes;

        const std::optional<engine::ZipReader> reader = engine::ZipReader::open(archive);
        const bool unpacked = reader && reader->unpack(root.path() / kFolder, kSizeLimit);

        const Listing after = listingOf(root.path());
        std::uintmax_t written = 0;
        for (const auto& [path, content] : after) {
            if (before.contains(path) && before.at(path) == content) {
                continue;
            }
            EXPECT_TRUE(path.starts_with(kFolder)) << path;
            EXPECT_NE(content, kIsLink) << path;
            if (content != kIsFolder) {
                EXPECT_TRUE(unpacked) << path;
                written += fs::file_size(root.path() / path);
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
        laidOut = listingOf(root.path());
    }

    /// Removes what the script added and puts back what it changed; anything stranger lays the root out anew.
    void tidyUp(const Listing& after)
    {
        std::string removed;
        for (const auto& [path, content] : after) {
            if (path == kArchive || (!removed.empty() && path.starts_with(removed))) {
                continue;
            }
            const auto laid = laidOut.find(path);
            if (laid == laidOut.end()) {
                fs::remove_all(root.path() / path);
                removed = path + "/";
            } else if (laid->second != content) {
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
