/*
 * Checks that an archive is unpacked completely or leaves the files as they were. The fixture
 * writes the bytes to archive.zip and unpacks them into the folder out beside it, where
 * config.json already exists. Apart from the empty one, the bad archives start with a replacement
 * for config.json and have their fault elsewhere, so the old content shows that no entry took
 * effect.
 */
#include "Engine/Storage/ZipReader.h"

#include "Engine/Storage/Files.h"
#include "Tests/Support/Engine/Folders.h"
#include "Tests/Support/Engine/LogCapture.h"
#include "Tests/Support/Engine/ZipArchive.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using support::zipArchive;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

// The most bytes that the unpacked files may have together.
constexpr std::size_t kLimit = 20'000;

struct ZipReaderTest : testing::Test {
    bool unpack(std::string_view bytes) const
    {
        const auto reader = ZipReader::open(folder.write("archive.zip", bytes));
        // An archive that cannot be opened gives a null reader and counts as a failure like any
        // other.
        return reader && reader->unpack(folder.path() / "out", kLimit);
    }

    [[nodiscard]] std::vector<std::string> allFiles() const
    {
        std::vector<std::string> names;
        // Starts above out, so a file that landed outside it is listed too. By default the
        // iterator does not follow links to folders, which keeps out/link from leading round in a
        // circle.
        for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
            if (entry.is_regular_file()) {
                names.push_back(entry.path().lexically_relative(folder.path()));
            }
        }
        return names;
    }

    support::TempFolder folder;
    support::LogCapture log;
    std::string existing = folder.write("out/config.json", "old");
};

TEST_F(ZipReaderTest, UnpacksFilesAndFoldersUpToTheLimit)
{
    // With the three bytes of "new" this is exactly the limit. The case "too large in all" has 3 +
    // 19998 = 20001, one byte over.
    const std::string large(kLimit - 3, 'x');
    ASSERT_TRUE(unpack(zipArchive({{"config.json", "new"}, {"empty/"}, {"./a/b/large", large}})));

    EXPECT_EQ(files().read(existing), "new");
    EXPECT_EQ(files().read((folder.path() / "out/a/b/large").native()), large);
    EXPECT_TRUE(fs::is_directory(folder.path() / "out/empty"));
}

TEST_F(ZipReaderTest, ABadArchiveChangesNoFile)
{
    // The link leads back out of the target folder, and the folder made next has the name that an
    // entry wants for a file.
    fs::create_directory_symlink(folder.path(), folder.path() / "out/link");
    fs::create_directory(folder.path() / "out/folder");
    const auto endingIn = [](support::ZipEntry last) { return zipArchive({{"config.json", "new"}, std::move(last)}); };
    std::string badChecksum = endingIn({"b", "stored"});
    // Changes the content but not its checksum. The text must stand uncompressed in the archive,
    // or find would give npos and replace would throw.
    badChecksum.replace(badChecksum.find("stored"), 1, "S");

    const std::pair<const char*, std::string> cases[] = {
        {"climbing", endingIn({"a/../../x", "x"})},
        {"absolute", endingIn({folder.path() / "x", "x"})},
        {"a link", endingIn({.name = "up", .content = "..", .isLink = true})},
        {"through a link", endingIn({"link/x", "x"})},
        {"over a folder", endingIn({"folder", "x"})},
        {"a name too long for a file", endingIn({std::string(300, 'x'), "x"})},
        {"too large in all", endingIn({"b", std::string(kLimit - 2, 'x')})},
        {"a bad checksum", badChecksum},
        {"cut short", endingIn({"b", "x"}).substr(0, 100)},
        {"empty", ""},
    };
    for (const auto& [fault, bytes] : cases) {
        SCOPED_TRACE(fault);
        // The cases share one log, so without this the check for a single problem would fail from
        // the second case on.
        log.problems.clear();
        EXPECT_FALSE(unpack(bytes));
        EXPECT_EQ(files().read(existing), "old");
        EXPECT_THAT(allFiles(), UnorderedElementsAre("archive.zip", "out/config.json"));
        EXPECT_THAT(log.problems, ElementsAre(HasSubstr("archive.zip")));
    }
}

} // namespace
} // namespace engine
